// A small engine for the ad-network clients: two scenes, fixed frames, every network filling
// after one second and closing its full-screen advertisements after five.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "platform/engine/engine.hpp"
#include "platform/engine/random.hpp"
#include "platform/kits/ads/admob.hpp"
#include "platform/kits/ads/audience.hpp"
#include "platform/kits/ads/runtime.hpp"
#include "platform/kits/ads/video.hpp"
#include "platform/ui/ui.hpp"

namespace ad_testing {

constexpr double kDt = 1.0 / 60.0;

class AdKit : public ::testing::Test {
 protected:
  hx::Engine e;

  void SetUp() override {
    e.AddScene(0, "one", [](hx::SceneBuild& b) { b.engine.CreateObject("Owner"); });
    e.AddScene(1, "two", [](hx::SceneBuild& b) { b.engine.CreateObject("Elsewhere"); });
    e.LoadFirstScene(0);
    e.Step(kDt);
    hx::Random::InitState(7);
    hx::audience::Configure({1, 1, 5});
    hx::admob::Configure({1, 1, 5});
    hx::video::Behaviour v;
    v.network = {1, 1, 5};
    v.placements = {"rewarded"};
    hx::video::Configure(v);
  }

  void Run(double seconds) {
    const long n = std::lround(std::ceil(seconds / kDt - 1e-9));
    for (long i = 0; i < n; ++i) e.Step(kDt);
  }

  // A loaded object by name, active or not.
  hx::GameObject* Object(std::string_view name) {
    hx::GameObject* found = nullptr;
    e.ForEachObject([&](hx::GameObject& g) {
      if (!found && g.name == name) found = &g;
    });
    return found;
  }

  void Tap(std::string_view path) {
    hx::GameObject* o = e.Find(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_NE(o->GetComponent<hx::Button>(), nullptr) << path;
    o->GetComponent<hx::Button>()->Press();
  }

  hx::ScreenRect Rect(hx::GameObject* o) { return hx::LayoutRect(*o, 1280, 720); }
};

}  // namespace ad_testing
