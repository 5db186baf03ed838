/*
 * Drives the advertising object through whole scenes and checks what the player would see, what is
 * logged and which state remains. A request enters at ShowSequence, which picks the due network of
 * a placement and may turn to its fallback; the AdMob, Facebook and video parts then load, show
 * and close in simulated time. Loading takes one second unless a test says otherwise, so Run(1.1)
 * stands between a request and the moment its advertisement can show. The object outlives scene
 * loads, so tests with several cases must destroy it before setting up the next.
 */
#include <gtest/gtest.h>

#include "ads/ad_settings.hpp"
#include "ads_fixture.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/input/input.hpp"

using namespace ads_testing;
using heliops::AdNetwork;
using N = heliops::AdNetwork;

TEST_F(Ads, RotationSkipsTheFirstRequestThenWalksTheListRoundRobin) {
  configure = [](adsfather& a) { a.adSequences = {Seq({N::EMPTY, N::EMPTY, N::EMPTY}, N::EMPTY, true)}; };
  Begin();
  hx::LogCapture cap;
  adsfather& a = A();
  a.ShowSequence(0);
  EXPECT_EQ(a.adSequences[0].Count(), 0) << "the skipped first request does not advance";
  // With three networks the counter wraps after the third showing: 1, 2, 0, 1. The value 1 comes
  // up twice, which is why its log line is expected twice below.
  const int expected[] = {1, 2, 0, 1};
  for (int count : expected) {
    a.ShowSequence(0);
    EXPECT_EQ(a.adSequences[0].Count(), count);
  }
  EXPECT_EQ(CountLines(cap, "Ad placement 0: count 1, network EMPTY"), 2);

  // Without skipFirst the first request shows, and the first-request flag stays untouched.
  a.adSequences.push_back(Seq({N::EMPTY, N::EMPTY}, N::EMPTY, false));
  a.ShowSequence(1);
  EXPECT_EQ(a.adSequences[1].Count(), 1);
  EXPECT_TRUE(a.adSequences[1].isFirstPending());
}

TEST_F(Ads, PlacementOutsideTheListOrWithoutNetworksDoesNothing) {
  configure = [](adsfather& a) { a.adSequences = {Seq({}, N::EMPTY, false)}; };
  Begin();
  adsfather& a = A();
  hx::LogCapture cap;
  // The list holds one placement, so 1 is the first number past its end. Numbers outside the list
  // are ignored without a message, whereas an existing placement without networks logs one.
  for (int n : {-1, 1, 99}) a.ShowSequence(n);
  EXPECT_TRUE(cap.lines().empty());
  a.ShowSequence(0);
  EXPECT_TRUE(cap.contains("Ad placement 0 has no networks; nothing to show."));
  EXPECT_EQ(OnScreen(), "");
}

TEST_F(Ads, AdMobDueButNotLoadedFallsBackOnce) {
  // The first request shows nothing; the second requests the AdMob interstitial for the first
  // time, which cannot be loaded yet, so the fallback shows.
  configure = [](adsfather& a) { a.adSequences = {Seq({N::ADMOBINTERSTITIAL}, N::FACEBOOKINTERTIAL, true)}; };
  Begin();
  Run(1.1);  // the first Facebook interstitial has loaded
  adsfather& a = A();
  ASSERT_TRUE(a.interstitialLoaded());
  a.ShowSequence(0);
  // The skipped request must not even start a load; the AdMob interstitial first exists after the
  // second request.
  EXPECT_EQ(a.admob().currentInterstitial(), nullptr);
  EXPECT_EQ(OnScreen(), "");
  a.ShowSequence(0);
  EXPECT_NE(a.admob().currentInterstitial(), nullptr);
  EXPECT_EQ(OnScreen(), "FACEBOOKINTERTIAL");
  // Showing uses up the loaded interstitial, so the flag drops while the advertisement is still on
  // screen.
  EXPECT_FALSE(a.interstitialLoaded());
}

