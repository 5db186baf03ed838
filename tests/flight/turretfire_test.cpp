/*
 * Sets a turret against a helicopter and counts logged shots while range, delay, facing and
 * obstacles change. Build creates both, configures the turret and runs one frame, so a turret
 * without delay may fire before the test goes on. A sight ray sets the fire flag from the first
 * thing it hits and leaves the flag alone when it hits nothing. The shot log is shared, so tests
 * clear it to count only what follows a change.
 */
#include "flight/turretfire.hpp"

#include "flight_fixture.hpp"

using namespace flight_test;
using heliops::Turretfire;
using hx::GameObject;
using hx::Vec3;

namespace {

class Turret : public MissionPieces {
 protected:
  // A turret at the origin facing +z, a helicopter `distance` ahead.
  void Build(float distance, int range = 100, float delay = 2, bool faceAway = false) {
    heli = e.CreateObject("Appache");
    heli->tag = "Player";
    heli->transform().SetPosition({0, 0, distance});
    heli->AddComponent<hx::Collider>()->shapes = {hx::Collider::Box({4, 4, 4})};
    turret = e.CreateObject("turretsrocket");
    turret->AddComponent<hx::Collider>()->shapes = {hx::Collider::Box({2, 2, 2})};
    if (faceAway) turret->transform().SetEulerAngles({0, 180, 0});
    // The barrel is a child of the turret, so it turns along with it.
    GameObject* barrel = e.CreateObject("Launcher", turret);
    barrel->transform().SetLocalPosition({0, 0, 2});
    tf = turret->AddComponent<Turretfire>();
    tf->Range = range;
    tf->delay = delay;
    tf->weapon = Gun(barrel);
    e.Step(kDt);  // first frame
  }
  int Shots() const { return static_cast<int>(ShotLog::Times().size()); }
  GameObject* heli = nullptr;
  GameObject* turret = nullptr;
  Turretfire* tf = nullptr;
};

}  // namespace

TEST_F(Turret, FiresOnlyInsideItsRange) {
  // This is just inside the range of 100, and with a delay of 2 s only one shot fits into the
  // wait.
  Build(99.9f);
  Seconds(2.2);
  EXPECT_EQ(Shots(), 1);
  ShotLog::Times().clear();
  heli->transform().SetPosition({0, 0, 100});  // exactly at range
  Seconds(4.0);
  EXPECT_EQ(Shots(), 0);
}

TEST_F(Turret, DelayGatesTheFirstShotAndEveryNext) {
  const double start = hx::Time::time();
  Build(50, 100, 2);
  Seconds(7.0);
  // Shots fall shortly after 2, 4 and 6 s; a fourth would need about 8 s.
  ASSERT_EQ(Shots(), 3);
  EXPECT_GE(ShotLog::Times()[0] - start, 2.0);
  for (std::size_t i = 1; i < ShotLog::Times().size(); ++i)
    EXPECT_GE(ShotLog::Times()[i] - ShotLog::Times()[i - 1], 2.0 - 1e-6);
}

TEST_F(Turret, TurnsGraduallyAndFiresOnlyOnceTheBarrelBearsOnTheTarget) {
  Build(50, 100, 0, true);
  e.Step(kDt);
  EXPECT_EQ(Shots(), 0);  // facing away: not within the barrel's cone yet
  // A dot product below 0.9 means the turret is still more than about 25 degrees off, and above
  // 0.99 it is within about 8 degrees. The delay is zero, so only the bearing holds the shots
  // back.
  EXPECT_LT(hx::Dot(turret->transform().forward(), Vec3{0, 0, 1}), 0.9f);
  Seconds(3.0);
  EXPECT_GT(hx::Dot(turret->transform().forward(), Vec3{0, 0, 1}), 0.99f);
  EXPECT_GT(Shots(), 0);
}

TEST_F(Turret, LineOfSightIsRememberedUntilARayHitsSomethingElse) {
  Build(50, 100, 0);
  GameObject* wall = e.CreateObject("Building");
  // Halfway along the line of sight, so the ray meets the wall before the helicopter.
  wall->transform().SetPosition({0, 0, 25});
  wall->AddComponent<hx::Collider>()->shapes = {hx::Collider::Box({10, 10, 1})};
  Seconds(0.1);
  EXPECT_FALSE(tf->fire);
  ShotLog::Times().clear();
  // The building goes and the helicopter has no collider: the ray hits nothing, the last result holds.
  hx::Destroy(wall);
  heli->GetComponent<hx::Collider>()->setEnabled(false);
  Seconds(1.0);
  EXPECT_FALSE(tf->fire);
  EXPECT_EQ(Shots(), 0);
  heli->GetComponent<hx::Collider>()->setEnabled(true);
  Seconds(0.1);
  EXPECT_TRUE(tf->fire);
  EXPECT_GT(Shots(), 0);
}

TEST_F(Turret, TheFirstThingTheSightMeetsDecidesEvenAShotInFlight) {
  Build(50, 100, 0);
  Seconds(0.1);
  ASSERT_TRUE(tf->fire);
  GameObject* shot = e.CreateObject("Rocket");
  shot->transform().SetPosition({0, 0, 20});
  shot->AddComponent<hx::Collider>()->shapes = {hx::Collider::Sphere(0.5f)};
  // A speed of zero keeps the rocket hanging in the line of sight for the whole wait.
  shot->AddComponent<hx::kits::Projectile>()->Speed = 0;
  Seconds(0.2);
  EXPECT_FALSE(tf->fire);
}

// Physics steps of 0.02 s: a delay of 2 s is 100 of them, each gap exactly that.
TEST_F(Turret, ShotsAreExactlyTheDelayApart) {
  Build(50, 100, 0.4f);
  Seconds(3.0);
  const auto& times = ShotLog::Times();
  // There is room for about seven shots in 3 s; five already give four gaps to compare.
  ASSERT_GE(times.size(), 5u);
  for (std::size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.4, 1e-6) << i;
}

TEST_F(Turret, WithoutTargetOrLauncherItDoesNothing) {
  Build(50, 100, 0);
  tf->weapon = nullptr;
  ShotLog::Times().clear();
  Seconds(1.0);
  EXPECT_EQ(Shots(), 0);
  hx::Destroy(heli);
  e.Step(kDt);
  // Read only after the frame that removes the helicopter, so that any last turn towards it is
  // already included.
  hx::Quat before = turret->transform().rotation();
  Seconds(0.5);
  EXPECT_EQ(turret->transform().rotation(), before);
}
