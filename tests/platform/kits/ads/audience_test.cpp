/*
 * Drives the Audience Network interstitial and banner clients from loading through showing and
 * closing to disposal, including loads that fail. InitializeSdk has to come before a load, which
 * otherwise ends in an error. Results arrive as frames are stepped, so tests call Run or Step
 * between an action and the check of its callbacks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixture.hpp"

using namespace ad_testing;
using hx::audience::AdPosition;
using hx::audience::AdSize;
using hx::audience::AdView;
using hx::audience::InterstitialAd;

namespace {
// The callbacks hold got by reference, so the list must outlive the ad. Failures are stored with
// their text, which lets a test tell one reason from another.
std::shared_ptr<InterstitialAd> Wired(std::string id, std::vector<std::string>& got) {
  auto ad = InterstitialAd::Create(std::move(id));
  ad->onLoaded = [&got] { got.push_back("loaded"); };
  ad->onFailed = [&got](const std::string& error) { got.push_back("failed: " + error); };
  ad->onImpression = [&got] { got.push_back("impression"); };
  ad->onClicked = [&got] { got.push_back("clicked"); };
  ad->onClosed = [&got] { got.push_back("closed"); };
  return ad;
}
}  // namespace

TEST_F(AdKit, InterstitialLoadsAfterItsDelayShowsOnceAndCloses) {
  hx::audience::InitializeSdk();
  std::vector<std::string> got;
  auto ad = Wired("fb-interstitial", got);
  ad->LoadAd();
  EXPECT_FALSE(ad->Show()) << "nothing loaded yet";
  // 54 frames fall short of the one-second delay and the 12 that follow go past it, so the two
  // checks together pin down when the load finishes.
  Run(0.9);
  EXPECT_TRUE(got.empty());
  Run(0.2);
  EXPECT_EQ(got, std::vector<std::string>{"loaded"});

  ASSERT_TRUE(ad->Show());
  EXPECT_FALSE(ad->Show()) << "already on screen";
  ASSERT_NE(e.Find("AdOverlay"), nullptr);
  EXPECT_NE(e.Find("AdOverlay")->GetComponent<hx::Text>()->text.find("Audience Network"), std::string::npos);
  Tap("AdOverlay/Visit");
  e.Step(kDt);
  Tap("AdOverlay/Close");
  e.Step(kDt);
  EXPECT_EQ(got, (std::vector<std::string>{"loaded", "impression", "clicked", "closed"}));
  EXPECT_FALSE(ad->Show()) << "an interstitial shows once";
}

// A newer request replaces the client's interstitial while the older one is on screen: the older
// one still says that it closed.
TEST_F(AdKit, AShownInterstitialLetGoOfStillReportsItsClose) {
  hx::audience::InitializeSdk();
  std::vector<std::string> got;
  auto ad = Wired("fb-interstitial", got);
  ad->LoadAd();
  Run(1.1);
  ASSERT_TRUE(ad->Show());
  ad = Wired("fb-interstitial", got);  // the only owner of the shown one lets go
  ad->LoadAd();
  e.Step(kDt);
  Tap("AdOverlay/Close");
  e.Step(kDt);
  // Both ads write to this list, but the second is never shown, so the one "closed" must come from
  // the first.
  EXPECT_EQ(std::count(got.begin(), got.end(), "closed"), 1);
  EXPECT_FALSE(hx::ads::OverlayOpen());
}

TEST_F(AdKit, InterstitialLoadFailsWithoutSdkIdentifierOrFill) {
  struct Case {
    bool sdk;
    const char* id;
    float fill;
    const char* error;
  };
  // The case without the SDK must come first: nothing in the loop undoes InitializeSdk, so later
  // cases find it already initialised.
  const Case cases[] = {
      {false, "fb", 1, "failed: The Audience Network SDK is not initialised."},
      {true, "", 1, "failed: No placement identifier."},
      {true, "fb", 0, "failed: No fill."},
  };
  for (const Case& c : cases) {
    if (c.sdk) hx::audience::InitializeSdk();
    hx::audience::Configure({c.fill, 1, 5});
    std::vector<std::string> got;
    auto ad = Wired(c.id, got);
    ad->LoadAd();
    Run(1.1);
    EXPECT_EQ(got, std::vector<std::string>{c.error});
    EXPECT_FALSE(ad->Show());
  }
}

TEST_F(AdKit, NoCallbackAfterDisposeOrOnceTheRegisteredObjectIsGone) {
  hx::audience::InitializeSdk();
  std::vector<std::string> got;
  auto owned = Wired("fb", got);
  // Ties the callbacks to a scene object, which is destroyed below while the load is still
  // pending.
  owned->Register(*e.Find("Owner"));
  owned->LoadAd();
  auto disposed = Wired("fb", got);
  disposed->LoadAd();
  disposed->Dispose();
  hx::Destroy(e.Find("Owner"));
  // Runs well past the one-second delay, so an empty list means the callbacks were dropped and are
  // not merely late.
  Run(1.5);
  EXPECT_TRUE(got.empty());
  EXPECT_TRUE(disposed->disposed());
}

TEST_F(AdKit, FillsRepeatWithTheSeed) {
  hx::audience::InitializeSdk();
  hx::audience::Configure({0.5f, 1, 5});
  auto outcomes = [&] {
    // Both runs start from the same seed, without which the second would carry on the random
    // sequence where the first stopped.
    hx::Random::InitState(11);
    std::vector<std::string> got;
    // Keeps the ads alive until their results have arrived.
    std::vector<std::shared_ptr<InterstitialAd>> ads;
    for (int i = 0; i < 16; ++i) {
      ads.push_back(Wired("fb", got));
      ads.back()->LoadAd();
    }
    Run(1.1);
    return got;
  };
  const auto first = outcomes();
  EXPECT_EQ(first, outcomes());
  // At a fill of 0.5 the 16 loads must give a mixture; if all went the same way, two equal lists
  // would say nothing about the seed.
  EXPECT_NE(std::count(first.begin(), first.end(), "loaded"), 0);
  EXPECT_NE(std::count(first.begin(), first.end(), "loaded"), 16);
}

TEST_F(AdKit, BannerShowsOnlyOnceLoadedAtTopBottomOrAnOffset) {
  hx::audience::InitializeSdk();
  auto view = AdView::Create("fb-banner", AdSize::BANNER_HEIGHT_50);
  bool loaded = false;
  view->onLoaded = [&] { loaded = true; };
  EXPECT_FALSE(view->Show(AdPosition::TOP));
  view->LoadAd();
  Run(1.1);
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(view->IsValid());

  struct Case {
    AdPosition pos;
    double offset;  // < 0: by position
    float y;
  };
  // BOTTOM gives 720 - 50 = 670. The last case has an offset of 0 or more, so it goes through the
  // overload taking a number and lands 100 from the top.
  const Case cases[] = {{AdPosition::TOP, -1, 0}, {AdPosition::BOTTOM, -1, 670}, {AdPosition::CUSTOM, 100, 100}};
  for (const Case& c : cases) {
    // The same view is shown again for each case without a new load, unlike an interstitial, which
    // is used up by one showing.
    EXPECT_TRUE(c.offset < 0 ? view->Show(c.pos) : view->Show(c.offset));
    hx::GameObject* strip = e.Find("AudienceBanner");
    ASSERT_NE(strip, nullptr);
    const hx::ScreenRect r = Rect(strip);
    EXPECT_FLOAT_EQ(r.y, c.y);
    EXPECT_FLOAT_EQ(r.h, 50);
    EXPECT_FLOAT_EQ(r.w, 1280);
  }
  view->Dispose();
  e.Step(kDt);
  EXPECT_FALSE(view->exists());
  EXPECT_EQ(Object("AudienceBanner"), nullptr);
}
