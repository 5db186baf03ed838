// A small sortie: the player's jet with its controller, manager, death hook, armour, gun and
// missile launcher, a cockpit camera and a chase camera on a switcher, the score keeper and the
// HUD, and one enemy. Registered as "Sortie1" (14) beside an empty "Mainmenu" (22).
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "arcade/enemy_dead.hpp"
#include "arcade/game_manager.hpp"
#include "arcade/game_ui.hpp"
#include "arcade/player_controller.hpp"
#include "arcade/player_dead.hpp"
#include "arcade/player_manager.hpp"
#include "flight/damage_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/render.hpp"
#include "platform/input/input.hpp"
#include "platform/kits/flight_combat/aircraft.hpp"
#include "platform/kits/flight_combat/hud.hpp"
#include "platform/kits/flight_combat/weapons.hpp"
#include "platform/ui/gui.hpp"

namespace arcade_test {

// The fixture's helpers step by this much, so frames convert to time: Frames(30) is half a second.
constexpr double kDt = 1.0 / 60.0;

// Read while the scene is being built, so a test sets it before Start(); a later change shows only
// at the next load.
struct Layout {
  bool manager = true;
  bool player = true;
};
// Global because the builder is a plain function that receives nothing but the SceneBuild. It
// outlives a test, so SetUp puts the defaults back.
inline Layout gLayout;

inline void BuildSortieFixture(hx::SceneBuild& b) {
  hx::Engine& e = b.engine;
  e.RegisterPrefab("Shot", [](hx::Engine& en) { return en.CreateObject("Shot"); });
  if (gLayout.manager) e.CreateObject("GameManager")->AddComponent<heliops::GameManager>();
  hx::GameObject* ui = e.CreateObject("GameUI");
  ui->AddComponent<heliops::GameUI>()->Logo = hx::MakeTexture("Logo");
  hx::GameObject* chase = e.CreateObject("ChaseCamera");
  chase->tag = "MainCamera";
  chase->AddComponent<hx::Camera>();
  auto* switcher = e.CreateObject("CameraSwitcher")->AddComponent<hx::kits::CameraSwitcher>();
  // The switcher starts with the chase camera alone, so that a test can watch the cockpit camera
  // being added during play.
  switcher->Cameras = {chase->ref()};
  switcher->Key = "C";

  if (gLayout.player) {
    hx::GameObject* jet = e.CreateObject("Player");
    jet->tag = "Player";
    jet->transform().SetPosition({0, 100, 0});
    jet->AddComponent<hx::kits::FlightSystem>();
    jet->AddComponent<heliops::PlayerController>();
    jet->AddComponent<heliops::PlayerDead>();
    jet->AddComponent<heliops::DamageManager>()->HP = 1000;
    hx::GameObject* cockpit = e.CreateObject("CockpitCamera", jet);
    cockpit->tag = "MainCamera";
    cockpit->AddComponent<hx::Camera>();
    jet->AddComponent<hx::kits::Indicator>()->CockpitCamera = cockpit->ref();
    jet->AddComponent<heliops::PlayerManager>();
    // Created before the rockets, which makes the gun weapon 0 and the rockets weapon 1.
    auto* gun = e.CreateObject("Gun", jet)->AddComponent<hx::kits::WeaponLauncher>();
    gun->Missile = "Shot";
    gun->InfinityAmmo = true;
    gun->FireRate = 0.1f;
    gun->Icon = hx::MakeSprite("GunIcon");
    auto* rockets = e.CreateObject("Rockets", jet)->AddComponent<hx::kits::WeaponLauncher>();
    rockets->Missile = "Shot";
    rockets->Ammo = 4;
    rockets->ReloadTime = 4;
    rockets->Icon = hx::MakeSprite("MissileIcon");
    jet->AddComponent<hx::kits::WeaponController>();
  }
  hx::GameObject* enemy = e.CreateObject("Enemy");
  enemy->tag = "Enemy";
  enemy->transform().SetPosition({0, 100, 300});
  enemy->AddComponent<heliops::DamageManager>()->HP = 100;
  enemy->AddComponent<heliops::EnemyDead>();
  // Carries no tag and no scripts: a killer that exists but is not the player.
  e.CreateObject("Bystander");
}

class Arcade : public ::testing::Test {
 protected:
  void SetUp() override {
    gLayout = {};
    e.AddScene(14, "Sortie1", BuildSortieFixture);
    e.AddScene(22, "Mainmenu", [](hx::SceneBuild& b) { b.engine.CreateObject("ArcadeMenu"); });
  }
  // May be called again within one test for a fresh scene; object pointers taken before that are
  // then stale.
  void Start() {
    e.LoadFirstScene(14);
    e.Step(kDt);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.Step(kDt);
  }
  // Rounds to the nearest frame: 1.1 s comes to 66 even if the division gives 65.999, which a bare
  // cast would cut to 65.
  void Seconds(double s) { Frames(static_cast<int>(s / kDt + 0.5)); }
  void Back() {
    e.inputFeed().keyTaps.push_back("Escape");
    e.Step(kDt);
  }
  void Key(const char* k) {
    e.inputFeed().keyTaps.push_back(k);
    e.Step(kDt);
  }
  // The press is queued by caption and taken in the step that follows, so its effect can be
  // checked on return.
  void Press(const char* caption) {
    e.gui().presses.push_back(caption);
    e.Step(kDt);
  }
  template <class T>
  T* Get(const char* path) {
    hx::GameObject* o = hx::Find(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
  heliops::GameUI* Ui() { return Get<heliops::GameUI>("GameUI"); }
  heliops::GameManager* Manager() { return Get<heliops::GameManager>("GameManager"); }
  // Matches the whole text. The pointer leads into the engine's draw list, so use it before the
  // next step draws again.
  const hx::GuiItem* Drawn(const std::string& text) {
    for (const hx::GuiItem& it : e.gui().drawList)
      if (it.text == text) return &it;
    return nullptr;
  }
  // Finds by exact place, for texts and icons that change while their rectangle stays; null means
  // nothing was drawn there.
  const hx::GuiItem* DrawnAt(hx::Rect r) {
    for (const hx::GuiItem& it : e.gui().drawList)
      if (it.rect == r) return &it;
    return nullptr;
  }
  hx::Engine e;
};

}  // namespace arcade_test
