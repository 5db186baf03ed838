/*
 * Checks launchers, blast damage and projectiles by firing in a bare scene and counting shots,
 * ammunition and damage taken. A launcher makes its missile from the prefab it names, and its
 * interval and reload run on engine time, so tests step an exact number of frames between shots.
 * Target components stand in for damageable objects and record each hit. The sound switch is
 * static and shared by every launcher, so the fixture clears it around each test.
 */
#include "platform/kits/flight_combat/weapons.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/audio.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/physics_bridge.hpp"
#include "platform/kits/damageable.hpp"

using hx::GameObject;
using hx::Vec3;
using hx::kits::Projectile;
using hx::kits::WeaponLauncher;

namespace {
constexpr double kDt = 1.0 / 60.0;

// Records what it is dealt.
struct Target : hx::Component, hx::kits::Damageable {
  HX_COMPONENT(Target)
 public:
  int taken = 0, hits = 0;
  hx::Ref<GameObject> lastKiller;
  // Total and count are kept apart, so one full hit can be told from several smaller ones.
  void ApplyDamage(int damage, GameObject* killer) override {
    taken += damage;
    ++hits;
    lastKiller = killer;
  }
};

class FlightWeapons : public ::testing::Test {
 protected:
  void SetUp() override {
    e.AddScene(0, "s", [](hx::SceneBuild&) {});
    e.RegisterPrefab("shot", [](hx::Engine& en) {
      GameObject* o = en.CreateObject("shot");
      auto* p = o->AddComponent<Projectile>();
      // Shots stay where they are made, so none flies off or hits something before it is counted.
      p->Speed = 0;
      return o;
    });
    e.LoadFirstScene(0);
    e.Step(kDt);
    WeaponLauncher::maySound = nullptr;
  }
  // A test may install a lambda that refers to its own locals, which must not be called once that
  // test has ended.
  void TearDown() override { WeaponLauncher::maySound = nullptr; }
  WeaponLauncher* MakeLauncher(int ammo, float rate = 0.5f) {
    GameObject* o = e.CreateObject("Gun");
    auto* w = o->AddComponent<WeaponLauncher>();
    w->Missile = "shot";
    w->Ammo = ammo;
    w->FireRate = rate;
    w->ReloadTime = 1;
    w->SoundGun = hx::MakeClip("bang");
    // The frame passes before the launcher is handed out, so tests begin with one that has
    // started.
    e.Step(kDt);  // first frame
    return w;
  }
  int Shots() const {
    int n = 0;
    // An object marked destroyed can still be visited, so it is left out of the count.
    e.ForEachObject([&](GameObject& o) { n += o.name == "shot(Clone)" && !o.destroyed(); });
    return n;
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s / kDt + 0.5); ++i) e.Step(kDt);
  }
  hx::Engine e;
};
}  // namespace

TEST_F(FlightWeapons, ShootsNoFasterThanItsIntervalAndCountsAmmo) {
  WeaponLauncher* w = MakeLauncher(3, 0.5f);
  EXPECT_NE(w->Shoot(), nullptr);
  EXPECT_EQ(w->Shoot(), nullptr);  // within the interval
  Seconds(0.5);
  EXPECT_NE(w->Shoot(), nullptr);
  // Two shots from three rounds: the refused one cost nothing.
  EXPECT_EQ(w->Ammo, 1);
  EXPECT_EQ(Shots(), 2);
}

// A launcher asked every frame fires on the frame its interval names, and is ready again on the
// frame its reload time names.
TEST_F(FlightWeapons, IntervalAndReloadLandOnTheirFrames) {
  WeaponLauncher* w = MakeLauncher(3, 0.4f);
  std::vector<int> fired;
  for (int frame = 0; frame <= 60; ++frame) {
    if (w->Shoot()) fired.push_back(frame);
    e.Step(kDt);
  }
  // 0.4 s is 24 frames, so shots fall on 0, 24 and 48, and the next would be 72. Rounding in the
  // summed frame times must not push one a frame late.
  EXPECT_EQ(fired, (std::vector<int>{0, 24, 48}));
  w = MakeLauncher(0, 0);
  w->AmmoMax = 2;
  EXPECT_EQ(w->Shoot(), nullptr);  // starts the reload, 1 s
  // The reload of 1 s is 60 frames: still running after 59, done after one more.
  for (int i = 0; i < 59; ++i) e.Step(kDt);
  EXPECT_TRUE(w->Reloading);
  e.Step(kDt);
  EXPECT_FALSE(w->Reloading);
}

