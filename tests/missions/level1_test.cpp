// The first mission as built for the game, with real physics: turrets fight back, missiles clear
// blocks and pay for themselves.
#include <gtest/gtest.h>

#include "flight/ammo_used_cost.hpp"
#include "flight/damage_manager.hpp"
#include "flight/fire_controller_asm.hpp"
#include "flight/heli_activation.hpp"
#include "flight/heli_controller.hpp"
#include "flight/turretfire.hpp"
#include "missions/pause.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/kits/flight_combat/weapons.hpp"
#include "platform/services/services.hpp"
#include "progress/keys.hpp"
#include "scenes/build_list.hpp"
#include "scenes/heli_missions.hpp"

using hx::GameObject;
using hx::Vec3;

namespace {

constexpr double kDt = 1.0 / 60.0;

class Level1 : public ::testing::Test {
 protected:
  // Each test gets its own engine and a freshly built level. The platform is set before the load,
  // and one frame runs so that objects have started before a test touches them.
  void SetUp() override {
    heliops::RegisterHeliMissions(e);
    e.services().platform = hx::Platform::Android;  // the phone: the cockpit offers calibration
    e.LoadFirstScene(*e.SceneIndex("level1"));
    e.Step(kDt);
    heli = hx::Find("Appache");
    ASSERT_NE(heli, nullptr);
  }
  void Seconds(double s) {
    // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number does not
    // lose one: 1.5 seconds gives 90 steps.
    for (int i = 0; i < static_cast<int>(s / kDt + 0.5); ++i) e.Step(kDt);
  }
  int Count(const std::string& name) {
    int n = 0;
    e.ForEachObject([&](GameObject& o) { n += o.name == name && !o.destroyed(); });
    return n;
  }
  // Holds the helicopter still, looking at a point: its flight controller is switched off.
  void Hover(Vec3 at, Vec3 lookAt) {
    heli->GetComponent<heliops::HeliController>()->setEnabled(false);
    heli->transform().SetPosition(at);
    heli->transform().SetRotation(hx::Quat::LookRotation(lookAt - at));
  }
  hx::Engine e;
  GameObject* heli = nullptr;
};

}  // namespace

TEST_F(Level1, HoldsEveryPieceOfTheMission) {
  for (const char* name : {"Plane", "CurrentHeliActivation", "turretsmisile", "turretsrocket", "Mi24", "minijeep",
                           "APC", "AntiAircraftGun", "Tents", "OilTank", "VEHICLE_SUV", "WoodenWatchTower1",
                           "MainCamera", "TopBar", "Canvas/TopBar/Targetcounter"})
    EXPECT_NE(hx::Find(name), nullptr) << name;
  EXPECT_EQ(hx::FindWithTag("Player"), heli);
  // Six of these eight stand in the camp, so the tests that clear it leave at most two.
  EXPECT_EQ(hx::FindGameObjectsWithTag("cub").size(), 8u);
  for (const char* prefab : {"missile", "Bullet", "TurretMissile", "Rocket", "Explosion"})
    EXPECT_TRUE(e.HasPrefab(prefab));
}

TEST_F(Level1, TurretsTrackAndShootTheHelicopterDown) {
  auto* damage = heli->GetComponent<heliops::DamageManager>();
  const int hp = damage->HP;
  GameObject* turret = hx::Find("turretsrocket");
  Vec3 t = turret->transform().position();
  Hover(t + Vec3{0, 30, 90}, t);
  Seconds(6.0);
  // A dot product of unit vectors above 0.95 means the turret points within about 18 degrees of
  // the helicopter.
  EXPECT_GT(hx::Dot(turret->transform().forward(), (heli->transform().position() - t).normalized()), 0.95f);
  EXPECT_TRUE(turret->GetComponent<heliops::Turretfire>()->fire);
  EXPECT_LT(damage->HP, hp);
  // The raw pointer cannot tell that its object has gone; the Ref turns false once it has.
  hx::Ref<GameObject> ref = heli;
  // Takes exactly the points that are left, so the kill does not depend on how many shots landed.
  // The helicopter must have lived through the six seconds for damage to be usable here.
  damage->ApplyDamage(damage->HP, nullptr);
  Seconds(0.1);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(heliops::Pause::Gameover);
}

