/*
 * Checks that the calibrated tilt is the raw acceleration less a stored reference, that a cockpit
 * view leans with it, and which axis a rotor turns about. Calibrating replaces only the reference;
 * the calibrated reading follows on the next frame, so the tests step between the two.
 */
#include "flight/accelerometer_calibrator.hpp"

#include "flight/cam_controller.hpp"
#include "flight/tiger_rotor_rotation.hpp"
#include "fly_fixture.hpp"

using namespace fly_test;
using heliops::AccelerometerCalibrator;
using hx::Vec3;

namespace {

class Tilt : public FlyScene {
 protected:
  void SetUp() override {
    FlyScene::SetUp();
    Platform(hx::Platform::Android);
    feed().acceleration = {0.2f, -0.4f, -0.9f};
    // The tilt has to be read before calibrating, so that a nonzero reference is left behind for
    // the new component to clear.
    Frames(1);
    AccelerometerCalibrator::Calliberate();  // left over from an earlier scene
    e.CreateObject("AccelerometerCalibrator")->AddComponent<AccelerometerCalibrator>();
    Frames(1);
  }
};

TEST_F(Tilt, EachSceneStartsUncalibratedAndCalibrationZeroesThePresentAttitude) {
  EXPECT_EQ(AccelerometerCalibrator::reference(), Vec3{});
  EXPECT_EQ(AccelerometerCalibrator::CalliberatedInput, (Vec3{0.2f, -0.4f, -0.9f}));
  AccelerometerCalibrator::Calliberate();
  EXPECT_EQ(AccelerometerCalibrator::CalliberatedInput, (Vec3{0.2f, -0.4f, -0.9f}));  // until the next update
  Frames(1);
  EXPECT_EQ(AccelerometerCalibrator::CalliberatedInput, Vec3{});
  feed().acceleration = {0.3f, -0.4f, -0.9f};
  Frames(1);
  EXPECT_NEAR(AccelerometerCalibrator::CalliberatedInput.x, 0.1f, 1e-6);
}

TEST_F(Tilt, TheSecondViewLeansWithTheTiltAndReturnsToRest) {
  AccelerometerCalibrator::Calliberate();
  hx::GameObject* view = e.CreateObject("CockpitView");
  auto* cc = view->AddComponent<heliops::CamController>();
  (void)cc;
  Frames(1);
  // Adds 0.5 on x and y to the calibrated attitude, so the calibrated input is (0.5, 0.5, 0). The
  // expected angles of 22.5, 35 and 25 are half of 45, 70 and 50 degrees.
  feed().acceleration = {0.2f + 0.5f, -0.4f + 0.5f, -0.9f};
  Seconds(5);
  const Vec3 lean = view->transform().localEulerAngles();
  EXPECT_NEAR(lean.x, 22.5f, 0.1f);
  EXPECT_NEAR(lean.y, 35, 0.1f);
  EXPECT_NEAR(lean.z, 25, 0.1f);  // same sign as the input
  feed().acceleration = {0.2f, -0.4f, -0.9f};
  Seconds(8);
  // Compares whole rotations, because Euler angles close to rest may read near 360 instead of 0.
  EXPECT_NEAR(hx::Quat::Angle(view->transform().localRotation(), hx::Quat::identity()), 0, 0.1f);
}

TEST(Rotor, SpinsAboutZThenXElseY) {
  struct Case {
    bool x, y, z;
    Vec3 axis;
  } cases[] = {{false, false, true, {0, 0, 1}},
               {true, false, true, {0, 0, 1}},
               {true, true, false, {1, 0, 0}},
               {false, true, false, {0, 1, 0}},
               {false, false, false, {0, 1, 0}}};
  hx::Engine e;
  e.AddScene(0, "fixture", [](hx::SceneBuild&) {});
  e.LoadFirstScene(0);
  e.Step(kDt);
  for (const Case& c : cases) {
    // A new rotor for each case starts unrotated, while those from earlier cases stay in the scene
    // and keep turning.
    hx::GameObject* r = e.CreateObject("MainRotor");
    auto* spin = r->AddComponent<heliops::TigerRotorRotation>();
    spin->speed = 60;
    spin->x = c.x;
    spin->y = c.y;
    spin->z = c.z;
    e.Step(0.5);  // 30 degrees
    const hx::Quat want = hx::Quat::AngleAxis(30, c.axis);
    EXPECT_NEAR(hx::Quat::Angle(r->transform().localRotation(), want), 0, 0.01f) << c.x << c.y << c.z;
  }
}

}  // namespace