TEST_F(FlightWeapons, EmptyLauncherReloadsInsteadOfFiring) {
  WeaponLauncher* w = MakeLauncher(1, 0);
  w->AmmoMax = 4;
  ASSERT_NE(w->Shoot(), nullptr);
  EXPECT_EQ(w->Shoot(), nullptr);  // no ammunition: starts the reload, fires nothing
  EXPECT_TRUE(w->Reloading);
  EXPECT_EQ(Shots(), 1);
  Seconds(0.5);
  EXPECT_NEAR(w->ReloadingProcess, 0.5f, 0.03f);
  EXPECT_EQ(w->Shoot(), nullptr);
  // Together with the first half second this makes 1.05 s, just past the reload time of 1 s.
  Seconds(0.55);
  EXPECT_FALSE(w->Reloading);
  // The reload fills up to AmmoMax, not to the count the launcher started with.
  EXPECT_EQ(w->Ammo, 4);
  EXPECT_NE(w->Shoot(), nullptr);
}

TEST_F(FlightWeapons, InfiniteAmmoNeverRunsOutAndSoundFollowsTheGamesSwitch) {
  WeaponLauncher* w = MakeLauncher(0, 0);
  w->InfinityAmmo = true;
  bool soundOn = false;
  // The switch is asked at each shot, so changing the variable takes effect without setting it
  // again.
  WeaponLauncher::maySound = [&] { return soundOn; };
  EXPECT_NE(w->Shoot(), nullptr);
  EXPECT_TRUE(e.audio().played.empty());
  soundOn = true;
  EXPECT_NE(w->Shoot(), nullptr);
  EXPECT_EQ(e.audio().played, std::vector<std::string>{"bang"});
  // Endless ammunition skips the count, which stays at 0 and does not go negative.
  EXPECT_EQ(w->Ammo, 0);
}

TEST_F(FlightWeapons, MissingTemplateFiresNothingAndKeepsAmmo) {
  WeaponLauncher* w = MakeLauncher(2, 0);
  // No prefab has this name; the round must be spent only once a missile exists.
  w->Missile = "nothing";
  EXPECT_EQ(w->Shoot(), nullptr);
  EXPECT_EQ(w->Ammo, 2);
}

TEST(FlightDamage, BlastFallsOffLinearlyToTheRim) {
  struct Case {
    float distance;
    // Damage is 100 * (1 - distance / 20), cut to a whole number: 5 away gives 75, and 19.9 gives
    // 0.5, which becomes 0.
    int expected;
  } cases[] = {{0, 100}, {5, 75}, {10, 50}, {19.9f, 0}, {20, 0}, {25, 0}};
  for (const Case& c : cases) EXPECT_EQ(hx::kits::BlastDamage(100, c.distance, 20), c.expected) << c.distance;
  // A radius of zero deals nothing even at the centre, where the falloff would divide zero by
  // zero.
  EXPECT_EQ(hx::kits::BlastDamage(100, 0, 0), 0);
}

