/*
 * Runs colliders and rigid bodies through the engine to check that transforms and physics follow
 * each other in both directions. Tests move a transform or change a component, advance by frames
 * of 0.02 s, and read back positions, ray hits and the callbacks counted by Hits. Changes are
 * checked after a step, since that is when the two sides meet.
 */
#include "platform/engine/physics_bridge.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"

using namespace hx;

namespace {
struct Hits : Component {
  HX_COMPONENT(Hits)
 public:
  int enters = 0, exits = 0, triggers = 0;
  std::string lastOther;
  void OnCollisionEnter(const Collision& c) override {
    ++enters;
    // The other object may be absent, in which case the last tag is kept.
    if (c.other()) lastOther = c.other()->tag;
  }
  void OnCollisionExit(const Collision&) override { ++exits; }
  void OnTriggerEnter(GameObject&) override { ++triggers; }
};

class Bridge : public ::testing::Test {
 protected:
  void SetUp() override {
    e.AddScene(0, "s", [](SceneBuild&) {});
    e.LoadFirstScene(0);
    e.Step(0.02);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) e.Step(0.02);
  }
  Engine e;
};
}  // namespace

TEST_F(Bridge, ALoneDynamicBodyFallsAndTakesForces) {
  GameObject* ball = e.CreateObject("Ball");
  ball->transform().SetPosition({0, 10, 0});
  ball->AddComponent<Collider>()->shapes = {Collider::Sphere(0.5f)};
  auto* rb = ball->AddComponent<Rigidbody>();  // added after the collider, set up afterwards
  // Without gravity the height must stay at 10, so any movement comes from the force along z.
  rb->useGravity = false;
  rb->AddForce({0, 0, 100});
  Steps(3);
  EXPECT_GT(ball->transform().position().z, 0.01f);
  EXPECT_NEAR(ball->transform().position().y, 10, 1e-4);
  rb->useGravity = true;
}

TEST_F(Bridge, ShapesSetAfterAddingTheColliderCount) {
  GameObject* wall = e.CreateObject("Wall");
  wall->tag = "Barrier";
  wall->AddComponent<Collider>()->shapes = {Collider::Box({20, 20, 1})};
  GameObject* heli = e.CreateObject("Heli");
  heli->transform().SetPosition({8, 0, -5});  // outside a unit box, inside the wide wall's span
  heli->AddComponent<Collider>()->shapes = {Collider::Box({1, 1, 1})};
  heli->AddComponent<Rigidbody>()->isKinematic = true;
  auto* hits = heli->AddComponent<Hits>();
  Steps(1);
  // Ten moves carry the box from z = -5 to 5. With half depths of 0.5 each, box and wall overlap
  // between -1 and 1, so contact starts once and ends once. Nothing stops the body, as
  // blockedByStatic is not set.
  for (int i = 0; i < 10; ++i) {
    heli->transform().Translate({0, 0, 1}, Space::World);
    Steps(1);
  }
  EXPECT_EQ(hits->enters, 1);
  EXPECT_EQ(hits->lastOther, "Barrier");
  EXPECT_EQ(hits->exits, 1);  // flown through and out again
}

TEST_F(Bridge, TriggersAndRaysSeeObjectsAndDisabledCollidersStop) {
  GameObject* zone = e.CreateObject("Zone");
  auto* zc = zone->AddComponent<Collider>();
  zc->shapes = {Collider::Box({4, 4, 4})};
  zc->isTrigger = true;
  GameObject* box = e.CreateObject("Box");
  box->transform().SetPosition({0, 0, 10});
  box->AddComponent<Collider>();
  GameObject* mover = e.CreateObject("Mover");
  mover->transform().SetPosition({0, 0, -10});
  mover->AddComponent<Collider>();
  mover->AddComponent<Rigidbody>()->isKinematic = true;
  auto* hits = mover->AddComponent<Hits>();
  Steps(1);
  auto hit = Physics::Raycast({0, 0, 5}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->other(), box);
  // A collider with no shapes given acts as a unit box: its near face is at 10 - 0.5 = 9.5, which
  // is 4.5 from the ray's start at 5.
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3);
  mover->transform().SetPosition({0, 0, 0});
  Steps(2);
  // Two steps inside the zone still count as one entry.
  EXPECT_EQ(hits->triggers, 1);
  box->GetComponent<Collider>()->setEnabled(false);
  Steps(1);
  EXPECT_FALSE(Physics::Raycast({0, 0, 5}, {0, 0, 1}));
}

// A helicopter flown by its transform into a wall ends each step at the wall and hears the hit once.
TEST_F(Bridge, BlockedKinematicBodyEndsAtTheWallItHits) {
  GameObject* wall = e.CreateObject("Wall");
  wall->tag = "Barrier";
  wall->AddComponent<Collider>()->shapes = {Collider::Box({20, 20, 1})};  // faces at z = -0.5, 0.5
  GameObject* heli = e.CreateObject("Heli");
  heli->transform().SetPosition({0, 0, -5});
  heli->AddComponent<Collider>()->shapes = {Collider::Box({1, 1, 1})};
  auto* rb = heli->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  rb->blockedByStatic = true;
  auto* hits = heli->AddComponent<Hits>();
  Steps(1);
  for (int i = 0; i < 10; ++i) {
    heli->transform().Translate({0, 0, 1}, Space::World);
    Steps(1);
    // The centres can come no closer than 0.5 + 0.5 = 1. Four moves reach z = -1, and each of the
    // other six is pushed back there.
    EXPECT_LT(heli->transform().position().z, -0.99f);
  }
  EXPECT_NEAR(heli->transform().position().z, -1, 0.01f);
  EXPECT_EQ(hits->enters, 1);
  EXPECT_EQ(hits->lastOther, "Barrier");
  // Being pressed against the wall is one lasting contact, not a new hit per step.
  EXPECT_EQ(hits->exits, 0);
  // Left alone it stays put: the pose written back is not pushed again as a move.
  const Vec3 at = heli->transform().position();
  // An unchanged version shows that nothing wrote to the transform, which an equal position alone
  // would not prove.
  const uint32_t version = heli->transform().version();
  Steps(3);
  EXPECT_EQ(heli->transform().position(), at);
  EXPECT_EQ(heli->transform().version(), version);
  // Flown back out, the contact ends.
  heli->transform().Translate({0, 0, -3}, Space::World);
  Steps(1);
  EXPECT_EQ(hits->exits, 1);
  EXPECT_NEAR(heli->transform().position().z, -4, 0.01f);
}

TEST_F(Bridge, DragChangedWhileTheBodyLivesSlowsIt) {
  GameObject* ball = e.CreateObject("Ball");
  ball->transform().SetPosition({0, 100, 0});
  ball->AddComponent<Collider>()->shapes = {Collider::Sphere(0.5f)};
  auto* rb = ball->AddComponent<Rigidbody>();
  Steps(100);  // two seconds of free fall
  const float free = -rb->velocity().y;
  rb->drag = 1;
  // Free fall ends near 9.81 * 2 = 19.6, about 10 above the terminal speed of 9.61. Four seconds
  // under drag 1 shrink that gap by about 0.98 to the power 200, to roughly 0.18, within the
  // tolerance of 0.3.
  Steps(200);
  EXPECT_GT(free, 15.0f);
  EXPECT_NEAR(-rb->velocity().y, 9.81f * (1 - 0.02f), 0.3f) << "terminal speed under drag 1";
}
