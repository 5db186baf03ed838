// The first mission's helicopter flown at its barriers, a rock and the edge of the map: held on the
// forward button, it stops at the barrier's face and shows the blocked picture instead of passing.
#include <gtest/gtest.h>

#include "flight/heli_controller.hpp"
#include "missions/pause.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/physics_bridge.hpp"
#include "platform/input/input.hpp"
#include "scenes/build_list.hpp"
#include "scenes/heli_missions.hpp"

using hx::GameObject;
using hx::Vec3;

namespace {

constexpr double kDt = 1.0 / 60.0;

class Level1Barriers : public ::testing::Test {
 protected:
  void SetUp() override {
    heliops::Pause::p = false;
    heliops::Pause::Gameover = false;
    heliops::Pause::MissionComplete = false;
    heliops::RegisterHeliMissions(e);
    e.LoadFirstScene(*e.SceneIndex("level1"));
    e.Step(kDt);
    heli = hx::Find("Appache");
    ASSERT_NE(heli, nullptr);
    hc = heli->GetComponent<heliops::HeliController>();
    ASSERT_NE(hc, nullptr);
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s / kDt + 0.5); ++i) e.Step(kDt);
  }
  // Moves the helicopter in short hops over the camp, so no building stops the move itself.
  void PlaceAt(Vec3 at, float heading) {
    hc->rot = {0, heading, 0};
    const Vec3 from = heli->transform().position();
    heli->transform().SetPosition({at.x, from.y, at.z});
    e.Step(kDt);
    heli->transform().SetPosition(at);
    e.Step(kDt);
  }
  GameObject* Nearest(const char* tag, Vec3 to) {
    GameObject* best = nullptr;
    for (GameObject* o : hx::FindGameObjectsWithTag(tag))
      if (!best || Distance(o->transform().position(), to) < Distance(best->transform().position(), to)) best = o;
    return best;
  }
  hx::Engine e;
  GameObject* heli = nullptr;
  heliops::HeliController* hc = nullptr;
};

}  // namespace

TEST_F(Level1Barriers, HeldForwardTheHelicopterStopsAtTheBarrier) {
  // Its collider's nose is 4 ahead of its origin. Three seconds of forward flight cover about 70.
  struct Case {
    const char* name;
    Vec3 start;
    float heading;
    Vec3 barrierNear;
    float faceZ;  // the barrier's face it flies at
  } cases[] = {
      {"the rock by the lake shore", {40, 15, 360}, 0, {40, 15, 420}, 400},
      {"the southern edge of the map", {0, 40, -960}, 180, {0, 40, -1000}, -998},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlaceAt(c.start, c.heading);
    ASSERT_NEAR(heli->transform().position().z, c.start.z, 0.01f);
    GameObject* barrier = Nearest("Barrier", c.barrierNear);
    ASSERT_NE(barrier, nullptr);
    const float dir = c.heading == 0 ? 1.0f : -1.0f;

    e.inputFeed().TouchDown(0, hc->RectForwardN.x + hc->RectForwardN.width / 2,
                            hc->RectForwardN.y + hc->RectForwardN.height / 2);
    Seconds(3.0);
    const float nose = heli->transform().position().z + dir * 4.0f;
    // At the face; the frame's own move after the physics step (0.4 at most) is undone by the next one.
    EXPECT_NEAR(nose, c.faceZ, 0.5f);
    EXPECT_TRUE(hc->bound);
    Seconds(1.0);  // still held: it stays there
    EXPECT_NEAR(heli->transform().position().z + dir * 4.0f, c.faceZ, 0.5f);
    EXPECT_TRUE(hc->bound);
    e.inputFeed().TouchLift(0);
    e.Step(kDt);
  }
}
