// The tilt calibrator: a process-wide reference attitude and the tilt measured from it.
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

class AccelerometerCalibrator : public hx::Component {
  HX_COMPONENT(AccelerometerCalibrator)
 public:
  static hx::Vec3 CalliberatedInput;  // current acceleration minus the reference

  // The phone's present attitude becomes the neutral one.
  static void Calliberate();

  void Start() override;
  void Update() override;
  void Describe(hx::Fields& f) override;

  static hx::Vec3 reference() { return FirstInput; }

 private:
  static hx::Vec3 FirstInput;
};

}  // namespace heliops
