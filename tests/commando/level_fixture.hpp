// A commando level reduced to what the referee touches: "gamecontroler" with its panels, texts
// and buttons, an advertising object that logs every request, and stand-ins for the campaign's
// mission controller and vehicle switcher. Registered as the menu (0), the battle (1) and the
// missions scene (3).
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "ads/adsfather.hpp"
#include "commando/battle_controler.hpp"
#include "commando/gamecontroler.hpp"
#include "commando/menucontroler.hpp"
#include "platform/audio/audio.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/ui.hpp"

namespace level_test {

// One frame at 60 Hz. The helpers below move the engine on in whole frames of this length, so half
// a second is 30 steps.
constexpr double kDt = 1.0 / 60.0;
using heliops::BattleControler;
using heliops::gamecontroler;

// Mission items, destinations and bomb sites as objects of the scene.
class FakeMission : public hx::Component, public heliops::MissionDropSites {
  HX_COMPONENT(FakeMission)
 public:
  std::vector<hx::Ref<hx::GameObject>> items, places, mines;
  // Static, so the count outlives the scene and the test that raised it; Level::SetUp puts it back
  // to 0. LandMinesPlaced hands out a reference, so a caller changes this very variable.
  static inline int placed = 0;
  hx::GameObject* DropItem(int c) override { return At(items, c); }
  hx::GameObject* DestinationPlace(int c) override { return At(places, c); }
  hx::GameObject* LandMinePosition(int k) override { return At(mines, k); }
  int& LandMinesPlaced() override { return placed; }

 private:
  // Any index outside the list yields null instead of reading past it: with ten items 9 gives the
  // last one, while -1 and 10 give null.
  static hx::GameObject* At(const std::vector<hx::Ref<hx::GameObject>>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)].get() : nullptr;
  }
};

class FakeVehicle : public hx::Component, public heliops::CommandoVehicle {
  HX_COMPONENT(FakeVehicle)
 public:
  // Static, so a test can switch it without looking up the component, before or after the scene is
  // built.
  static inline bool onFoot = true;
  bool OnFoot() const override { return onFoot; }
};

// Read while a scene is being built, so a test has to clear it before Begin; clearing it later
// changes nothing in the loaded level.
inline bool gWithReferences = true;  // false: a scene table that lost every reference

// Shared by the battle and the missions scene. The advertising object and the gamecontroler are
// made before the early return, so both exist even when no reference is assigned.
inline void BuildLevel(hx::SceneBuild& b) {
  hx::Engine& e = b.engine;
  hx::GameObject* ads = e.CreateObject("adsfather");
  auto* a = ads->AddComponent<heliops::adsfather>();
  // Four sequences, so placements 0 to 3 each have an entry. skipFirst is off, so that a first
  // request is treated like the later ones.
  for (int i = 0; i < 4; ++i) {
    heliops::AdSequence s;
    s.adSequence = {heliops::AdNetwork::EMPTY};
    s.skipFirst = false;
    a->adSequences.push_back(s);
  }
  auto* g = e.CreateObject("gamecontroler")->AddComponent<gamecontroler>();
  if (!gWithReferences) return;
  auto panel = [&](const char* name, bool on) {
    hx::GameObject* o = e.CreateObject(name);
    o->SetActive(on);
    return o;
  };
  // The end screens start active and the playing HUD inactive, so a test that finds the reverse
  // knows it was switched at run time and not built that way.
  g->gameover = panel("gameover", true);
  g->gameclear = panel("gameclear", true);
  g->gamepause = panel("gamepause", true);
  g->ui2freak = panel("ui2freak", false);
  g->Minimap = panel("Minimap", false);
  g->PauseBtn = panel("PauseBtn", false);
  g->DropButton = panel("DropButton", true);
  // The Text sits on the named object itself, which is what lets Text(name) reach it by the
  // object's name.
  g->KillText = panel("KillText", true)->AddComponent<hx::Text>();
  g->KilledEnemy = panel("KilledEnemy", true)->AddComponent<hx::Text>();
}

