// A helicopter mission reduced to what the pause controller and the completion controller touch:
// the object "Plane" with both, the four panels, the account texts, and a player with its radar
// and ammunition account. Registered as "level1" ... "level10" (4-13), beside "storeScene2" (30).
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "flight/ammo_used_cost.hpp"
#include "missions/mission_complete_controller.hpp"
#include "missions/pause.hpp"
#include "platform/audio/audio.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/input/input.hpp"
#include "platform/kits/flight_combat/hud.hpp"
#include "platform/ui/ui.hpp"
#include "progress/keys.hpp"

namespace mission_test {

constexpr double kDt = 1.0 / 60.0;

// Read by the scene builder at load time, so set it before Start. Being inline, it is one variable
// for all test files, and it outlives a test.
inline int gBlocks = 3;  // target blocks the fixture mission starts with

// Builds the mission in one go, and fills in the controllers' fields before a frame has run.
inline void BuildMissionFixture(hx::SceneBuild& b) {
  hx::Engine& e = b.engine;
  hx::GameObject* plane = e.CreateObject("Plane");
  auto* pause = plane->AddComponent<heliops::Pause>();
  pause->click = hx::MakeClip("click");
  auto* mcc = plane->AddComponent<heliops::MissionCompleteController>();
  auto panel = [&](const char* name, bool on) {
    hx::GameObject* o = e.CreateObject(name);
    o->SetActive(on);
    return o;
  };
  // The parent gives the text its path, such as TopBar/Targetcounter, by which Text looks it up.
  auto text = [&](const char* name, hx::GameObject* parent) {
    return e.CreateObject(name, parent)->AddComponent<hx::Text>();
  };
  pause->TopBar = panel("TopBar", true);
  mcc->Targetcounter = text("Targetcounter", pause->TopBar.get());
  pause->PauseMenu = panel("PauseMenu", false);
  pause->PauseTip = text("PauseTip", pause->PauseMenu.get());
  // A known text to start from, so a test can tell whether it has been replaced.
  pause->PauseTip->text = "scene author's text";
  pause->GameOverDialog = panel("GameOverDialog", false);
  pause->gameOverTip = text("gameOverTip", pause->GameOverDialog.get());
  hx::GameObject* done = panel("MissionCompdialog", false);
  pause->MissionCompdialog = done;
  pause->PreviousCashText = text("PreviousCashText", done);
  pause->DestructionCashText = text("DestructionCashText", done);
  pause->AmmoUsedText = text("AmmoUsedText", done);
  pause->MissionRewardText = text("MissionRewardText", done);
  pause->TotalCashText = text("TotalCashText", done);

  hx::GameObject* heli = e.CreateObject("Appache");
  heli->tag = "Player";
  heli->AddComponent<heliops::AmmoUsedCost>();
  heli->AddComponent<hx::kits::Radar>();
  // With gBlocks at 0 nothing carries the target tag.
  for (int i = 0; i < gBlocks; ++i) e.CreateObject("Block " + std::to_string(i))->tag = "cub";
}

// SetUp only registers scenes. Nothing is loaded until Start, which leaves a test room to change
// gBlocks or stored values first, and leaves pause null until then.
class Mission : public ::testing::Test {
 protected:
  void SetUp() override {
    // Undoes what an earlier test left in the global.
    gBlocks = 3;
    for (int n = 1; n <= 10; ++n) e.AddScene(3 + n, "level" + std::to_string(n), BuildMissionFixture);
    e.AddScene(30, "storeScene2", [](hx::SceneBuild&) {});
  }
  void Start(int mission = 1) {
    e.LoadFirstScene(3 + mission);
    e.Step(kDt);
    // Points into the loaded scene, so it must not be used after that scene is replaced.
    pause = hx::Find("Plane")->GetComponent<heliops::Pause>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.Step(kDt);
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kDt + 0.5)); }
  void Back() {
    // The tap is queued as input and the step below lets the game see it.
    e.inputFeed().keyTaps.push_back("Escape");
    e.Step(kDt);
  }
  bool Active(const char* name) {
    hx::GameObject* o = hx::Find(name);
    return o && o->activeInHierarchy();
  }
  // Active or not, by the full path from the scene root.
  hx::GameObject* Any(const std::string& path) {
    hx::GameObject* found = nullptr;
    e.ForEachObject([&](hx::GameObject& o) {
      if (!found && o.path() == path) found = &o;
    });
    return found;
  }
  std::string Text(const char* path) {
    hx::GameObject* o = Any(path);
    hx::Text* t = o ? o->GetComponent<hx::Text>() : nullptr;
    // A missing object or text gives a readable marker, so the comparison fails with the path in
    // its message.
    return t ? t->text : "<missing " + std::string(path) + ">";
  }
  hx::kits::Radar* Radar() { return hx::Find("Appache")->GetComponent<hx::kits::Radar>(); }
  int Clicks() {
    int n = 0;
    // Counts from the start of the engine, so a test for one click compares before and after.
    for (const auto& c : e.audio().played) n += c == "click";
    return n;
  }
  hx::Engine e;
  heliops::Pause* pause = nullptr;
};

}  // namespace mission_test