TEST_F(Ads, FallbackOnlyWhenItDiffersAndOnlyOnce) {
  struct Case {
    const char* what;
    std::vector<AdNetwork> networks;
    AdNetwork failOver;
    // Counts the tries that reached AdMob before it had anything to show. One line in the first
    // case proves that an identical fallback is not asked a second time.
    long notReadyLines;  // "Interstitial is not ready yet." from the AdMob wrapper
    std::string shown;
  };
  const Case cases[] = {
      {"same fallback is not tried again", {N::ADMOBINTERSTITIAL}, N::ADMOBINTERSTITIAL, 1, ""},
      {"a failing fallback gets no further try", {N::VIDORAADS}, N::ADMOBINTERSTITIAL, 1, ""},
      {"EMPTY counts as shown", {N::EMPTY}, N::ADMOBINTERSTITIAL, 0, ""},
      {"a due network that shows needs no fallback",
       {N::FACEBOOKINTERTIAL},
       N::ADMOBINTERSTITIAL,
       0,
       "FACEBOOKINTERTIAL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    configure = [&](adsfather& a) { a.adSequences = {Seq(c.networks, c.failOver, false)}; };
    // The singleton survives a scene load, so changing to the plain scene is not enough. It is
    // destroyed explicitly and given three frames to go; otherwise the object built by Load(0)
    // would be the later copy, which removes itself, and the case would run with the previous
    // configuration. In the first case there is no singleton yet, hence the null test.
    hx::Engine::current().LoadScene(2);  // drop the last case's singleton
    Run(0.05);
    if (adsfather* old = adsfather::Instance()) hx::Destroy(&old->gameObject());
    Run(0.05);
    Load(0);
    // Long enough for the Facebook interstitial to load. The AdMob one is not requested until
    // ShowSequence, so it is still not ready then.
    Run(1.1);
    hx::LogCapture cap;
    A().ShowSequence(0);
    EXPECT_EQ(CountLines(cap, "Interstitial is not ready yet."), c.notReadyLines);
    EXPECT_EQ(OnScreen(), c.shown);
    CloseOverlay();
  }
}

TEST_F(Ads, FacebookInterstitialLoadsOnDemandAndIsDisposedWhenClosed) {
  configure = [](adsfather& a) { a.adSequences = {Seq({N::FACEBOOKINTERTIAL}, N::FACEBOOKINTERTIAL, false)}; };
  Begin();
  adsfather& a = A();
  hx::LogCapture cap;
  a.ShowSequence(0);  // the first frame's load has not finished: a new load, no fallback
  EXPECT_EQ(OnScreen(), "");
  Run(1.1);
  EXPECT_TRUE(cap.contains("Interstitial ad loaded."));
  a.ShowSequence(0);
  EXPECT_EQ(OnScreen(), "FACEBOOKINTERTIAL");
  e.Step(kDt);
  EXPECT_TRUE(cap.contains("Interstitial ad logged impression."));
  CloseOverlay();
  EXPECT_TRUE(cap.contains("Interstitial ad did close."));
  // Closing drops the interstitial altogether, so the next request finds none and can only begin a
  // new load.
  EXPECT_EQ(a.fbInterstitial(), nullptr);
  a.ShowSequence(0);  // none loaded: starts one
  EXPECT_NE(a.fbInterstitial(), nullptr);
  EXPECT_EQ(OnScreen(), "");
}

TEST_F(Ads, AdMobGivesUpAfterTwentyReRequests) {
  // No request is ever filled, and each fails after 0.1 seconds. Twenty-one loads take about 2.1
  // seconds, so the four seconds run below cover them all.
  hx::admob::Configure({0, 0.1f, 5});
  configure = [](adsfather& a) { a.adSequences = {Seq({N::ADMOBINTERSTITIAL}, N::EMPTY, false)}; };
  Begin();
  hx::LogCapture cap;
  A().ShowSequence(0);
  Run(4);
  const heliops::AdMob& m = A().admob();
  EXPECT_EQ(m.failedCounter(), 21);
  EXPECT_TRUE(m.stopped());
  EXPECT_EQ(CountLines(cap, "HandleInterstitialFailedToLoad event received with message: No fill."), 21)
      << "one load and twenty re-requests";
  // A second capture separates the lines logged after giving up from the earlier failures. The
  // late request gets the message of an interstitial that was already shown and starts no load.
  hx::LogCapture after;
  A().ShowSequence(0);
  Run(1);
  EXPECT_TRUE(after.contains("Interstitial already showed"));
  EXPECT_EQ(CountLines(after, "HandleInterstitialFailedToLoad event received with message: No fill."), 0);
}

TEST_F(Ads, AdMobInterstitialShowsOnceAndIsRequestedAgainWhenClosed) {
  configure = [](adsfather& a) { a.adSequences = {Seq({N::ADMOBINTERSTITIAL}, N::EMPTY, false)}; };
  Begin();
  adsfather& a = A();
  a.ShowSequence(0);  // first request: loading
  Run(1.1);
  a.ShowSequence(0);
  EXPECT_EQ(OnScreen(), "ADMOBINTERSTITIAL");
  EXPECT_TRUE(a.admob().showed());
  // Kept to prove that closing puts a different interstitial in place, not the used one again. The
  // showed flag is cleared with it, and after another load the placement can show once more.
  const auto shown = a.admob().currentInterstitial();
  hx::LogCapture cap;
  CloseOverlay();
  EXPECT_TRUE(cap.contains("HandleInterstitialClosed event received"));
  EXPECT_NE(a.admob().currentInterstitial(), shown);
  EXPECT_FALSE(a.admob().showed());
  Run(1.1);
  a.ShowSequence(0);
  EXPECT_EQ(OnScreen(), "ADMOBINTERSTITIAL");
}

TEST_F(Ads, FinishedRewardedVideosPayOneHundredEach) {
  Begin();
  adsfather& a = A();
  hx::LogCapture cap;
  a.ShowVidoraRewardedVideo();  // initialises the network; nothing is ready yet
  e.Step(kDt);
  EXPECT_TRUE(cap.contains("Video failed to show"));
  for (int expected : {100, 200, 300}) {
    // One turn is a load of one second followed by a video of five. Left alone for 5.1 seconds the
    // video closes by itself, which counts as finished and adds 100 to both the saved highscore
    // and money.
    Run(1.1);
    a.ShowVidoraRewardedVideo();
    ASSERT_EQ(OnScreen(), "VIDORAADS");
    Run(5.1);
    EXPECT_EQ(hx::PlayerPrefs::GetInt("highscore"), expected);
    EXPECT_EQ(a.money, expected);
  }
  EXPECT_EQ(CountLines(cap, "Video completed - Offer a reward to the player"), 3);

  // Closed early: skipped, no reward.
  Run(1.1);
  a.ShowVidoraRewardedVideo();
  CloseOverlay();
  EXPECT_TRUE(cap.contains("Video was skipped - Do NOT reward the player"));
  EXPECT_EQ(hx::PlayerPrefs::GetInt("highscore"), 300);
}

TEST_F(Ads, AdMobBannerExistsOnlyWhenConfiguredAndShowsAndHides) {
  configure = [](adsfather& a) { a.admobBanner = true; };
  Begin();
  Run(1.1);
  hx::GameObject* strip = e.Find("AdMobBanner");
  ASSERT_NE(strip, nullptr);
  A().HideADMOBBanner();
  // Hiding only deactivates the strip, so the same object can be shown again without another load.
  EXPECT_FALSE(strip->activeSelf());
  A().ShowADMOBBanner();
  EXPECT_TRUE(strip->activeSelf());
}

TEST_F(Ads, NoAdMobBannerWithoutTheSettingOrWithAnUnknownSize) {
  struct Case {
    bool admobBanner;
    int size;
  };
  // The first case has a size but no banner setting, the second the setting with 9, a number
  // outside the known sizes. Either one must leave bannerView null.
  for (const Case& c : {Case{false, 4}, Case{true, 9}}) {
    configure = [&](adsfather& a) {
      a.admobBanner = c.admobBanner;
      a.admobBannerSize = static_cast<heliops::BannerSize>(c.size);
    };
    hx::Engine::current().LoadScene(2);
    Run(0.05);
    if (adsfather* old = adsfather::Instance()) hx::Destroy(&old->gameObject());
    Run(0.05);
    Load(0);
    A().ShowADMOBBanner();  // never created on demand
    Run(1.1);
    EXPECT_EQ(A().admob().bannerView, nullptr);
    EXPECT_EQ(Object("AdMobBanner"), nullptr);
  }
}

TEST_F(Ads, FacebookBannerCyclesItsPositionAndFollowsATurnOfTheScreen) {
  Begin();
  adsfather& a = A();
  a.ChangePosition();  // no banner yet: nothing moves, nothing is remembered
  EXPECT_EQ(a.adViewPosition(), hx::audience::AdPosition::CUSTOM);
  a.LoadFBBanner();
  Run(1.1);
  hx::GameObject* strip = e.Find("AudienceBanner");
  ASSERT_NE(strip, nullptr);
  EXPECT_FLOAT_EQ(hx::LayoutRect(*strip, 1280, 720).y, 0) << "loaded: shown at FBBannerPOS (TOP)";

  struct Step {
    hx::audience::AdPosition pos;
    float y;
  };
  using P = hx::audience::AdPosition;
  // The position starts at CUSTOM, so the first change leads to TOP and the third returns to
  // CUSTOM. On a screen 720 high, 670 leaves 50 for the strip at the bottom; CUSTOM places it at
  // 100.
  for (const Step& s : {Step{P::TOP, 0}, Step{P::BOTTOM, 670}, Step{P::CUSTOM, 100}}) {
    a.ChangePosition();
    EXPECT_EQ(a.adViewPosition(), s.pos);
    EXPECT_FLOAT_EQ(hx::LayoutRect(*strip, 1280, 720).y, s.y);
  }

  a.ChangePosition();  // TOP
  a.LoadFBBanner();    // a fresh banner loads at FBBannerPOS; the remembered position stays TOP
  Run(1.1);
  // Loading again replaces the banner, so the strip has to be looked up anew.
  strip = e.Find("AudienceBanner");
  ASSERT_NE(strip, nullptr);
  a.ChangePosition();                // BOTTOM
  // From 1280 by 720 to 1600 by 720 the screen remains landscape, so the size changes without
  // counting as a turn.
  e.inputFeed().screenWidth = 1600;  // wider, same orientation: stays
  e.Step(kDt);
  e.Step(kDt);
  EXPECT_FLOAT_EQ(hx::LayoutRect(*strip, 1600, 720).y, 670);

  a.ChangePosition();                                                   // CUSTOM, offset 100
  // Puts the strip at the top edge, so that the 100 expected after the turn can only come from the
  // position being applied again.
  strip->GetComponent<hx::RectTransform>()->anchoredPosition = {0, 0};  // moved away by hand
  e.inputFeed().screenWidth = 720;
  e.inputFeed().screenHeight = 1280;  // turned to portrait
  e.Step(kDt);
  e.Step(kDt);
  EXPECT_FLOAT_EQ(hx::LayoutRect(*strip, 720, 1280).y, 100) << "a turn re-applies the remembered position";

  a.hidefbbanner();
  e.Step(kDt);
  EXPECT_EQ(Object("AudienceBanner"), nullptr);
}

TEST_F(Ads, SingletonSurvivesLoadsAndALaterCopyDestroysItself) {
  configure = [](adsfather& a) { a.adSequences = {Seq({N::EMPTY, N::EMPTY}, N::EMPTY, false)}; };
  Begin();
  adsfather* first = &A();
  first->ShowSequence(0);
  Load(2);
  EXPECT_EQ(adsfather::Instance(), first);
  EXPECT_EQ(e.FindObjectsOfType<adsfather>().size(), 1u);

  hx::LogCapture cap;
  Load(1);
  e.Step(kDt);
  EXPECT_EQ(adsfather::Instance(), first);
  EXPECT_EQ(e.FindObjectsOfType<adsfather>().size(), 1u);
  EXPECT_EQ(CountLines(cap, "InterstitialAdTest was destroyed!"), 1);
  // A fresh copy would start at 0; the 1 comes from the request made before the two loads.
  EXPECT_EQ(first->adSequences[0].Count(), 1) << "the first keeps its placement counters";
}

TEST_F(Ads, InstanceFindsTheSceneObjectBeforeItsOwnCreationStepAndIsNoneWithout) {
  Begin(2);
  EXPECT_EQ(adsfather::Instance(), nullptr);
  Load(0);
  adsfather* a = adsfather::Instance();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->isInitialized());
}

