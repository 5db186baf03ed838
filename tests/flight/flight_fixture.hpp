// A bare scene to drop mission pieces into, and a launcher template that counts its shots.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/physics_bridge.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/kits/flight_combat/weapons.hpp"

namespace flight_test {

constexpr double kDt = 1.0 / 60.0;

// Each copy notes the game time at which it came to life.
struct ShotLog : hx::Component {
  HX_COMPONENT(ShotLog)
 public:
  static std::vector<double>& Times() {
    static std::vector<double> t;
    return t;
  }
  void Awake() override { Times().push_back(hx::Time::time()); }
};

class MissionPieces : public ::testing::Test {
 protected:
  void SetUp() override {
    ShotLog::Times().clear();
    e.AddScene(0, "fixture", [](hx::SceneBuild&) {});
    e.RegisterPrefab("shot", [](hx::Engine& en) {
      hx::GameObject* o = en.CreateObject("shot");
      o->AddComponent<ShotLog>();
      return o;
    });
    e.LoadFirstScene(0);
    e.Step(kDt);
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s / kDt + 0.5); ++i) e.Step(kDt);
  }
  // A launcher that fires as often as it is asked.
  hx::kits::WeaponLauncher* Gun(hx::GameObject* on) {
    auto* w = on->AddComponent<hx::kits::WeaponLauncher>();
    w->Missile = "shot";
    w->FireRate = 0;
    w->InfinityAmmo = true;
    return w;
  }
  int Count(const std::string& name) const {
    int n = 0;
    e.ForEachObject([&](hx::GameObject& o) { n += o.name == name && !o.destroyed(); });
    return n;
  }
  hx::Engine e;
};

}  // namespace flight_test
