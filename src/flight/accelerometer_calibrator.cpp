/*
 * Measures tilt as a difference from a stored reading. Calliberate captures the reference and
 * Update subtracts it: captured at y = -0.6, a later -0.5 gives 0.1. A zero reference passes the
 * raw reading through.
 */
#include "flight/accelerometer_calibrator.hpp"

#include "platform/input/input.hpp"

namespace heliops {

hx::Vec3 AccelerometerCalibrator::CalliberatedInput{};
hx::Vec3 AccelerometerCalibrator::FirstInput{};

void AccelerometerCalibrator::Calliberate() { FirstInput = hx::Input::acceleration(); }

// Each scene holding a calibrator starts uncalibrated.
void AccelerometerCalibrator::Start() { FirstInput = {}; }

void AccelerometerCalibrator::Update() { CalliberatedInput = hx::Input::acceleration() - FirstInput; }

void AccelerometerCalibrator::Describe(hx::Fields& f) {
  f.Field("FirstInput", FirstInput);
  f.Field("CalliberatedInput", CalliberatedInput);
}

}  // namespace heliops
