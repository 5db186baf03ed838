/*
 * Drives the AdMob banner and interstitial clients against the fixture's simulated network. Each
 * test makes a request, advances frames past the load delay, then checks the callbacks and the
 * objects the ads put on screen. Interstitial callbacks append to a list, so their order, and the
 * absence of any others, is checked along with their content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.hpp"

using namespace ad_testing;
using hx::admob::AdPosition;
using hx::admob::AdRequest;
using hx::admob::AdSize;
using hx::admob::BannerView;
using hx::admob::InterstitialAd;

TEST_F(AdKit, RequestCarriesItsExtras) {
  const AdRequest r = AdRequest::Builder().AddExtra("color_bg", "9B30FF").Build();
  ASSERT_EQ(r.extras().size(), 1u);
  EXPECT_EQ(r.extras()[0].first, "color_bg");
  EXPECT_EQ(r.extras()[0].second, "9B30FF");
}

TEST_F(AdKit, BannerAppearsAtItsPlaceOnceLoaded) {
  struct Case {
    AdSize size;
    AdPosition pos;
    hx::ScreenRect rect;
  };
  // Rectangles on the 1280 by 720 screen, measured from the top left. Bottom gives y = 720 - 50 =
  // 670; the leaderboard at the bottom right gives x = 1280 - 728 = 552 and y = 720 - 90 = 630.
  const Case cases[] = {
      {AdSize::SmartBanner, AdPosition::Bottom, {0, 670, 1280, 50}},
      {AdSize::SmartBanner, AdPosition::Top, {0, 0, 1280, 50}},
      {AdSize::Banner, AdPosition::TopLeft, {0, 0, 320, 50}},
      {AdSize::Leaderboard, AdPosition::BottomRight, {552, 630, 728, 90}},
  };
  for (const Case& c : cases) {
    auto banner = BannerView::Create("unit", c.size, c.pos);
    int loaded = 0;
    banner->onAdLoaded = [&] { ++loaded; };
    banner->LoadAd(AdRequest::Builder().Build());
    EXPECT_EQ(banner->strip(), nullptr);
    // 66 frames of 1/60 s, six more than the one-second load delay needs.
    Run(1.1);
    ASSERT_EQ(loaded, 1);
    ASSERT_NE(banner->strip(), nullptr);
    const hx::ScreenRect r = Rect(banner->strip());
    EXPECT_FLOAT_EQ(r.x, c.rect.x);
    EXPECT_FLOAT_EQ(r.y, c.rect.y);
    EXPECT_FLOAT_EQ(r.w, c.rect.w);
    EXPECT_FLOAT_EQ(r.h, c.rect.h);
    banner->Destroy();
    // Gives the strip's object a frame to go away before the lookup by name, and before the next
    // case makes its own.
    e.Step(kDt);
    EXPECT_EQ(Object("AdMobBanner"), nullptr);
  }
}

TEST_F(AdKit, BannerHiddenBeforeItLoadsStaysHiddenUntilShown) {
  auto banner = BannerView::Create("unit", AdSize::SmartBanner, AdPosition::Bottom);
  banner->LoadAd(AdRequest::Builder().Build());
  // No strip exists yet, so the wish to hide must be remembered until the load creates one.
  banner->Hide();
  Run(1.1);
  ASSERT_NE(banner->strip(), nullptr);
  EXPECT_FALSE(banner->strip()->activeSelf());
  banner->Show();
  EXPECT_TRUE(banner->strip()->activeSelf());
  e.LoadScene(1);
  e.Step(kDt);
  e.Step(kDt);
  ASSERT_EQ(e.activeSceneName(), "two");
  EXPECT_NE(e.Find("AdMobBanner"), nullptr) << "a banner outlives the scene";
}

TEST_F(AdKit, InterstitialEventsFromLoadToClose) {
  std::vector<std::string> got;
  auto ad = InterstitialAd::Create("unit");
  ad->onAdLoaded = [&] { got.push_back("loaded"); };
  ad->onAdFailedToLoad = [&](const hx::admob::AdFailedToLoadEventArgs& a) { got.push_back(a.ToString()); };
  ad->onAdOpening = [&] { got.push_back("opening"); };
  ad->onAdClosed = [&] { got.push_back("closed"); };
  ad->onAdLeavingApplication = [&] { got.push_back("leaving"); };

  // A first value of 0 makes every request go unfilled; the 1 set further down makes every one
  // succeed.
  hx::admob::Configure({0, 1, 5});
  ad->LoadAd(AdRequest::Builder().Build());
  Run(1.1);
  EXPECT_EQ(got, std::vector<std::string>{"AdFailedToLoadEventArgs: No fill."});
  EXPECT_FALSE(ad->IsLoaded());

  got.clear();
  hx::admob::Configure({1, 1, 5});
  ad->LoadAd(AdRequest::Builder().Build());
  Run(1.1);
  ASSERT_TRUE(ad->IsLoaded());
  ad->Show();
  EXPECT_TRUE(ad->showing());
  EXPECT_FALSE(ad->IsLoaded());
  Tap("AdOverlay/Visit");
  // The five-second display time passes with a few frames to spare for the closed callback.
  Run(5.1);  // closes by itself
  EXPECT_EQ(got, (std::vector<std::string>{"loaded", "opening", "leaving", "closed"}));
  EXPECT_EQ(Object("AdOverlay"), nullptr);
}

TEST_F(AdKit, DestroyedInterstitialIsSilentAndAMissingUnitNeverFills) {
  std::vector<std::string> got;
  auto gone = InterstitialAd::Create("unit");
  gone->onAdLoaded = [&] { got.push_back("loaded"); };
  gone->LoadAd(AdRequest::Builder().Build());
  // Comes before the load delay is over, so the pending result must be dropped.
  gone->Destroy();
  // The fixture has every request filled, so this failure can come only from the empty identifier.
  // Both ads write to the same list, and its single entry shows that the destroyed one kept quiet.
  auto unnamed = InterstitialAd::Create("");
  unnamed->onAdFailedToLoad = [&](const hx::admob::AdFailedToLoadEventArgs& a) { got.push_back(a.Message); };
  unnamed->LoadAd(AdRequest::Builder().Build());
  Run(1.1);
  EXPECT_EQ(got, std::vector<std::string>{"Invalid ad unit identifier."});
}
