#include "flight/smooth_follow_bb.hpp"

#include "flight/smooth_follow_bb1.hpp"
#include "fly_fixture.hpp"
#include "platform/engine/render.hpp"

using namespace fly_test;
using hx::Vec3;

namespace {

class ChaseRigs : public FlyScene {
 protected:
  void SetUp() override {
    FlyScene::SetUp();
    marker = e.CreateObject("Camhelper");
    marker->tag = "Camhelper";
    behind = e.CreateObject("MainCamera")->AddComponent<heliops::SmoothFollowBB>();
    behind->distance = 10;
    front = e.CreateObject("FrontView")->AddComponent<heliops::SmoothFollowBB1>();
    front->target = marker;
    front->distance = 10;
    Frames(1);
  }
  static void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
  }
  hx::GameObject* marker = nullptr;
  heliops::SmoothFollowBB* behind = nullptr;
  heliops::SmoothFollowBB1* front = nullptr;
};

TEST_F(ChaseRigs, BehindAndInFrontOfTheMarkerLookingAtIt) {
  EXPECT_EQ(behind->target.get(), marker);
  ExpectNear(behind->transform().position(), {0, 0, -10});
  ExpectNear(front->transform().position(), {0, 0, 10});
  ExpectNear(behind->transform().forward(), {0, 0, 1});
  ExpectNear(front->transform().forward(), {0, 0, -1});
  // Turned and moved this frame: the rigs follow rigidly in the same frame.
  marker->transform().SetPosition({5, 20, 5});
  marker->transform().SetEulerAngles({0, 90, 0});
  Frames(1);
  ExpectNear(behind->transform().position(), {-5, 20, 5});
  ExpectNear(front->transform().position(), {15, 20, 5});
  ExpectNear(behind->transform().forward(), {1, 0, 0});
}

TEST_F(ChaseRigs, ADestroyedTargetRemovesTheCamerasInTheSameFrame) {
  hx::Destroy(marker);
  Frames(1);  // the marker goes at the end of this frame
  Frames(1);  // the rigs find it gone after the updates and go at the end of this one
  EXPECT_EQ(Count("MainCamera"), 0);
  EXPECT_EQ(Count("FrontView"), 0);
}

// The player's chase camera outlives the helicopter: the wreck stays in view.
TEST_F(ChaseRigs, ACameraOnARigStaysWhereItWasWhenTheTargetGoes) {
  for (hx::Component* rig : std::initializer_list<hx::Component*>{behind, front})
    rig->gameObject().AddComponent<hx::Camera>();
  marker->transform().SetPosition({0, 5, 0});
  Frames(1);
  const Vec3 at = behind->transform().position(), ahead = front->transform().position();
  hx::Destroy(marker);
  Frames(3);
  ASSERT_EQ(Count("MainCamera"), 1);
  ASSERT_EQ(Count("FrontView"), 1);
  hx::GameObject* cam = hx::Find("MainCamera");
  EXPECT_EQ(cam->GetComponent<heliops::SmoothFollowBB>(), nullptr);  // the rig alone went
  ASSERT_NE(cam->GetComponent<hx::Camera>(), nullptr);
  ExpectNear(cam->transform().position(), at);
  ExpectNear(cam->transform().forward(), Vec3{0, 0, 1});
  ExpectNear(hx::Find("FrontView")->transform().position(), ahead);
}

}  // namespace
