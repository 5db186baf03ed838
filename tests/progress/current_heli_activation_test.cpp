/*
 * Checks which of five helicopter models becomes active at mission start, and which stored stats
 * it takes over. Load registers a scene, lets the test write PlayerPrefs, loads the scene and runs
 * one frame. The prefs must be written before the load, because the loadout has been applied by
 * the end of that frame. The tests then look at the models, their components and the HP that
 * FirstFrame saw.
 */
#include "flight/current_heli_activation.hpp"

#include <gtest/gtest.h>

#include "flight/damage_manager.hpp"
#include "flight/heli_controller.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/kits/flight_combat/weapons.hpp"
#include "progress/keys.hpp"

using hx::GameObject;
using hx::PlayerPrefs;
using namespace heliops;

namespace {

// Sees what the loadout put in place when the scene's first frames run.
struct FirstFrame : hx::Component {
  HX_COMPONENT(FirstFrame)
 public:
  // Static, so a test reads it without finding the component; Load sets it back to -1, so that a
  // value left by an earlier test can't pass for a new one.
  static inline int hp = -1;
  void Start() override {
    if (auto* d = gameObject().GetComponent<DamageManager>()) hp = d->HP;
  }
};

// In the order of the stored number, which starts at 1: kHeliNum 4 means index 3, Havoc.
const char* const kNames[] = {"Appache", "Tiger", "Cobra", "Havoc", "Mi17"};

// A mission with five inactive models: speed 62.9, 350 HP, missiles 8 on the first of two launchers.
class Loadout : public ::testing::Test {
 protected:
  void Load(std::function<void()> storeSetup = {}) {
    e.AddScene(0, "mission", [](hx::SceneBuild& b) {
      std::vector<GameObject*> models;
      for (const char* n : kNames) {
        GameObject* o = b.engine.CreateObject(n);
        o->tag = "Player";
        o->AddComponent<HeliController>()->speedmax = 62.9f;
        o->AddComponent<DamageManager>();
        o->AddComponent<FirstFrame>();
        GameObject* pods = b.engine.CreateObject("Pods", o);
        pods->AddComponent<hx::kits::WeaponLauncher>()->Ammo = 8;
        b.engine.CreateObject("Gun", o)->AddComponent<hx::kits::WeaponLauncher>()->Ammo = 100;
        // Each model starts switched off, so one found active later was chosen by the loadout.
        o->SetActive(false);
        models.push_back(o);
      }
      auto* c = b.engine.CreateObject("CurrentHeliActivation")->AddComponent<CurrentHeliActivation>();
      c->Appache = models[0];
      c->Tiger = models[1];
      c->Cobra = models[2];
      c->Havoc = models[3];
      c->Mi17 = models[4];
    });
    if (storeSetup) storeSetup();
    FirstFrame::hp = -1;
    e.LoadFirstScene(0);
    e.Step(1.0 / 60);
  }
  GameObject* Model(int i) {
    GameObject* found = nullptr;
    // Goes over the engine's objects by name, because the tests also ask for models that are
    // inactive. The parent test keeps out child objects.
    e.ForEachObject([&](GameObject& o) {
      if (o.name == kNames[i] && !o.parent()) found = &o;
    });
    return found;
  }
  int ActiveCount() {
    int n = 0;
    for (int i = 0; i < 5; ++i) n += Model(i)->activeSelf();
    return n;
  }
  hx::Engine e;
};

}  // namespace

TEST_F(Loadout, FreshInstallFliesTheSceneValuesWithTheSpeedTruncated) {
  Load();
  GameObject* heli = Model(0);
  EXPECT_TRUE(heli->activeSelf());
  EXPECT_EQ(ActiveCount(), 1);
  // Nothing is stored, yet 62.9 loses its fraction: the scene's own speed comes back as a whole
  // number.
  EXPECT_FLOAT_EQ(heli->GetComponent<HeliController>()->speedmax, 62.0f);
  EXPECT_EQ(heli->GetComponent<DamageManager>()->HP, 350);
  EXPECT_EQ(heli->transform().Find("Pods")->gameObject().GetComponent<hx::kits::WeaponLauncher>()->Ammo, 8);
}

TEST_F(Loadout, StoredStatsOfTheChosenModelOnlyAndTheFirstLauncherOnly) {
  Load([&] {
    PlayerPrefs::SetInt(keys::kHeliNum, 4);
    PlayerPrefs::SetInt(keys::kHavocTopSpeed, 93);  // second speed level
    PlayerPrefs::SetInt(keys::kHavocHP, 1150);
    PlayerPrefs::SetInt(keys::kHavocMissleCapacity, 22);
    PlayerPrefs::SetInt(keys::kAppcheHP, 800);  // another model's key changes nothing here
  });
  GameObject* heli = Model(3);
  ASSERT_TRUE(heli->activeSelf());
  EXPECT_EQ(ActiveCount(), 1);
  EXPECT_FLOAT_EQ(heli->GetComponent<HeliController>()->speedmax, 93.0f);
  EXPECT_EQ(heli->GetComponent<DamageManager>()->HP, 1150);
  EXPECT_EQ(FirstFrame::hp, 1150);  // in place before the first frame
  EXPECT_EQ(heli->transform().Find("Pods")->gameObject().GetComponent<hx::kits::WeaponLauncher>()->Ammo, 22);
  EXPECT_EQ(heli->transform().Find("Gun")->gameObject().GetComponent<hx::kits::WeaponLauncher>()->Ammo, 100);
}

TEST_F(Loadout, ApacheHitPointsComeFromTheStatPrefixNotTheLevelPrefix) {
  Load([&] { PlayerPrefs::SetInt("AppacheHP", 999); });
  // The 999 under this key isn't taken as the model's hit points, so the scene's 350 stays.
  EXPECT_EQ(Model(0)->GetComponent<DamageManager>()->HP, 350);
}

class LoadoutNumber : public Loadout, public ::testing::WithParamInterface<int> {};

TEST_P(LoadoutNumber, OutsideOneToFiveActivatesNothing) {
  Load([&] { PlayerPrefs::SetInt(keys::kHeliNum, GetParam()); });
  EXPECT_EQ(ActiveCount(), 0);
}
// 0 and 6 lie just outside the range at either end; -1 covers negative numbers.
INSTANTIATE_TEST_SUITE_P(Numbers, LoadoutNumber, ::testing::Values(0, 6, -1));