class Level : public ::testing::Test {
 protected:
  hx::Engine e;

  // The engine is new in each test because gtest constructs a new fixture, but the statics last as
  // long as the process and are put back here. Scenes are only registered; Begin builds one.
  void SetUp() override {
    gWithReferences = true;
    FakeMission::placed = 0;
    FakeVehicle::onFoot = true;
    BattleControler::IsPlayerDieInBattle = false;
    heliops::menucontroler::IsNextBtnClicked.clear();
    e.AddScene(0, "CommandoMenu", [](hx::SceneBuild& b) { b.engine.CreateObject("MenuStandIn"); });
    e.AddScene(1, "Battle", [](hx::SceneBuild& b) {
      BuildLevel(b);
      auto* battle = b.engine.CreateObject("BattleControler")->AddComponent<BattleControler>();
      battle->EnemyToKill = 7;
    });
    e.AddScene(3, "CampaignMissions", [](hx::SceneBuild& b) {
      BuildLevel(b);
      hx::Engine& e = b.engine;
      auto* m = e.CreateObject("MissionController")->AddComponent<FakeMission>();
      e.CreateObject("TwoPlayerContrlleer")->AddComponent<FakeVehicle>();
      for (int i = 0; i < 10; ++i) {
        hx::GameObject* item = e.CreateObject("LevelMissionDropItem " + std::to_string(i));
        m->items.push_back(item);
        hx::GameObject* place = e.CreateObject("LevelDestinationPlace " + std::to_string(i));
        // Place i stands at x = i, so a position tells which index was used: (3, 0, 5) belongs to
        // index 3.
        place->transform().SetPosition({static_cast<float>(i), 0, 5});
        m->places.push_back(place);
      }
      for (int k = 0; k < 5; ++k) {
        hx::GameObject* site = e.CreateObject("LandMinesPosition " + std::to_string(k));
        // Sites lie 10 apart along x, so site 2 is at (20, 0, -3) and no two can be confused.
        site->transform().SetPosition({10.0f * static_cast<float>(k), 0, -3});
        m->mines.push_back(site);
      }
    });
  }

  void Begin(int scene) {
    e.LoadFirstScene(scene);
    e.Step(kDt);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.Step(kDt);
  }
  // Game time: frames of kDt, so a 0 time scale holds delays up.
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s / kDt))); }
  // Only queues the tap; a Step has to follow before the game can react to it.
  void Back() { e.inputFeed().keyTaps.push_back("Escape"); }

  // Takes the first object with exactly this name, inactive ones included, which Engine::Find
  // would pass over. Null if there is none.
  hx::GameObject* Obj(std::string_view name) {
    hx::GameObject* found = nullptr;
    e.ForEachObject([&](hx::GameObject& g) {
      if (!found && g.name == name) found = &g;
    });
    return found;
  }
  // An inactive parent makes this false too. A missing object also counts as not shown, so a
  // misspelt name looks the same as a hidden panel.
  bool Shown(std::string_view name) {
    hx::GameObject* o = Obj(name);
    return o && o->activeInHierarchy();
  }
  // The object must exist and carry a Text, since neither pointer is checked.
  std::string Text(std::string_view name) { return Obj(name)->GetComponent<hx::Text>()->text; }
  // The level's screens that are up, in a fixed order.
  std::string Screens() {
    std::string s;
    // With only the map and the pause button up the result is "Minimap PauseBtn"; with nothing up
    // it is empty.
    for (const char* p :
         {"ui2freak", "Minimap", "PauseBtn", "gamepause", "gameover", "gameclear", "KillText", "DropButton"})
      if (Shown(p)) s += std::string(s.empty() ? "" : " ") + p;
    return s;
  }
  static long Ads(const hx::LogCapture& cap, int placement) {
    // The colon ends the number, so counting placement 1 does not also take in lines of a
    // placement 10.
    const std::string head = "Ad placement " + std::to_string(placement) + ":";
    const auto lines = cap.lines();
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(head); });
  }
};

}  // namespace level_test
