/*
 * Checks a camera that eases towards one of several targets, picked by a static number. The rig
 * starts away from both targets, frames are stepped, and its position and rotation are compared
 * with the expected approach. The number is shared by the whole program, so the fixture resets it
 * both before and after each test.
 */
#include "flight/follow_target_camera.hpp"

#include "fly_fixture.hpp"

using namespace fly_test;
using heliops::FollowTargetCamera;
using hx::Vec3;

namespace {

class SoftRig : public FlyScene {
 protected:
  void SetUp() override {
    FlyScene::SetUp();
    FollowTargetCamera::HelicopterNumber = 0;
    // The targets lie on different axes, so the camera's position tells which one it is following.
    for (int i = 0; i < 2; ++i) targets[i] = e.CreateObject(i == 0 ? "Heli1" : "Heli2");
    targets[0]->transform().SetPosition({100, 0, 0});
    targets[1]->transform().SetPosition({0, 0, 100});
    rig = e.CreateObject("FollowCamera")->AddComponent<FollowTargetCamera>();
    rig->Target = {targets[0], targets[1]};
  }
  void TearDown() override {
    FollowTargetCamera::HelicopterNumber = 0;
    FlyScene::TearDown();
  }
  hx::GameObject* targets[2] = {};
  FollowTargetCamera* rig = nullptr;
};

TEST_F(SoftRig, EachStepClosesATenthOfTheDistanceAndAngle) {
  targets[0]->transform().SetEulerAngles({0, 90, 0});
  const Vec3 p0 = rig->transform().position();
  e.Step(0.02);  // what is left over from the set-up frame is less than a step: exactly one step
  const Vec3 p = rig->transform().position();
  EXPECT_NEAR(p.x, p0.x + 0.1f * (100 - p0.x), 1e-3);
  // The target is turned by 90 degrees, and a tenth of that is 9.
  const float angle = hx::Quat::Angle(rig->transform().rotation(), hx::Quat::identity());
  EXPECT_NEAR(angle, 9, 1e-2);
}

TEST_F(SoftRig, APlaneFacingStraightDownGivesTheDefaultHeading) {
  targets[0]->transform().SetEulerAngles({90, 0, 0});
  rig->transform().SetEulerAngles({0, 45, 0});
  // Looking straight down leaves no horizontal direction to take a heading from. Closing a tenth
  // per step brings 45 degrees under the 0.05 tolerance after about 65 steps, and ten seconds hold
  // far more than that.
  for (int i = 0; i < 600; ++i) e.Step(kDt);
  EXPECT_NEAR(hx::Quat::Angle(rig->transform().rotation(), hx::Quat::identity()), 0, 0.05f);
}

TEST_F(SoftRig, TheNumberPicksTheTargetAndOutOfRangeDoesNothing) {
  FollowTargetCamera::HelicopterNumber = 1;
  for (int i = 0; i < 300; ++i) e.Step(kDt);
  EXPECT_NEAR(rig->transform().position().z, 100, 0.01);
  const Vec3 held = rig->transform().position();
  // With two targets, 2 is the first number past the end. The comparison is exact, so even a tiny
  // drift fails.
  for (int n : {2, -1, 7}) {
    FollowTargetCamera::HelicopterNumber = n;
    Frames(10);
    EXPECT_EQ(rig->transform().position(), held) << n;
  }
  FollowTargetCamera::HelicopterNumber = 0;
  hx::Destroy(targets[0]);
  Frames(1);  // still there during this frame's steps
  // Taken while the camera is still far from the destroyed target's place, so one further easing
  // step would show.
  const Vec3 last = rig->transform().position();
  Frames(10);
  EXPECT_EQ(rig->transform().position(), last);
}

}  // namespace
