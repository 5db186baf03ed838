// Scenes with an advertising object configured by the test, every network filling after one
// second and closing its full-screen advertisements after five.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/adsfather.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/random.hpp"
#include "platform/kits/ads/admob.hpp"
#include "platform/kits/ads/audience.hpp"
#include "platform/kits/ads/video.hpp"
#include "platform/ui/ui.hpp"

namespace ads_testing {

// Length of one frame in seconds; every helper that advances the engine steps by it, so 60 steps
// make one second.
constexpr double kDt = 1.0 / 60.0;
using heliops::AdNetwork;
using heliops::AdSequence;
using heliops::adsfather;

// The list is taken by value and moved into the sequence, so a test can write it as a braced list
// in the call.
inline AdSequence Seq(std::vector<AdNetwork> networks, AdNetwork failOver, bool skipFirst) {
  AdSequence s;
  s.adSequence = std::move(networks);
  s.failOver = failOver;
  s.skipFirst = skipFirst;
  return s;
}

class Ads : public ::testing::Test {
 protected:
  hx::Engine e;
  // Called whenever the builder of scene 0 or 1 runs, after the ids are filled in, so it can
  // override them. Assign it before the scene is loaded.
  std::function<void(adsfather&)> configure = [](adsfather&) {};

  // Scene 0 and 1 hold an advertising object each; scene 2 none.
  void SetUp() override {
    // A fixed seed makes the random draws repeat from one test to the next.
    hx::Random::InitState(3);
    hx::audience::Configure({1, 1, 5});
    hx::admob::Configure({1, 1, 5});
    hx::video::Behaviour v;
    v.network = {1, 1, 5};
    v.placements = {std::string(adsfather::kRewardedPlacement)};
    hx::video::Configure(v);
    auto withAds = [this](hx::SceneBuild& b) {
      hx::GameObject* o = b.engine.CreateObject("adsfather");
      adsfather* a = o->AddComponent<adsfather>();
      a->gpfbInterstitialID = "fb-i";
      a->gpfbbannerID = "fb-b";
      a->gpAdmobBannerID = "am-b";
      a->gpAdmobInterstitialID = "am-i";
      a->gpVidoraAdsID = "video";
      configure(*a);
    };
    e.AddScene(0, "first", withAds);
    e.AddScene(1, "later", withAds);
    e.AddScene(2, "plain", [](hx::SceneBuild& b) { b.engine.CreateObject("Nothing"); });
  }

  void Begin(int scene = 0) {
    e.LoadFirstScene(scene);
    e.Step(kDt);
  }

  // The assertion ends only this helper, so after a failed load the calling test still runs on.
  void Load(int scene) {
    e.LoadScene(scene);
    e.Step(kDt);
    e.Step(kDt);
    ASSERT_EQ(e.activeSceneIndex(), scene);
  }

  // Rounds up to whole frames: 0.99 s is 59.4 frames and runs 60. Taking off 1e-9 first keeps a
  // quotient that lands a hair above a whole number from costing an extra frame.
  void Run(double seconds) {
    const long n = std::lround(std::ceil(seconds / kDt - 1e-9));
    for (long i = 0; i < n; ++i) e.Step(kDt);
  }

  adsfather& A() {
    adsfather* a = adsfather::Instance();
    EXPECT_NE(a, nullptr);
    return *a;
  }

  // Compares the bare name, not a path; of several objects with that name the first visited wins,
  // and null means none.
  hx::GameObject* Object(std::string_view name) {
    hx::GameObject* found = nullptr;
    e.ForEachObject([&](hx::GameObject& g) {
      if (!found && g.name == name) found = &g;
    });
    return found;
  }

  // The network of the full-screen advertisement on screen, "" when none.
  std::string OnScreen() {
    // The overlay's text tells the networks apart; text that matches none is returned whole, so a
    // failed comparison shows it.
    hx::GameObject* o = e.Find("AdOverlay");
    if (!o) return "";
    const std::string& t = o->GetComponent<hx::Text>()->text;
    if (t.find("Audience Network") != std::string::npos) return "FACEBOOKINTERTIAL";
    if (t.find("AdMob") != std::string::npos) return "ADMOBINTERSTITIAL";
    if (t.find("Video") != std::string::npos) return "VIDORAADS";
    return t;
  }

  // With no close button up it only steps two frames.
  void CloseOverlay() {
    if (hx::GameObject* o = e.Find("AdOverlay/Close")) o->GetComponent<hx::Button>()->Press();
    e.Step(kDt);
    e.Step(kDt);
  }

  // Counts lines equal to the whole text, repeats included; a line merely containing it does not
  // count.
  static long CountLines(const hx::LogCapture& cap, std::string_view line) {
    const auto lines = cap.lines();
    return std::count(lines.begin(), lines.end(), std::string(line));
  }
};

}  // namespace ads_testing