TEST_F(Ads, AMinimumIntervalDropsFullScreenRequestsThatComeTooSoon) {
  configure = [](adsfather& a) {
    a.adSequences = {Seq({N::FACEBOOKINTERTIAL}, N::EMPTY, false)};
    a.minInterval = 30;
  };
  Begin();
  Run(1.1);
  adsfather& a = A();
  a.ShowSequence(0);
  ASSERT_EQ(OnScreen(), "FACEBOOKINTERTIAL");
  CloseOverlay();
  // Closing disposed of the interstitial, so a new one must be loaded. Without it the next request
  // would show nothing for want of an advertisement, and the interval would not be tested.
  a.LoadInterstitial();
  Run(1.1);  // the next one has loaded
  ASSERT_TRUE(a.interstitialLoaded());
  hx::LogCapture cap;
  a.ShowSequence(0);
  EXPECT_EQ(OnScreen(), "");
  EXPECT_TRUE(cap.contains("Ad placement 0: within the minimum interval; nothing shown."));
  hx::Time::SetTimeScale(0);  // real time: a paused game does not hold the interval back
  // With the 1.1 seconds before the refused request, about 30.1 seconds have passed since the
  // first advertisement, just over the 30 required. Had the refused request restarted the
  // interval, only 29 would count and nothing would show.
  Run(29);
  hx::Time::SetTimeScale(1);
  a.ShowSequence(0);
  EXPECT_EQ(OnScreen(), "FACEBOOKINTERTIAL");
}