TEST_F(Level1, MissileOnTheGroundClearsTheBlocksAroundTheImpact) {
  hx::PlayerPrefs::SetInt(heliops::keys::kCash, 0);
  std::size_t before = hx::FindGameObjectsWithTag("cub").size();
  Vec3 aim{3, 0, 203};  // on the ground between the six blocks of the camp
  Hover({3, 40, 130}, aim);
  auto* launcher = heli->GetComponentInChildren<hx::kits::WeaponLauncher>();
  // Point the muzzle at the ground between the blocks (no lock: nothing damageable there).
  launcher->transform().SetRotation(hx::Quat::LookRotation(aim - launcher->transform().position()));
  ASSERT_NE(launcher->Shoot(), nullptr);
  Seconds(1.5);
  EXPECT_EQ(launcher->Ammo, 7);
  EXPECT_EQ(heli->GetComponent<heliops::AmmoUsedCost>()->AmmoUsedPrice, 50);
  EXPECT_LE(hx::FindGameObjectsWithTag("cub").size(), before - 6);
  EXPECT_EQ(Count("missile(Clone)"), 0);
}

TEST_F(Level1, HomingMissileFindsAndKillsAVehicle) {
  GameObject* jeep = hx::Find("minijeep");
  Vec3 j = jeep->transform().position();
  Hover(j + Vec3{-40, 35, -60}, j);
  auto* launcher = heli->GetComponentInChildren<hx::kits::WeaponLauncher>();
  hx::Ref<GameObject> jeepRef = jeep;
  int cash = hx::PlayerPrefs::GetInt(heliops::keys::kCash, 0);
  // Up to four missiles, each given 90 frames to arrive; the loop ends early once the jeep is
  // gone.
  for (int i = 0; i < 4 && jeepRef; ++i) {
    launcher->Shoot();
    Seconds(1.5);
  }
  EXPECT_FALSE(jeepRef);
  EXPECT_GE(hx::PlayerPrefs::GetInt(heliops::keys::kCash, 0), cash + 250);
}

TEST_F(Level1, DormantGunshipWakesAndAttacks) {
  GameObject* mi24 = hx::Find("Mi24");
  Vec3 start = mi24->transform().position();
  Hover(start + Vec3{0, 0, -200}, start);
  Seconds(4.0);
  // Passes whether the activation component has removed itself after waking or is still there with
  // chk set. The null test comes first, so chk is read only when the component exists.
  EXPECT_TRUE(mi24->GetComponent<heliops::HeliActivation>() == nullptr ||
              mi24->GetComponent<heliops::HeliActivation>()->chk);
  EXPECT_GT(hx::Distance(mi24->transform().position(), start), 20.0f);
}

TEST_F(Level1, KillingTheTruckByTheCratesClearsTheCampBlocks) {
  GameObject* suv = hx::Find("VEHICLE_SUV");
  Vec3 s = suv->transform().position();
  Hover(s + Vec3{0, 45, -90}, s);
  auto* launcher = heli->GetComponentInChildren<hx::kits::WeaponLauncher>();
  std::size_t before = hx::FindGameObjectsWithTag("cub").size();
  GameObject* shot = launcher->Shoot();
  ASSERT_NE(shot, nullptr);
  // Checks the lock at launch, so that the blocks counted below follow from a shot meant for the
  // truck and not for them.
  EXPECT_EQ(shot->GetComponent<hx::kits::Projectile>()->Target.get(), suv);
  Seconds(2.0);
  EXPECT_EQ(hx::FindGameObjectsWithTag("cub").size(), before - 6);
}

// Every helicopter, the dearest included, flies the cockpit with the gun and the missile buttons.
TEST_F(Level1, EveryModelHasBothFireButtons) {
  int models = 0;
  e.ForEachObject([&](GameObject& o) {
    // ForEachObject visits inactive objects as well, so the models that are not being flown are
    // counted. A Gun belongs to a model when its direct parent carries the flight controller.
    if (o.name != "Gun" || !o.parent() || !o.parent()->GetComponent<heliops::HeliController>()) return;
    ++models;
    auto* fc = o.GetComponent<heliops::FireControllerASM>();
    // Inside a lambda a failed ASSERT returns from the lambda alone: the walk goes on to the next
    // object.
    ASSERT_NE(fc, nullptr) << o.parent()->name;
    EXPECT_NE(fc->mesileLauncher.get(), nullptr) << o.parent()->name;
  });
  EXPECT_EQ(models, 5);
}

// The cockpit's own buttons and gauges go with the top bar, under no dialog.
TEST_F(Level1, TheCockpitsButtonsAreNotLiveOverTheDialogs) {
  auto* pause = hx::Find("Plane")->GetComponent<heliops::Pause>();
  for (const char* name : {"back", "CalliberateButton", "dollars", "CashLabel", "FuelText", "HealthBar"}) {
    GameObject* o = hx::Find(name);
    ASSERT_NE(o, nullptr) << name;
    EXPECT_EQ(o->parent(), pause->TopBar.get()) << name;
  }
  pause->pause();
  e.Step(kDt);
  // hx::Find passes over inactive objects, so null here means the buttons went with the hidden
  // bar.
  for (const char* name : {"back", "CalliberateButton", "dollars", "FuelText"})
    EXPECT_EQ(hx::Find(name), nullptr) << name;
}
