/*
 * Exercises the physics world through its public calls: bodies are described, created, moved and
 * stepped, then read back by position, velocity, events and ray casts. The small builders at the
 * top make the descriptions, and most tests run a table of cases, each in a world of its own so
 * that nothing carries over. Events belong to the step that produced them, so they must be read or
 * copied before the next step. Many expected values are worked out by hand from the fixed time
 * step, and tolerances cover rounding or the length of one step.
 */
#include "platform/physics/physics.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace hx::physics {
namespace {

using Kind = World::Event::Kind;
// Expected values depend on this step: a move of 1 per step is a speed of 50, and 50 steps make
// one second.
constexpr float kDt = 0.02f;

// Takes half extents, so {1, 1, 1} is a box two units wide. The centre is an offset from the
// body's origin, which is how compound bodies are put together.
ShapeDesc BoxShape(Vec3 half, Vec3 center = {}) {
  ShapeDesc s;
  s.shape = Shape::Box;
  s.halfExtents = half;
  s.center = center;
  return s;
}
ShapeDesc SphereShape(float r, Vec3 center = {}) {
  ShapeDesc s;
  s.shape = Shape::Sphere;
  s.radius = r;
  s.center = center;
  return s;
}
// The height is the whole length along y, caps included: radius 0.5 with height 4 has its top at y
// = 2, as the ray cast table below relies on.
ShapeDesc CapsuleShape(float r, float h) {
  ShapeDesc s;
  s.shape = Shape::Capsule;
  s.radius = r;
  s.height = h;
  return s;
}
// Fills in type, place and shapes only. Gravity, mass, drag, trigger and the other fields keep
// their defaults, and tests change them on the returned value before creating the body.
BodyDesc Desc(BodyType type, Vec3 pos, std::vector<ShapeDesc> shapes) {
  BodyDesc d;
  d.type = type;
  d.position = pos;
  d.shapes = std::move(shapes);
  return d;
}

// Ground whose top face is y = 0.
BodyId AddGround(World& w) { return w.Create(Desc(BodyType::Static, {0, -1, 0}, {BoxShape({50, 1, 50})})); }

// The world chooses which body of a pair is a and which is b, so both orders are matched and
// callers can name the bodies either way.
int Count(const std::vector<World::Event>& events, Kind kind, BodyId x, BodyId y) {
  int n = 0;
  for (const auto& e : events)
    if (e.kind == kind && ((e.a == x && e.b == y) || (e.a == y && e.b == x))) ++n;
  return n;
}

// Steps n times and keeps every event.
std::vector<World::Event> StepAll(World& w, int n) {
  // Events() shows the latest step only, so each step's events are copied before the next one
  // replaces them.
  std::vector<World::Event> all;
  for (int i = 0; i < n; ++i) {
    w.Step(kDt);
    all.insert(all.end(), w.Events().begin(), w.Events().end());
  }
  return all;
}

// --- Bodies and shapes ---------------------------------------------------------------------------

struct RestCase {
  const char* name;
  std::vector<ShapeDesc> shapes;
  Quat rotation;
  Vec3 scale;
  // Worked out from the shape. For example the offset box has its centre 0.5 above the origin and
  // a half height of 0.5, so its underside is at the origin and it rests at 0.
  float restY;  // height of the body's origin once it lies still on the ground
};

TEST(PhysicsBodies, EveryShapeFallsOntoStaticGroundAndRests) {
  // The scaled sphere is stretched along x only, yet it rests at 1.0: a sphere stays round and
  // takes the largest scale, 0.5 * 2. The capsule is turned 90 degrees about z so that it lies on
  // its side and rests at its radius.
  const std::vector<RestCase> cases = {
      {"box", {BoxShape({0.5f, 0.5f, 0.5f})}, {}, {1, 1, 1}, 0.5f},
      {"sphere", {SphereShape(0.5f)}, {}, {1, 1, 1}, 0.5f},
      {"capsule lying", {CapsuleShape(0.5f, 3)}, Quat::Euler(0, 0, 90), {1, 1, 1}, 0.5f},
      {"scaled sphere", {SphereShape(0.5f)}, {}, {2, 1, 1}, 1.0f},
      {"offset box", {BoxShape({0.5f, 0.5f, 0.5f}, {0, 0.5f, 0})}, {}, {1, 1, 1}, 0.0f},
      {"compound",
       {BoxShape({0.5f, 0.5f, 0.5f}, {-1, 0, 0}), BoxShape({0.5f, 0.5f, 0.5f}, {1, 0, 0})},
       {},
       {1, 1, 1},
       0.5f},
  };
  for (const RestCase& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    BodyId ground = AddGround(w);
    BodyDesc d = Desc(BodyType::Dynamic, {0, 3, 0}, c.shapes);
    d.rotation = c.rotation;
    d.scale = c.scale;
    BodyId body = w.Create(d);
    ASSERT_TRUE(body) << w.LastError();
    // 200 steps are 4 s, enough to fall from a height of 3 and settle.
    auto events = StepAll(w, 200);
    EXPECT_NEAR(w.Position(body).y, c.restY, 0.05f);
    EXPECT_NEAR(w.Position(body).x, 0, 0.05f);
    EXPECT_LT(w.Velocity(body).magnitude(), 0.05f);
    EXPECT_EQ(Count(events, Kind::ContactEnter, body, ground), 1);  // one pair, however many parts touch
    // No exit may appear while the body settles, so a small bounce must not break the contact and
    // start it again.
    EXPECT_EQ(Count(events, Kind::ContactExit, body, ground), 0);
  }
}

TEST(PhysicsBodies, StaticAndKinematicMoveOnlyByPose) {
  World w;
  BodyId st = w.Create(Desc(BodyType::Static, {0, 5, 0}, {BoxShape({1, 1, 1})}));
  BodyId kin = w.Create(Desc(BodyType::Kinematic, {10, 5, 0}, {SphereShape(1)}));
  // Neither this velocity nor the force on the static body may move anything; the exact
  // comparisons after ten steps show that both were without effect.
  w.SetVelocity(kin, {100, 0, 0});
  w.AddForce(st, {0, 1000, 0});
  StepAll(w, 10);
  EXPECT_EQ(w.Position(st), (Vec3{0, 5, 0}));
  EXPECT_EQ(w.Position(kin), (Vec3{10, 5, 0}));

  // A kinematic body's velocity is the move it was given for the step.
  w.SetPose(kin, {11, 5, 0}, Quat::Euler(0, 90, 0));
  w.Step(kDt);
  // Moved from x = 10 to 11 in one step of 0.02 s: 1 / 0.02 = 50.
  EXPECT_NEAR(w.Velocity(kin).x, 50, 1e-3f);
  EXPECT_NEAR(Quat::Angle(w.Rotation(kin), Quat::Euler(0, 90, 0)), 0, 0.01f);
  EXPECT_EQ(w.Velocity(st), Vec3{});
}

// Which body kinds report contacts or triggers when they overlap.
TEST(PhysicsBodies, PairRules) {
  struct Case {
    const char* name;
    BodyType first, second;
    bool firstIsTrigger;
    // Events expected for the pair in one step. A pair gives a contact or a trigger event, never
    // both, and two static bodies give neither, even when one is a trigger.
    int contacts, triggers;
  } cases[] = {
      {"static-static", BodyType::Static, BodyType::Static, false, 0, 0},
      {"static trigger-static", BodyType::Static, BodyType::Static, true, 0, 0},
      {"static-kinematic", BodyType::Static, BodyType::Kinematic, false, 1, 0},
      {"kinematic-kinematic", BodyType::Kinematic, BodyType::Kinematic, false, 1, 0},
      {"static trigger-kinematic", BodyType::Static, BodyType::Kinematic, true, 0, 1},
      {"kinematic trigger-dynamic", BodyType::Kinematic, BodyType::Dynamic, true, 0, 1},
      {"static-dynamic", BodyType::Static, BodyType::Dynamic, false, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    // Without gravity the dynamic body stays where it was put, so the overlap is that of the start
    // positions.
    w.SetGravity({});
    BodyDesc d1 = Desc(c.first, {0, 0, 0}, {BoxShape({1, 1, 1})});
    d1.trigger = c.firstIsTrigger;
    BodyId a = w.Create(d1);
    // Shifted by half a unit against a box two units wide, so the two overlap deeply from the
    // start.
    BodyId b = w.Create(Desc(c.second, {0.5f, 0.5f, 0}, {BoxShape({1, 1, 1})}));
    w.Step(kDt);
    EXPECT_EQ(Count(w.Events(), Kind::ContactEnter, a, b), c.contacts);
    EXPECT_EQ(Count(w.Events(), Kind::TriggerEnter, a, b), c.triggers);
  }
}

// --- Triggers --------------------------------------------------------------------------------------

// A body flown through a zone (or through a building: kinematic bodies are not stopped) reports its
// enter and exit in the steps where the overlap begins and ends.
TEST(PhysicsTriggers, EnterOnceStayEveryStepExitOnce) {
  for (bool isTrigger : {true, false}) {
    SCOPED_TRACE(isTrigger ? "trigger" : "solid");
    World w;
    BodyDesc zone = Desc(BodyType::Static, {}, {BoxShape({1, 1, 1})});
    zone.trigger = isTrigger;
    BodyId block = w.Create(zone);
    BodyId heli = w.Create(Desc(BodyType::Kinematic, {-3, 0, 0}, {SphereShape(0.25f)}));

    std::string seen;  // one letter per step: E(nter), S(tay), X(exit), . nothing
    for (int i = 0; i < 24; ++i) {
      // The first step puts the centre at -2.75 and each one adds 0.25, so step index 6 reaches
      // -1.25 and enters, index 16 is at 1.25 and still touches, and index 17 at 1.5 leaves.
      w.SetPose(heli, {-3 + 0.25f * float(i + 1), 0, 0}, {});
      w.Step(kDt);
      char c = '.';
      for (const auto& e : w.Events()) {
        ASSERT_TRUE((e.a == block && e.b == heli) || (e.a == heli && e.b == block));
        c = e.kind == Kind::TriggerEnter || e.kind == Kind::ContactEnter ? 'E'
            : e.kind == Kind::TriggerStay                                ? 'S'
            : e.kind == Kind::TriggerExit || e.kind == Kind::ContactExit ? 'X'
                                                                         : '?';
      }
      seen += c;
    }
    // The sphere overlaps the block while its centre is within 1.25 of it: x = -1.25 ... 1.25.
    EXPECT_EQ(seen, isTrigger ? "......ESSSSSSSSSSX......" : "......E..........X......");
  }
}

TEST(PhysicsTriggers, TriggerDoesNotStopAFallingBody) {
  World w;
  BodyDesc zone = Desc(BodyType::Static, {0, 5, 0}, {BoxShape({2, 0.1f, 2})});
  zone.trigger = true;
  BodyId trigger = w.Create(zone);
  BodyId ball = w.Create(Desc(BodyType::Dynamic, {0, 8, 0}, {SphereShape(0.5f)}));
  // 75 steps are 1.5 s, in which a free fall from 8 covers about 11 units. With no ground in this
  // world the ball ends well below the zone unless the zone holds it up.
  auto events = StepAll(w, 75);
  EXPECT_LT(w.Position(ball).y, 2.0f);
  EXPECT_EQ(Count(events, Kind::TriggerEnter, trigger, ball), 1);
  EXPECT_EQ(Count(events, Kind::TriggerExit, trigger, ball), 1);
  EXPECT_EQ(Count(events, Kind::ContactEnter, trigger, ball), 0);
}

TEST(PhysicsTriggers, ExitOnceWhenEitherSideIsDestroyedOrDisabled) {
  enum Action { DestroyTrigger, DestroyVisitor, DisableTrigger, DisableVisitor };
  for (Action action : {DestroyTrigger, DestroyVisitor, DisableTrigger, DisableVisitor}) {
    SCOPED_TRACE(int(action));
    World w;
    BodyDesc zone = Desc(BodyType::Static, {}, {BoxShape({1, 1, 1})});
    zone.trigger = true;
    BodyId trigger = w.Create(zone);
    BodyId visitor = w.Create(Desc(BodyType::Kinematic, {0.5f, 0, 0}, {SphereShape(0.5f)}));
    w.Step(kDt);
    ASSERT_EQ(Count(w.Events(), Kind::TriggerEnter, trigger, visitor), 1);
    // A second step turns the enter into a stay, so the removal below ends a visit already under
    // way.
    w.Step(kDt);
    ASSERT_EQ(Count(w.Events(), Kind::TriggerStay, trigger, visitor), 1);

    BodyId gone = action == DestroyTrigger || action == DisableTrigger ? trigger : visitor;
    if (action == DestroyTrigger || action == DestroyVisitor)
      w.Destroy(gone);
    else
      w.SetEnabled(gone, false);
    w.Step(kDt);
    // Exactly one event in the whole list: the exit arrives in the step after the removal, with no
    // stay beside it, even when the body it names no longer exists.
    ASSERT_EQ(w.Events().size(), 1u);
    EXPECT_EQ(Count(w.Events(), Kind::TriggerExit, trigger, visitor), 1);
    w.Step(kDt);
    EXPECT_TRUE(w.Events().empty());

    // Only a disabled body can come back; a destroyed one has a dead handle.
    if (action == DisableTrigger || action == DisableVisitor) {  // back on: a new visit
      w.SetEnabled(gone, true);
      w.Step(kDt);
      EXPECT_EQ(Count(w.Events(), Kind::TriggerEnter, trigger, visitor), 1);
    }
  }
}

// --- Contacts --------------------------------------------------------------------------------------

TEST(PhysicsContacts, KinematicMovedByPoseHitsStaticBarrier) {
  World w;
  BodyId wall = w.Create(Desc(BodyType::Static, {5, 0, 0}, {BoxShape({0.05f, 3, 3})}));
  BodyId heli = w.Create(Desc(BodyType::Kinematic, {0, 0, 0}, {BoxShape({0.5f, 0.5f, 0.5f})}));
  // Points into the world's own event list. The loop ends as soon as it is set, and it is last
  // read before the step that backs off, because another step would replace the list.
  const World::Event* enter = nullptr;
  int step = 0;
  for (; step < 40 && !enter; ++step) {
    w.SetPose(heli, {0.2f * float(step + 1), 0, 0}, {});
    w.Step(kDt);
    for (const auto& e : w.Events())
      if (e.kind == Kind::ContactEnter) enter = &e;
  }
  ASSERT_NE(enter, nullptr);
  // The box's leading face is half a unit ahead of its centre and the wall's near face is at 10
  // times 0.5 less 0.05, or 4.95. A step covers 0.2, so the meeting may be seen up to that much
  // late.
  EXPECT_NEAR(w.Position(heli).x + 0.5f, 4.95f, 0.25f);  // the step in which the faces meet
  ASSERT_FALSE(enter->points.empty());
  // A contact normal points towards body a. The box is on the left of the wall, so the normal is
  // -x when the box is a and +x when the wall is.
  Vec3 towardsA = enter->a == heli ? Vec3{-1, 0, 0} : Vec3{1, 0, 0};
  for (const auto& p : enter->points) {
    EXPECT_NEAR(p.point.x, 4.95f, 0.1f);
    EXPECT_NEAR(Dot(p.normal, towardsA), 1, 1e-3f);
  }
  // Back off: one exit.
  w.SetPose(heli, {0, 0, 0}, {});
  w.Step(kDt);
  // Moving the box away by pose must end the contact in that very step, and the step after must be
  // silent.
  EXPECT_EQ(Count(w.Events(), Kind::ContactExit, heli, wall), 1);
  w.Step(kDt);
  EXPECT_TRUE(w.Events().empty());
}

TEST(PhysicsContacts, DestroyedBodyEndsItsContact) {
  World w;
  BodyId ground = AddGround(w);
  BodyId crate = w.Create(Desc(BodyType::Dynamic, {0, 0.5f, 0}, {BoxShape({0.5f, 0.5f, 0.5f})}));
  auto events = StepAll(w, 5);
  ASSERT_EQ(Count(events, Kind::ContactEnter, crate, ground), 1);
  w.Destroy(crate);
  w.Step(kDt);
  // The exit is the only event, and it still carries the crate's handle although that handle is no
  // longer valid.
  ASSERT_EQ(w.Events().size(), 1u);
  EXPECT_EQ(Count(w.Events(), Kind::ContactExit, crate, ground), 1);
  EXPECT_FALSE(w.Valid(crate));
}

// Bullet leaves a sleeping body asleep when a static body is moved onto it; we wake it.
TEST(PhysicsContacts, StaticBodyMovedOntoASleeperWakesIt) {
  World w;
  AddGround(w);
  BodyId crate = w.Create(Desc(BodyType::Dynamic, {0, 0.5f, 0}, {BoxShape({0.5f, 0.5f, 0.5f})}));
  StepAll(w, 200);  // long enough to fall asleep
  // Kept for comparison: the crate must later be measurably away from here, which it could not be
  // if it went on sleeping.
  Vec3 rest = w.Position(crate);
  BodyId slab = w.Create(Desc(BodyType::Static, {20, 0, 0}, {BoxShape({2, 0.2f, 2})}));
  // The slab now spans y = 0.7 to 1.1 while the crate's top is at 1.0, so they overlap by 0.3.
  w.SetPose(slab, {0, 0.9f, 0}, {});  // into the crate's top
  auto events = StepAll(w, 30);
  EXPECT_EQ(Count(events, Kind::ContactEnter, crate, slab), 1);
  EXPECT_GT(Distance(w.Position(crate), rest), 0.01f);  // squeezed out from between slab and ground
}

// A 0.1-thick wall at x = 10 and a 5 cm projectile covering 12 m per step.
TEST(PhysicsContacts, FastProjectilesDoNotPassThroughThinWall) {
  struct Case {
    const char* name;
    BodyType type;
    bool continuous;
    bool compound;
    float wallSpeed;  // the wall is a kinematic plate flown along x when not 0
    bool expectHit;
  } cases[] = {
      {"dynamic continuous", BodyType::Dynamic, true, false, 0, true},
      {"dynamic continuous compound", BodyType::Dynamic, true, true, 0, true},
      {"kinematic moved by pose", BodyType::Kinematic, false, false, 0, true},
      {"kinematic chasing a fleeing plate", BodyType::Kinematic, false, false, 100, true},
      {"dynamic meeting an oncoming plate", BodyType::Dynamic, true, false, -100, true},
      {"dynamic discrete (the setup does tunnel)", BodyType::Dynamic, false, false, 0, false},
  };
  // At 600 a step covers 12 units: the shot goes from x = 0 to 12 and has no position near the
  // wall at 10. Only a check along the path can find the hit, and the discrete row confirms it by
  // expecting none.
  const float speed = 600;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    BodyType wallType = c.wallSpeed != 0 ? BodyType::Kinematic : BodyType::Static;
    BodyId wall = w.Create(Desc(wallType, {10, 0, 0}, {BoxShape({0.05f, 2, 2})}));
    std::vector<ShapeDesc> shapes = {SphereShape(0.05f)};
    // Two spheres side by side make the shot a compound body, which must be caught on its path
    // just like a single shape.
    if (c.compound) shapes = {SphereShape(0.05f, {0.05f, 0, 0}), SphereShape(0.05f, {-0.05f, 0, 0})};
    BodyDesc d = Desc(c.type, {0, 0, 0}, shapes);
    d.continuous = c.continuous;
    d.useGravity = false;
    BodyId shot = w.Create(d);
    // Drives the dynamic shots only. A kinematic body ignores a set velocity and is moved by pose
    // in the loop below.
    w.SetVelocity(shot, {speed, 0, 0});
    float x = 0;
    int hits = 0;
    for (int step = 1; step <= 3; ++step) {
      if (c.type == BodyType::Kinematic) w.SetPose(shot, {x += speed * kDt, 0, 0}, {});
      // A speed of 100 carries the plate 2 units per step, so the shot gains 10 on the fleeing one
      // and closes 14 on the oncoming one.
      if (c.wallSpeed != 0) w.SetPose(wall, {10 + c.wallSpeed * kDt * float(step), 0, 0}, {});
      w.Step(kDt);
      for (const auto& e : w.Events()) {
        if (e.kind != Kind::ContactEnter) continue;
        ++hits;
        EXPECT_TRUE((e.a == shot && e.b == wall) || (e.a == wall && e.b == shot));
        ASSERT_FALSE(e.points.empty());
        // The first point is the impact, on the face the shot meets, where the wall is now.
        EXPECT_NEAR(e.points.front().point.x, w.Position(wall).x - 0.05f, 0.06f);
        EXPECT_NEAR(e.points.front().point.y, 0, 0.06f);
        Vec3 towardsA = e.a == shot ? Vec3{-1, 0, 0} : Vec3{1, 0, 0};
        EXPECT_NEAR(Dot(e.points.front().normal, towardsA), 1, 1e-3f);
        if (c.type == BodyType::Dynamic) {
          // A dynamic shot must be left on the near side of the wall. A kinematic one reports the
          // hit but is not held back, so it is not asked.
          EXPECT_LT(w.Position(shot).x, w.Position(wall).x);
        }
      }
    }
    // Counted over three steps, so the one impact must not be reported again when the shot stays
    // at the wall or flies on.
    EXPECT_EQ(hits, c.expectHit ? 1 : 0);
  }
}

// The way to teleport a kinematic body without sweeping the path: off, moved, on.
TEST(PhysicsContacts, KinematicTeleportedWhileDisabledIsNotSwept) {
  World w;
  BodyId wall = w.Create(Desc(BodyType::Static, {10, 0, 0}, {BoxShape({0.05f, 2, 2})}));
  BodyId shot = w.Create(Desc(BodyType::Kinematic, {0, 0, 0}, {SphereShape(0.05f)}));
  w.Step(kDt);
  w.SetEnabled(shot, false);
  // The straight line from 0 to 20 crosses the wall at 10. Being disabled during the move is what
  // keeps the world from checking that line.
  w.SetPose(shot, {20, 0, 0}, {});
  w.SetEnabled(shot, true);
  w.Step(kDt);
  EXPECT_EQ(Count(w.Events(), Kind::ContactEnter, shot, wall), 0);
  w.SetPose(shot, {0, 0, 0}, {});  // moved back by pose: swept, so it hits
  w.Step(kDt);
  // The same distance covered by pose while enabled does count as a path, which shows that the
  // silence above came from the disabling.
  EXPECT_EQ(Count(w.Events(), Kind::ContactEnter, shot, wall), 1);
}

// --- Kinematic bodies blocked by static ones ------------------------------------------------------

// A helicopter-like box flown by pose as a flight controller does: each step's target is where the
// world left it plus the step's move. The wall is 0.1 thick at x = 10.
TEST(PhysicsBlocking, StaticWallStopsAFlaggedKinematicBodyOnly) {
  struct Case {
    const char* name;
    BodyType wallType;
    bool wallTrigger;
    bool stopAtStatic;
    bool compound;  // the box sits off the body's origin, as on a model
    float startX, stepX;
    int steps;
    bool expectStop;
  } cases[] = {
      {"fast, from the left", BodyType::Static, false, true, false, 0, 1.0f, 20, true},
      {"fast, from the right", BodyType::Static, false, true, false, 20, -1.0f, 20, true},
      {"fast compound, from the left", BodyType::Static, false, true, true, 0, 1.0f, 20, true},
      {"faster than the box is wide", BodyType::Static, false, true, false, 0, 3.7f, 6, true},
      {"slow, from the left (pushed back out)", BodyType::Static, false, true, false, 8, 0.1f, 30, true},
      {"slow, from the right (pushed back out)", BodyType::Static, false, true, false, 12, -0.1f, 30, true},
      {"a static trigger does not stop it", BodyType::Static, true, true, false, 0, 1.0f, 20, false},
      {"a kinematic obstacle does not stop it", BodyType::Kinematic, false, true, false, 0, 1.0f, 20, false},
      {"a dynamic obstacle does not stop it", BodyType::Dynamic, false, true, false, 0, 1.0f, 20, false},
      {"without the flag it passes through", BodyType::Static, false, false, false, 0, 1.0f, 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    BodyDesc wd = Desc(c.wallType, {10, 0, 0}, {BoxShape({0.05f, 3, 3})});
    wd.trigger = c.wallTrigger;
    // Keeps the dynamic obstacle at its height, or it would fall out of the way during the flight.
    wd.useGravity = false;
    BodyId wall = w.Create(wd);
    // The body's collider centre is at x = origin (+ 0.3 for the compound one).
    const float offset = c.compound ? 0.3f : 0.0f;
    // The origin is shifted back by the offset, so the collider itself starts at startX in every
    // row and the same stop position holds for the compound box.
    BodyDesc md = Desc(BodyType::Kinematic, {c.startX - offset, 0, 0}, {BoxShape({0.5f, 0.5f, 0.5f}, {offset, 0, 0})});
    md.stopAtStatic = c.stopAtStatic;
    BodyId heli = w.Create(md);
    int contacts = 0, triggers = 0;
    float farthest = 0;  // how far past its stop the collider ever got
    // Where the box's centre is when its face touches the wall: 10 - 0.05 - 0.5 = 9.45 from the
    // left, 10.55 from the right.
    const float stop = c.stepX > 0 ? 10 - 0.05f - 0.5f : 10 + 0.05f + 0.5f;
    for (int step = 0; step < c.steps; ++step) {
      // Each target starts from where the world left the body, so a blocked box asks for the same
      // small move again instead of a target that runs ever further ahead. With 3.7 per step it
      // would go from 7.4 to 11.1 and clear the wall without ever overlapping it.
      w.SetPose(heli, w.Position(heli) + Vec3{c.stepX, 0, 0}, {});
      w.Step(kDt);
      contacts += Count(w.Events(), Kind::ContactEnter, heli, wall);
      triggers += Count(w.Events(), Kind::TriggerEnter, heli, wall);
      const float x = w.Position(heli).x + offset;
      // Recorded after every step and measured along the flight direction, so a box that passed
      // the stop for one step and was pushed back later would still be noticed.
      farthest = std::max(farthest, c.stepX > 0 ? x - stop : stop - x);
    }
    const float x = w.Position(heli).x + offset;
    if (c.expectStop) {
      EXPECT_NEAR(x, stop, 0.01f);
      EXPECT_LT(farthest, 0.01f);
      EXPECT_EQ(contacts, 1);                    // held against the wall, one contact
      EXPECT_NEAR(w.Velocity(heli).x, 0, 0.5f);  // pinned: its real move, not the one it was given
    } else {
      // Unstopped, the full path is covered: 20 steps of 1.0 from 0 end at 20.
      EXPECT_NEAR(x, c.startX + c.stepX * float(c.steps), 1e-3f);
      // A trigger wall reports a trigger event and the other obstacles a contact, so the sum is
      // one in every row.
      EXPECT_EQ(contacts + triggers, 1);  // still met on the way
    }
  }
}

// Flown at a slant into the wall, it keeps the part of each move along the wall.
TEST(PhysicsBlocking, SlidesAlongTheWallItHits) {
  World w;
  BodyId wall = w.Create(Desc(BodyType::Static, {10, 0, 0}, {BoxShape({0.05f, 3, 30})}));
  BodyDesc md = Desc(BodyType::Kinematic, {0, 0, 0}, {BoxShape({0.5f, 0.5f, 0.5f})});
  md.stopAtStatic = true;
  BodyId heli = w.Create(md);
  int contacts = 0;
  for (int step = 0; step < 15; ++step) {
    // Asks for one unit into the wall and one along it on every step. Once x is held at 9.45, z
    // must still gain the full unit, reaching 15 after 15 steps, a speed of 1 / 0.02 = 50.
    w.SetPose(heli, w.Position(heli) + Vec3{1, 0, 1}, {});
    w.Step(kDt);
    contacts += Count(w.Events(), Kind::ContactEnter, heli, wall);
  }
  EXPECT_NEAR(w.Position(heli).x, 9.45f, 0.01f);
  EXPECT_NEAR(w.Position(heli).z, 15, 0.05f);
  EXPECT_EQ(contacts, 1);
  EXPECT_NEAR(w.Velocity(heli).z, 1 / kDt, 1);
}

// Made inside a rock, or a rock put on it: pushed out the nearest way, then left alone.
TEST(PhysicsBlocking, BodyStartingInsideIsPushedOut) {
  struct Case {
    const char* name;
    // The rock and the box have half sizes 1 and 0.5, so the box is clear at 1.5 along an axis.
    // From {0.8, 0.6} the way out is 0.7 along x but 0.9 upwards, so x is taken. In the corner
    // case the ground also lifts the box, from 0.3 to 0.5.
    Vec3 start, expect;
  } cases[] = {
      {"through the +x face", {0.8f, 0.6f, 0}, {1.5f, 0.6f, 0}},
      {"through the top", {0.1f, 1.3f, -0.2f}, {0.1f, 1.5f, -0.2f}},
      {"caught in a corner with the ground", {1.2f, 0.3f, 0}, {1.5f, 0.5f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    w.Create(Desc(BodyType::Static, {0, 0, 0}, {BoxShape({1, 1, 1})}));
    w.Create(Desc(BodyType::Static, {0, -1, 0}, {BoxShape({50, 1, 50})}));  // top face y = 0
    BodyDesc md = Desc(BodyType::Kinematic, c.start, {BoxShape({0.5f, 0.5f, 0.5f})});
    md.stopAtStatic = true;
    BodyId heli = w.Create(md);
    w.Step(kDt);
    EXPECT_NEAR(Distance(w.Position(heli), c.expect), 0, 0.01f) << w.Position(heli).x << "," << w.Position(heli).y;
    // Compared exactly after three more steps: once the box is out, further steps must not nudge
    // it, however slightly.
    const Vec3 out = w.Position(heli);
    StepAll(w, 3);
    EXPECT_EQ(w.Position(heli), out);
  }
}

// --- Ray casts -------------------------------------------------------------------------------------

TEST(PhysicsRaycast, HitsEachShapeAtItsSurface) {
  struct Case {
    const char* name;
    BodyDesc body;
    Vec3 origin, dir;
    Vec3 point, normal;
  };
  // Turned by 45 degrees, the box shows the ray an edge at 5 minus the square root of 2, about
  // 3.59. The scaled box below is twice as wide along x, so its face is at 5 - 2 = 3.
  BodyDesc turned = Desc(BodyType::Static, {5, 0, 0}, {BoxShape({1, 1, 1})});
  turned.rotation = Quat::Euler(0, 45, 0);
  BodyDesc scaled = Desc(BodyType::Static, {5, 0, 0}, {BoxShape({1, 1, 1})});
  scaled.scale = {2, 1, 1};
  const float r2 = std::sqrt(2.0f);
  const std::vector<Case> cases = {
      {"box",
       Desc(BodyType::Static, {5, 0, 0}, {BoxShape({1, 1, 1})}),
       {-5, 0.5f, 0},
       {1, 0, 0},
       {4, 0.5f, 0},
       {-1, 0, 0}},
      {"turned box", turned, {-5, 0, 0}, {1, 0, 0}, {5 - r2, 0, 0}, {-1 / r2, 0, 1 / r2}},
      {"scaled box", scaled, {-5, 0, 0}, {1, 0, 0}, {3, 0, 0}, {-1, 0, 0}},
      {"sphere", Desc(BodyType::Dynamic, {0, 0, 5}, {SphereShape(2)}), {0, 0, -5}, {0, 0, 1}, {0, 0, 3}, {0, 0, -1}},
      {"capsule side",
       Desc(BodyType::Static, {0, 0, 0}, {CapsuleShape(0.5f, 4)}),
       {-5, 1, 0},
       {1, 0, 0},
       {-0.5f, 1, 0},
       {-1, 0, 0}},
      {"capsule cap",
       Desc(BodyType::Static, {0, 0, 0}, {CapsuleShape(0.5f, 4)}),
       {0, 10, 0},
       {0, -1, 0},
       {0, 2, 0},
       {0, 1, 0}},
      {"compound part",
       Desc(BodyType::Static, {0, 0, 0}, {SphereShape(1, {0, 0, -3}), BoxShape({1, 1, 1}, {0, 0, 3})}),
       {0, 0, 10},
       {0, 0, -1},
       {0, 0, 4},
       {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    BodyId id = w.Create(c.body);
    auto hit = w.Raycast(c.origin, c.dir);
    ASSERT_TRUE(hit);
    // A hit on one part of a compound names the whole body.
    EXPECT_EQ(hit->body, id);
    EXPECT_NEAR(Distance(hit->point, c.point), 0, 1e-4f);
    EXPECT_NEAR(Distance(hit->normal, c.normal), 0, 1e-4f);
    EXPECT_NEAR(hit->distance, Distance(c.origin, c.point), 1e-4f);
  }
}

TEST(PhysicsRaycast, NearestSolidHitWithinReach) {
  World w;
  BodyId far = w.Create(Desc(BodyType::Static, {0, 0, 10}, {BoxShape({1, 1, 1})}));
  BodyId near = w.Create(Desc(BodyType::Static, {0, 0, 4}, {BoxShape({1, 1, 1})}));
  BodyDesc zone = Desc(BodyType::Static, {0, 0, 2}, {BoxShape({0.5f, 0.5f, 0.5f})});
  zone.trigger = true;
  BodyId trigger = w.Create(zone);
  // The rays start at the centre of this box, so every cast in the test also shows that a body
  // around the origin is not reported.
  w.Create(Desc(BodyType::Static, {0, 0, 0}, {BoxShape({1, 1, 1})}));  // the turret the rays start in
  BodyId distant = w.Create(Desc(BodyType::Static, {0, 5000, 0}, {SphereShape(1)}));

  // From inside the turret: the turret itself and the trigger are looked through.
  auto hit = w.Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, near);
  // The box at z = 4 has its near face at 3.
  EXPECT_NEAR(hit->distance, 3, 1e-4f);
  // The last argument lets triggers count, and the zone, with its near face at 1.5, is then met
  // before the box at 3.
  hit = w.Raycast({0, 0, 0}, {0, 0, 1}, INFINITY, true);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, trigger);

  // Unlimited length reaches anything; a limit stops short.
  hit = w.Raycast({0, 0, 0}, {0, 2, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, distant);
  // The direction had length 2, yet the distance is 5000 less the radius of 1, so it is measured
  // in world units and does not depend on the direction's length.
  EXPECT_NEAR(hit->distance, 4999, 1e-2f);
  EXPECT_FALSE(w.Raycast({0, 0, 0}, {0, 1, 0}, 4000));
  // The limit is just short of the face at 3, so nothing is in reach.
  EXPECT_FALSE(w.Raycast({0, 0, 0}, {0, 0, 1}, 2.9f));

  // Disabled and destroyed bodies are not there; a pose change is seen without a step.
  w.SetEnabled(near, false);
  hit = w.Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, far);
  w.Destroy(far);
  EXPECT_FALSE(w.Raycast({0, 0, 0}, {0, 0, 1}));
  // No step follows before the cast, so the ray must see the new pose at once. By now both other
  // boxes ahead are gone, one disabled and one destroyed.
  w.SetPose(distant, {0, 0, 20}, {});
  hit = w.Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, distant);
  EXPECT_EQ(w.Raycast({0, 0, 0}, {0, -1, 0}), std::nullopt);
}

TEST(PhysicsRaycast, UnusableRaysMissQuietly) {
  World w;
  // Straight ahead of the origin, so a usable ray along z would hit it and each miss below is due
  // to the ray's own values.
  w.Create(Desc(BodyType::Static, {0, 0, 5}, {BoxShape({1, 1, 1})}));
  EXPECT_FALSE(w.Raycast({0, 0, 0}, {0, 0, 0}));
  EXPECT_FALSE(w.Raycast({NAN, 0, 0}, {0, 0, 1}));
  EXPECT_FALSE(w.Raycast({0, 0, 0}, {0, 0, INFINITY}));
  EXPECT_FALSE(w.Raycast({0, 0, 0}, {0, 0, 1}, 0));
  EXPECT_FALSE(w.Raycast({0, 0, 0}, {0, 0, 1}, -1));
  EXPECT_FALSE(World().Raycast({0, 0, 0}, {0, 0, 1}));  // empty world
}

// --- Motion ----------------------------------------------------------------------------------------

TEST(PhysicsMotion, GravityForceAndDragFollowTheStepRule) {
  World w;
  BodyId faller = w.Create(Desc(BodyType::Dynamic, {0, 100, 0}, {SphereShape(0.5f)}));
  BodyDesc heavy = Desc(BodyType::Dynamic, {10, 0, 0}, {SphereShape(0.5f)});
  heavy.mass = 2;
  heavy.useGravity = false;
  BodyId pushed = w.Create(heavy);
  BodyDesc slowed = Desc(BodyType::Dynamic, {20, 0, 0}, {SphereShape(0.5f)});
  // Each step multiplies the velocity by 1 - drag * dt, here 1 - 10 * 0.02 = 0.8. For the drag of
  // 100 below the result would be -1 and turn the body round, so it is held at 0.
  slowed.drag = 10;  // factor 0.8 per step
  slowed.useGravity = false;
  BodyId dragged = w.Create(slowed);
  slowed.drag = 100;  // factor max(0, -1) = 0
  slowed.position = {30, 0, 0};
  BodyId stopped = w.Create(slowed);

  w.AddForce(pushed, {6, 0, 0});
  w.AddForce(pushed, {4, 0, 0});  // forces add up: 10 N on 2 kg for one step
  w.SetVelocity(dragged, {10, 0, 0});
  w.SetVelocity(stopped, {10, 0, 0});
  w.Step(kDt);
  // 10 N on 2 kg is an acceleration of 5, and 5 * 0.02 = 0.1.
  EXPECT_NEAR(w.Velocity(pushed).x, 0.1f, 1e-5f);
  EXPECT_NEAR(w.Velocity(dragged).x, 8.0f, 1e-4f);
  // The position moves with the velocity after drag, 8 rather than 10, so the body is at 20.16 and
  // not 20.2.
  EXPECT_NEAR(w.Position(dragged).x, 20 + 8 * kDt, 1e-4f);
  EXPECT_EQ(w.Velocity(stopped).x, 0.0f);
  w.Step(kDt);
  EXPECT_NEAR(w.Velocity(pushed).x, 0.1f, 1e-5f);  // the force lasted one step
  // Two steps at 0.1 each move it by 0.002: the force has gone but the speed it gave remains.
  EXPECT_NEAR(w.Position(pushed).x, 10 + 2 * 0.1f * kDt, 1e-5f);
  EXPECT_NEAR(w.Velocity(dragged).x, 6.4f, 1e-4f);

  // Semi-implicit Euler from rest: v_n = -g dt n, y_n = y_0 - g dt^2 n (n + 1) / 2.
  StepAll(w, 48);
  // With the two steps above, 50 have run, which is one second. The fall is 9.81 * 0.0004 * 1275,
  // about 5.003, slightly more than the 4.905 of the exact curve, and the check is tight enough to
  // tell them apart.
  EXPECT_NEAR(w.Velocity(faller).y, -9.81f, 1e-3f);
  EXPECT_NEAR(w.Position(faller).y, 100 - 9.81f * kDt * kDt * 50 * 51 / 2, 1e-3f);
  EXPECT_EQ(w.Velocity(pushed).y, 0.0f);

  w.SetGravity({0, 0, 5});
  EXPECT_EQ(w.Gravity(), (Vec3{0, 0, 5}));
  w.Step(kDt);
  // The new gravity takes effect in the next step: 5 * 0.02 = 0.1 along z.
  EXPECT_NEAR(w.Velocity(faller).z, 0.1f, 1e-5f);
}

TEST(PhysicsMotion, SameCallsGiveSameEventsAndPoses) {
  // Builds the same crowded scene in a new world each time, returns every event as text and puts
  // the final crate positions into the argument. Stacked boxes and spheres, a trigger and a
  // sweeping capsule give the solver plenty of chances to differ.
  auto run = [](std::vector<float>& poses) {
    World w;
    AddGround(w);
    BodyDesc zone = Desc(BodyType::Static, {0, 1, 0}, {BoxShape({3, 1, 3})});
    zone.trigger = true;
    w.Create(zone);
    std::vector<BodyId> crates;
    for (int i = 0; i < 12; ++i) {
      BodyDesc d = Desc(BodyType::Dynamic, {0.3f * float(i % 3), 1.0f + 1.1f * float(i), 0.2f * float(i % 2)},
                        {i % 2 ? SphereShape(0.5f) : BoxShape({0.5f, 0.5f, 0.5f})});
      d.rotation = Quat::Euler(7.0f * float(i), 13.0f * float(i), 0);
      crates.push_back(w.Create(d));
    }
    BodyId sweeper = w.Create(Desc(BodyType::Kinematic, {-6, 0.5f, 0}, {CapsuleShape(0.4f, 2)}));
    std::string log;
    for (int s = 0; s < 300; ++s) {
      w.SetPose(sweeper, {-6 + 0.04f * float(s), 0.5f, 0}, Quat::Euler(0, 0, 90));
      w.Step(kDt);
      const auto& ev = w.Events();
      for (size_t k = 0; k < ev.size(); ++k) {
        if (k > 0) {
          // Within a step, events are ordered by kind and then by the indices of both bodies. The
          // comparison is strict, so it also rules out the same event for the same pair twice.
          auto key = [](const World::Event& e) { return std::tuple(e.kind, e.a.index, e.b.index); };
          EXPECT_LT(key(ev[k - 1]), key(ev[k]));
        }
        // The body with the lower index is always a, which gives each pair a single spelling.
        EXPECT_LT(ev[k].a.index, ev[k].b.index);
        log += std::to_string(s) + ":" + std::to_string(ev[k].kind) + "," + std::to_string(ev[k].a.index) + "," +
               std::to_string(ev[k].b.index) + "," + std::to_string(ev[k].points.size()) + ";";
      }
    }
    for (BodyId c : crates) {
      Vec3 p = w.Position(c);
      poses.insert(poses.end(), {p.x, p.y, p.z});
    }
    return log;
  };
  std::vector<float> first, second;
  std::string a = run(first), b = run(second);
  // Two empty logs would be equal as well, so there must be something to compare.
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  // Plain equality of floats is intended: a tolerance would hide small differences that grow over
  // a longer run.
  EXPECT_EQ(first, second);  // bit for bit
}

// --- Handles and refusals --------------------------------------------------------------------------

TEST(PhysicsHandles, DestroyedHandleReadsInvalidAndNeverMatchesTheSlotsNextBody) {
  World w;
  EXPECT_FALSE(BodyId{});
  EXPECT_FALSE(w.Valid(BodyId{}));
  BodyDesc d = Desc(BodyType::Dynamic, {1, 2, 3}, {SphereShape(1)});
  d.user = 77;
  BodyId old = w.Create(d);
  ASSERT_TRUE(old);
  EXPECT_TRUE(w.Valid(old));
  EXPECT_EQ(w.User(old), 77u);
  w.Destroy(old);
  EXPECT_FALSE(w.Valid(old));
  // Reads through a dead handle give zero values, so a caller who needs to tell them from real
  // ones has to ask Valid() first.
  EXPECT_EQ(w.User(old), 0u);
  EXPECT_EQ(w.Position(old), Vec3{});
  w.Destroy(old);  // twice is harmless

  d.user = 88;
  d.position = {5, 5, 5};
  BodyId next = w.Create(d);
  // The index alone cannot identify a body, as the freed slot goes to the next one. The generation
  // in the handle tells them apart.
  EXPECT_EQ(next.index, old.index);  // the slot is reused ...
  EXPECT_NE(next, old);              // ... under a new generation
  EXPECT_FALSE(w.Valid(old));
  w.SetPose(old, {0, 0, 0}, {});  // a stale handle reaches nothing
  // Destroying through the old handle must not take away the body now in its slot; the checks that
  // follow find it alive, with its own user value and position.
  w.Destroy(old);
  EXPECT_TRUE(w.Valid(next));
  EXPECT_EQ(w.User(next), 88u);
  EXPECT_EQ(w.Position(next), (Vec3{5, 5, 5}));

  World moved = std::move(w);  // a scene's world handed to a new owner keeps its bodies
  EXPECT_TRUE(moved.Valid(next));
  moved.Step(kDt);
  // The moved world still simulates: gravity pulls the body below its height of 5.
  EXPECT_LT(moved.Position(next).y, 5.0f);
}

TEST(PhysicsHandles, BadDescsAndValuesAreRefused) {
  struct Case {
    const char* name;
    // Damages one field of an otherwise good description, so a refusal can have no other cause.
    std::function<void(BodyDesc&)> spoil;
  };
  const std::vector<Case> cases = {
      {"no shapes", [](BodyDesc& d) { d.shapes.clear(); }},
      {"NaN position", [](BodyDesc& d) { d.position.y = NAN; }},
      {"infinite scale", [](BodyDesc& d) { d.scale.x = INFINITY; }},
      {"NaN rotation", [](BodyDesc& d) { d.rotation.w = NAN; }},
      {"negative half extent", [](BodyDesc& d) { d.shapes[0].halfExtents.z = -1; }},
      {"negative radius", [](BodyDesc& d) { d.shapes[1] = SphereShape(-0.5f); }},
      {"negative capsule height", [](BodyDesc& d) { d.shapes[1] = CapsuleShape(0.5f, -2); }},
      {"NaN center", [](BodyDesc& d) { d.shapes[1].center.x = NAN; }},
      {"zero mass", [](BodyDesc& d) { d.mass = 0; }},
      {"negative drag", [](BodyDesc& d) { d.drag = -1; }},
  };
  // Builds a new description on every call, so damage from one case cannot reach the next. It has
  // two shapes because some cases spoil the second one, which shows that all shapes are examined
  // and not just the first.
  auto good = [] { return Desc(BodyType::Dynamic, {0, 0, 0}, {BoxShape({1, 1, 1}), SphereShape(1, {0, 2, 0})}); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    BodyDesc d = good();
    c.spoil(d);
    EXPECT_FALSE(w.Create(d));
    EXPECT_NE(w.LastError().find("body refused"), std::string::npos) << w.LastError();
    // A refusal must leave the world usable: the same world takes a good body straight after.
    EXPECT_TRUE(w.Create(good()));
  }

  // Values that would poison the world are refused and leave it as it was.
  World w;
  BodyId b = w.Create(Desc(BodyType::Dynamic, {1, 2, 3}, {SphereShape(1)}));
  w.SetPose(b, {NAN, 0, 0}, {});
  EXPECT_EQ(w.Position(b), (Vec3{1, 2, 3}));
  w.SetVelocity(b, {0, INFINITY, 0});
  w.AddForce(b, {NAN, 0, 0});
  w.SetGravity({0, NAN, 0});
  EXPECT_FALSE(w.LastError().empty());
  // Steps of zero, negative or NaN length do nothing, so the body is still exactly in place.
  for (float dt : {0.0f, -0.02f, NAN}) w.Step(dt);
  EXPECT_EQ(w.Position(b), (Vec3{1, 2, 3}));
  w.Step(kDt);
  EXPECT_TRUE(std::isfinite(w.Position(b).y));
  // A normal step now shows that none of the bad values was kept: a stored infinite velocity or
  // NaN force would give a height that is not finite, and with the old gravity the body falls
  // below 3.
  EXPECT_LT(w.Position(b).y, 3.0f);
}

// --- Heightfields ----------------------------------------------------------------------------------

// A ramp over [-10, 10]^2 rising along x: 0 at x = -10, 5 at x = 0, 10 at x = 10.
ShapeDesc Ramp(float rise = 5) {
  // Two cells a side need 3 x 3 heights, stored row by row with x running fastest. The field
  // reaches 10 either way from the body's origin, so a rise of 5 per cell is a slope of one in
  // two.
  ShapeDesc s;
  s.shape = Shape::Heightfield;
  s.half = 10;
  s.cells = 2;
  for (int z = 0; z <= 2; ++z)
    for (int x = 0; x <= 2; ++x) s.heights.push_back(rise * float(x));
  return s;
}

TEST(PhysicsHeightfield, RaysMeetTheSurface) {
  World w;
  // The body sits at y = 1 and lifts the whole surface, so the height at x is 1 + (x + 10) / 2: 6
  // in the middle, 2 at x = -8, and the level ray at y = 4 meets it at x = -4.
  BodyId ground = w.Create(Desc(BodyType::Static, {0, 1, 0}, {Ramp()}));
  ASSERT_TRUE(ground) << w.LastError();
  struct Case {
    const char* name;
    Vec3 origin, dir;
    bool hit;
    Vec3 point;
  } cases[] = {
      {"down onto the middle", {0, 50, 0}, {0, -1, 0}, true, {0, 6, 0}},
      {"down near the low side", {-8, 50, 3}, {0, -1, 0}, true, {-8, 2, 3}},
      {"along x into the slope", {-20, 4, 2}, {1, 0, 0}, true, {-4, 4, 2}},
      {"from below the surface", {5, 2, 0}, {0, 1, 0}, false, {}},
      {"beside the grid", {15, 50, 0}, {0, -1, 0}, false, {}},
      {"up into the sky", {0, 50, 0}, {0, 1, 0}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto h = w.Raycast(c.origin, c.dir);
    ASSERT_EQ(h.has_value(), c.hit);
    // The remaining checks need a hit. Among the rows that have none is the ray from below, since
    // the surface is met only from above.
    if (!h) continue;
    EXPECT_EQ(h->body, ground);
    EXPECT_NEAR(h->point.x, c.point.x, 0.01f);
    EXPECT_NEAR(h->point.y, c.point.y, 0.01f);
    EXPECT_NEAR(h->point.z, c.point.z, 0.01f);
    // The ramp's normal leans back against its rise.
    EXPECT_NEAR(h->normal.x, -5 / std::sqrt(125.0f), 0.01f);
    // Rising 5 over a run of 10 gives the direction (-5, 10), divided by its length, the square
    // root of 125: about (-0.45, 0.89).
    EXPECT_NEAR(h->normal.y, 10 / std::sqrt(125.0f), 0.01f);
  }
}

TEST(PhysicsHeightfield, BodiesStandOnItAndFlownOnesStopAtIt) {
  World w;
  w.Create(Desc(BodyType::Static, {0, 0, 0}, {Ramp(20)}));  // steep: 0 at x = -10, 40 at x = 10
  BodyDesc ball = Desc(BodyType::Dynamic, {-5, 30, 0}, {SphereShape(0.5f)});
  BodyId b = w.Create(ball);
  for (int i = 0; i < 150; ++i) w.Step(kDt);
  // It fell onto the slope and rolled down it, never through: above the surface where it is.
  float x = w.Position(b).x;
  EXPECT_LT(x, -5);
  // The slope is 2 here, so the surface is at 2 * (x + 10). The ball's centre must be above it by
  // a margin, which a ball sunk halfway into the slope would not have.
  EXPECT_GT(w.Position(b).y, 2 * (x + 10) + 0.2f);
  // Flown level at the slope, a kinematic body ends where the surface rises to its height.
  BodyDesc md = Desc(BodyType::Kinematic, {-9, 12, 4}, {BoxShape({0.5f, 0.5f, 0.5f})});
  md.stopAtStatic = true;
  BodyId heli = w.Create(md);
  for (int step = 0; step < 20; ++step) {
    w.SetPose(heli, w.Position(heli) + Vec3{0.5f, 0, 0}, {});
    w.Step(kDt);
  }
  Vec3 p = w.Position(heli);
  // Twenty moves of 0.5 would take an unstopped body from -9 to 1, far beyond this limit. The
  // lower limit below makes sure that it was not stopped long before the slope.
  EXPECT_LT(p.x, -3.5f);  // the surface is at height 11.5 (its underside) at x = -4.25
  EXPECT_GT(p.x, -6.0f);
}

TEST(PhysicsHeightfield, BadFieldsAreRefused) {
  World w;
  ShapeDesc shortOne = Ramp();
  // Leaves 8 heights where two cells need 9. The other two cases spoil the middle height and give
  // the field no width.
  shortOne.heights.pop_back();
  ShapeDesc nan = Ramp();
  nan.heights[4] = std::nanf("");
  ShapeDesc flat = Ramp();
  flat.half = 0;
  for (const ShapeDesc& s : {shortOne, nan, flat}) {
    EXPECT_FALSE(w.Create(Desc(BodyType::Static, {}, {s})));
    EXPECT_FALSE(w.LastError().empty());
  }
  EXPECT_FALSE(w.Create(Desc(BodyType::Dynamic, {}, {Ramp()})));  // it could never move as a field
  // The message has to name the reason, as the field itself is a good one and only the body type
  // is wrong.
  EXPECT_NE(w.LastError().find("static"), std::string::npos);
}

}  // namespace
}  // namespace hx::physics