TEST_F(FlightWeapons, ImpactHitsNearestDamageableAncestorAndSparesTheShooter) {
  GameObject* tank = e.CreateObject("Tank");
  auto* tankT = tank->AddComponent<Target>();
  GameObject* turret = e.CreateObject("Turret", tank);  // struck part without its own damage
  GameObject* near = e.CreateObject("Near");
  near->transform().SetPosition({5, 0, 0});
  auto* nearT = near->AddComponent<Target>();
  GameObject* far = e.CreateObject("Far");
  far->transform().SetPosition({50, 0, 0});
  auto* farT = far->AddComponent<Target>();
  GameObject* shooter = e.CreateObject("Shooter");
  shooter->transform().SetPosition({2, 0, 0});
  auto* shooterT = shooter->AddComponent<Target>();

  // The blast radius is 10, so Near at 5 takes 80 * (1 - 5 / 10) = 40. The tank is also at the
  // centre of the blast and must not be hit again by it. The shooter at 2 would take 64 if not
  // spared.
  hx::kits::DeliverImpact(turret, {0, 0, 0}, 80, 10, shooter);
  EXPECT_EQ(tankT->taken, 80);  // direct hit, full damage, once
  EXPECT_EQ(tankT->hits, 1);
  EXPECT_EQ(tankT->lastKiller.get(), shooter);
  EXPECT_EQ(nearT->taken, 40);  // half way to the rim
  EXPECT_EQ(farT->taken, 0);
  EXPECT_EQ(shooterT->taken, 0);
}

TEST_F(FlightWeapons, FastProjectileStopsAtAThinWallAndDeliversItsDamage) {
  GameObject* wall = e.CreateObject("Wall");
  wall->transform().SetPosition({0, 0, 30});
  wall->AddComponent<hx::Collider>()->shapes = {hx::Collider::Box({10, 10, 0.2f})};
  auto* wallT = wall->AddComponent<Target>();

  // Built as a template would be: the body is made when the object comes to life, with all its parts.
  GameObject* p = e.CreateObject("Rocket");
  p->SetActive(false);
  auto* rb = p->AddComponent<hx::Rigidbody>();
  rb->isKinematic = true;
  rb->useGravity = false;
  p->AddComponent<hx::Collider>()->shapes = {hx::Collider::Sphere(0.2f)};
  auto* pr = p->AddComponent<Projectile>();
  pr->Speed = 600;  // 12 units per physics step, 60 times the wall's thickness
  pr->Damage = 30;
  p->SetActive(true);
  // The reference reads empty once the rocket is destroyed, where a plain pointer would dangle.
  hx::Ref<GameObject> ref = p;
  // At 600 units a second the wall 30 away is reached in about 0.05 s, so this leaves ample time.
  Seconds(0.3);
  EXPECT_EQ(wallT->taken, 30);
  EXPECT_FALSE(ref);  // gone on its hit
}

TEST_F(FlightWeapons, SeekerTurnsTowardsItsLockAndDropsItWhenOvershot) {
  GameObject* target = e.CreateObject("Target");
  target->transform().SetPosition({40, 0, 100});
  GameObject* p = e.CreateObject("Seeker");
  auto* pr = p->AddComponent<Projectile>();
  pr->Speed = 50;
  pr->Seeker = true;
  pr->TurnSpeed = 90;
  pr->Target = target;
  // The target starts about 22 degrees off the nose, well within a second of turning at 90 degrees
  // a second.
  Seconds(1.0);
  Vec3 to = (target->transform().position() - p->transform().position()).normalized();
  EXPECT_GT(hx::Dot(p->transform().forward(), to), 0.99f);
  // Moved straight behind the nose, the target can no longer be followed, and the seeker should
  // let go, not circle back.
  target->transform().SetPosition(p->transform().position() - p->transform().forward() * 20);  // behind it now
  Seconds(0.1);
  EXPECT_FALSE(pr->Target);
}

TEST_F(FlightWeapons, LauncherLocksOntoTaggedObjectsInsideItsCone) {
  WeaponLauncher* w = MakeLauncher(5, 0);
  w->LockTags = {"Player"};
  w->LockAngle = 20;
  GameObject* ahead = e.CreateObject("Ahead");
  ahead->tag = "Player";
  ahead->transform().SetPosition({10, 0, 100});
  GameObject* aside = e.CreateObject("Aside");
  aside->tag = "Player";
  aside->transform().SetPosition({100, 0, 10});
  // Ahead lies about 6 degrees off the nose, inside the 20 allowed; Aside lies about 84 degrees
  // off.
  EXPECT_EQ(w->FindLock(), ahead);
  ahead->SetActive(false);
  EXPECT_EQ(w->FindLock(), nullptr);
}
