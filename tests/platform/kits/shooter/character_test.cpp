/*
 * Drives a CharacterMotor over floor, walls, steps, slopes and ledges, and turns a
 * FirstPersonLook, checking where they end up. A motor test builds its obstacles, makes a walker
 * and sets a move, which stays in force over the following steps until it is changed or stopped.
 * Simulated time then passes through Seconds, and the transform's position is compared with a
 * value worked out from the geometry or from the motor's own speeds. The look tests step no frames
 * after making their objects, because AimAt and Turn take effect at once. Steps, Slopes and Aim
 * run one body over a table of cases.
 */
#include "platform/kits/shooter/character.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "fixture.hpp"

using hx::GameObject;
using hx::Vec3;
using hx::kits::CharacterMotor;
using hx::kits::FirstPersonLook;

namespace {

class Character : public shooter_test::ShooterWorld {
 protected:
  CharacterMotor* Walker(Vec3 at = {}) {
    GameObject* o = e.CreateObject("Walker");
    o->transform().SetPosition(at);
    return o->AddComponent<CharacterMotor>();
  }
  // The transform's origin lies at the soles, so a walker standing on the floor reads y = 0.
  Vec3 Feet(CharacterMotor* m) const { return m->transform().position(); }
};

TEST_F(Character, WalksAndRunsOnFlatGroundAtTheirSpeeds) {
  CharacterMotor* m = Walker();
  Seconds(0.2);  // settles on the floor
  ASSERT_TRUE(m->Grounded);
  m->SetMove({0, 0, 1}, false);
  Seconds(1);
  EXPECT_NEAR(Feet(m).z, m->WalkSpeed, 0.3f);
  EXPECT_NEAR(Feet(m).y, 0, 1e-3f);
  m->SetMove({0, 0, 1}, true);
  Seconds(1);
  // The walker is not put back between the two legs, so z holds one second of walking plus one of
  // running.
  EXPECT_NEAR(Feet(m).z, m->WalkSpeed + m->RunSpeed, 0.4f);
}

TEST_F(Character, StaticWallStopsItAndItSlidesAlong) {
  Block("Wall", {0, 1.5f, 5}, {20, 3, 1});
  GameObject* o = e.CreateObject("Walker");
  auto* sensor = o->AddComponent<hx::Collider>();  // a trigger of its own is no body to walk in
  sensor->isTrigger = true;
  sensor->shapes = {hx::Collider::Sphere(3)};
  CharacterMotor* m = o->AddComponent<CharacterMotor>();
  Seconds(0.1);
  // Normalized, so the diagonal is no faster than a straight walk; about 0.71 of it goes along
  // each axis.
  m->SetMove(Vec3{1, 0, 1}.normalized(), false);
  Seconds(3);
  EXPECT_LT(Feet(m).z, 4.5f - m->Radius + 0.05f);  // the wall's face, less the capsule
  EXPECT_GT(Feet(m).x, 3.0f);                      // the sideways share goes on
}

struct StepCase {
  float height;
  bool climbs;
};

class Steps : public Character, public ::testing::WithParamInterface<StepCase> {};

TEST_P(Steps, StepsOntoLowBlocksAndNotOntoHighOnes) {
  const StepCase c = GetParam();
  // Centred at half its height, the block rests on the floor with its top at c.height. It spans z
  // = 2 to 10, so a climber ends up past z = 2 and a blocked walker stays short of it.
  Block("Step", {0, c.height / 2, 6}, {6, c.height, 8});
  CharacterMotor* m = Walker();
  Seconds(0.1);
  m->SetMove({0, 0, 1}, false);
  Seconds(1.2);
  if (c.climbs) {
    EXPECT_NEAR(Feet(m).y, c.height, 0.02f);
    EXPECT_GT(Feet(m).z, 2.2f);
  } else {
    EXPECT_LT(Feet(m).y, 0.1f);
    EXPECT_LT(Feet(m).z, 2.0f);
  }
}

// The step limit must lie between 0.38 and 0.7; a changed limit within that gap goes unnoticed
// here.
INSTANTIATE_TEST_SUITE_P(Heights, Steps,
                         ::testing::Values(StepCase{0.2f, true}, StepCase{0.38f, true}, StepCase{0.7f, false},
                                           StepCase{1.5f, false}));

struct SlopeCase {
  float degrees;
  bool climbs;
};

class Slopes : public Character, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(Slopes, WalksUpGentleSlopesButNotSteepOnes) {
  const SlopeCase c = GetParam();
  // A long plank tipped about x, its near end buried in the floor at z = 2.
  const float len = 20, rad = c.degrees * hx::kDeg2Rad;
  // The centre lies half the plank's length up the slope from its near end: at 20 degrees that is
  // y = 3.42 - 0.2 = 3.22 and z = 2 + 9.40 = 11.40. The 0.2 is half the thickness and sinks the
  // near end, so that there is no lip to step over. A negative x angle lifts the far end.
  Block("Ramp", {0, std::sin(rad) * len / 2 - 0.2f, 2 + std::cos(rad) * len / 2}, {6, 0.4f, len}, {-c.degrees, 0, 0});
  CharacterMotor* m = Walker();
  Seconds(0.1);
  m->SetMove({0, 0, 1}, false);
  Seconds(2);
  if (c.climbs)
    EXPECT_GT(Feet(m).y, 1.0f);
  else
    EXPECT_LT(Feet(m).y, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Angles, Slopes,
                         ::testing::Values(SlopeCase{20, true}, SlopeCase{35, true}, SlopeCase{60, false}));

TEST_F(Character, JumpsOnceFromTheGroundAndLands) {
  CharacterMotor* m = Walker();
  Seconds(0.2);
  m->Jump();
  float top = 0;
  // 90 steps are 1.5 seconds, enough for the rise and the landing; the peak is sampled after each
  // step.
  for (int i = 0; i < 90; ++i) {
    e.Step(shooter_test::kDt);
    top = std::max(top, Feet(m).y);
    if (i == 20) m->Jump();  // in the air: no second take-off
  }
  // Height of a throw straight up, v * v / (2 * g). A second take-off in the air would carry the
  // peak above it.
  const float expected = m->JumpSpeed * m->JumpSpeed / (2 * m->Gravity);
  EXPECT_NEAR(top, expected, 0.15f);
  EXPECT_TRUE(m->Grounded);
  EXPECT_NEAR(Feet(m).y, 0, 1e-3f);
}

TEST_F(Character, FallsOffALedgeAndLandsBelow) {
  Block("Ledge", {0, 2, 0}, {4, 4, 4});  // top at y = 4
  CharacterMotor* m = Walker({0, 4, 0});
  Seconds(0.2);
  ASSERT_NEAR(Feet(m).y, 4, 0.02f);
  m->SetMove({0, 0, 1}, false);
  // The ledge ends at z = 2, so the walk has to carry the feet past that before Stop; the rest of
  // the time is for the fall.
  Seconds(0.8);
  m->Stop();
  Seconds(1.5);
  EXPECT_TRUE(m->Grounded);
  EXPECT_NEAR(Feet(m).y, 0, 0.02f);
  EXPECT_GT(Feet(m).z, 2.0f);
}

TEST_F(Character, MovedByItsTransformItLandsWhereItWasPut) {
  Block("Wall", {0, 1.5f, 5}, {20, 3, 1});
  CharacterMotor* m = Walker();
  m->SetMove({0, 0, 1}, false);
  Seconds(0.5);
  // Through the wall, the way a script's place does it: the wall on the way does not stop it.
  m->transform().SetPosition({0, 0, 10});
  // Three steps with the move still held, so the walker goes on a little from z = 10; the
  // tolerance of 0.2 below allows for it.
  Seconds(0.05);
  m->Stop();
  Seconds(1);
  EXPECT_NEAR(Feet(m).z, 10, 0.2f);
  EXPECT_NEAR(Feet(m).y, 0, 1e-3f);
  EXPECT_TRUE(m->Grounded);

  // Put in the air it falls afresh (no speed kept from before) and stays on the floor.
  m->Teleport({3, 6, 10});
  // Read before any step runs, so Teleport itself must clear the velocity.
  EXPECT_EQ(m->Velocity, Vec3{});
  Seconds(2);
  EXPECT_NEAR(Feet(m).y, 0, 1e-3f);
  EXPECT_NEAR(Feet(m).x, 3, 1e-3f);

  m->Teleport({NAN, 0, 0});  // refused: it stays where it stands
  Seconds(0.5);
  EXPECT_NEAR(Feet(m).x, 3, 1e-3f);
  EXPECT_TRUE(m->Grounded);
}

struct AimCase {
  Vec3 target;
  float yaw, pitch;
};

class Aim : public Character, public ::testing::WithParamInterface<AimCase> {};

TEST_P(Aim, AimAtTurnsYawAndClampedPitch) {
  const AimCase c = GetParam();
  GameObject* o = e.CreateObject("Looker");
  GameObject* view = e.CreateObject("View", o);
  view->transform().SetLocalPosition({0, 1.6f, 0});
  auto* look = o->AddComponent<FirstPersonLook>();
  look->PitchMin = -60;
  look->AimAt(c.target);
  EXPECT_NEAR(look->Yaw, c.yaw, 0.05f);
  EXPECT_NEAR(look->Pitch, c.pitch, 0.05f);
  EXPECT_NEAR(o->transform().eulerAngles().y, std::fmod(c.yaw + 360, 360.0f), 0.05f);
  // A clamped pitch cannot point at its target, so the direction is compared only for cases inside
  // the limit.
  if (std::fabs(c.pitch) < 59) {
    Vec3 to = (c.target - look->EyePosition()).normalized();
    EXPECT_GT(hx::Dot(view->transform().forward(), to), 0.9999f);  // the camera looks at it
  }
}

// The view sits at height 1.6, so a target at 11.6 and 10 ahead is 45 degrees up, which is pitch
// -45: negative looks up. Yaw grows from +z towards +x, and -135 reads back from the transform as
// 225. The last target is 100 up and 1 ahead, about -89, and stops at PitchMin.
INSTANTIATE_TEST_SUITE_P(Points, Aim,
                         ::testing::Values(AimCase{{0, 1.6f, 10}, 0, 0}, AimCase{{10, 1.6f, 0}, 90, 0},
                                           AimCase{{-10, 1.6f, -10}, -135, 0}, AimCase{{0, 11.6f, 10}, 0, -45},
                                           AimCase{{0, -8.4f, 10}, 0, 45},
                                           AimCase{{0, 101.6f, 1}, 0, -60}));  // straight up: clamped

TEST_F(Character, LookDeltaClampsPitchAndIgnoresNonsense) {
  GameObject* o = e.CreateObject("Looker");
  auto* look = o->AddComponent<FirstPersonLook>();
  look->Turn({30, 500});
  EXPECT_FLOAT_EQ(look->Yaw, 30);
  // A positive vertical turn looks up, so it lowers the pitch and ends at the minimum.
  EXPECT_FLOAT_EQ(look->Pitch, look->PitchMin);
  look->Turn({NAN, 1});
  EXPECT_FLOAT_EQ(look->Yaw, 30);
  look->Turn({200, -1000});
  // Yaw wraps into a half turn either way: 30 + 200 = 230, which is -130.
  EXPECT_FLOAT_EQ(look->Yaw, -130);
  EXPECT_FLOAT_EQ(look->Pitch, look->PitchMax);
}

}  // namespace