TEST_F(Ads, ThePlayersSwitchTurnsEveryAdOffAndIsKept) {
  configure = [](adsfather& a) { a.adSequences = {Seq({N::FACEBOOKINTERTIAL}, N::ADMOBINTERSTITIAL, false)}; };
  std::vector<bool> kept;
  auto saved = heliops::adsettings::Keeper();
  // Records the choices instead of storing them. The function refers to the local vector, so the
  // saved one must be put back before the test ends.
  heliops::adsettings::Keeper() = [&kept](bool on) {
    kept.push_back(on);
    return true;
  };
  Begin();
  Run(1.1);
  adsfather& a = A();
  heliops::adsettings::SetEnabled(false);
  EXPECT_FALSE(heliops::adsettings::Enabled());
  a.ShowSequence(0);
  EXPECT_EQ(OnScreen(), "") << "an advertisement loaded before the switch does not show either";
  EXPECT_EQ(hx::audience::behaviour().fillRate, 0);
  heliops::adsettings::SetEnabled(true);
  // No time is run after switching back on, so this is the interstitial loaded earlier: the switch
  // holds it back but does not discard it.
  a.ShowSequence(0);
  EXPECT_EQ(OnScreen(), "FACEBOOKINTERTIAL");
  EXPECT_EQ(kept, (std::vector<bool>{false, true}));
  heliops::adsettings::ForgetSwitch();
  heliops::adsettings::Keeper() = saved;
}
