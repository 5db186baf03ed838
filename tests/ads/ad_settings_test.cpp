/*
 * Checks how the "ads" part of the settings reaches the game: ApplyTo fills an adsfather's
 * placements, banners and ids, and ConfigureNetworks sets the behaviour of the simulated networks.
 * Both read the process-wide hx::Settings, so each test puts the text it needs there, or resets
 * it, before calling them. The tests of bad values also compare the logged messages, down to the
 * file line. The last test runs the game through the Ads fixture with advertisements switched off.
 */
#include "ads/ad_settings.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "ads_fixture.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/services/settings.hpp"

using namespace ads_testing;
using N = heliops::AdNetwork;

namespace {
// Loads the text for one scope. The destructor resets the shared settings even when a failed
// ASSERT leaves the test early, so nothing leaks into the next test. Two must not overlap, since
// the end of either one clears both. The file name given here is the one the expected messages
// start with.
struct SettingsText {
  explicit SettingsText(const char* json) { hx::Settings::Get().LoadText(json, "settings.json"); }
  ~SettingsText() { hx::Settings::Get().Reset(); }
};
}  // namespace

TEST(AdSettings, DefaultsCoverPlacementsZeroToFiveAndExerciseTheRotation) {
  hx::Settings::Get().Reset();
  adsfather a;
  heliops::adsettings::ApplyTo(a);
  ASSERT_EQ(a.adSequences.size(), 6u);
  EXPECT_TRUE(std::any_of(a.adSequences.begin(), a.adSequences.end(), [](const AdSequence& s) { return s.skipFirst; }));
  // At least one default placement needs a real fail-over and a listed network that differs from
  // it; otherwise the defaults would never move from one network to another.
  EXPECT_TRUE(std::any_of(a.adSequences.begin(), a.adSequences.end(), [](const AdSequence& s) {
    return std::any_of(s.adSequence.begin(), s.adSequence.end(), [&](N n) { return n != s.failOver; }) &&
           s.failOver != N::EMPTY;
  }));
  for (const AdSequence& s : a.adSequences) EXPECT_FALSE(s.adSequence.empty());
  EXPECT_TRUE(a.admobBanner);
  EXPECT_EQ(a.admobBannerSize, heliops::BannerSize::SmartBanner);
  EXPECT_EQ(a.FBBannerPOS, hx::audience::AdPosition::TOP);
  EXPECT_FALSE(a.gpAdmobInterstitialID.empty());
}

TEST(AdSettings, SequencesAndNamesFromTheFileWithClearMessagesForBadValues) {
  SettingsText t(R"({"ads": {
      "admobBannerSize": "Leaderboard", "admobBannerPosition": "Sideways", "FBBannerPOS": "BOTTOM",
      "gpAdmobInterstitialID": "unit-7",
      "adSequences": [
        {"networks": ["VIDORAADS", "FACEBOOKINTERTIAL"], "failOver": "ADMOBINTERSTITIAL", "skipFirst": false},
        {"networks": ["FACEBOOK"], "failOver": "NOPE"},
        {"networks": []}
      ]}})");
  hx::LogCapture cap;
  adsfather a;
  heliops::adsettings::ApplyTo(a);
  ASSERT_EQ(a.adSequences.size(), 3u);
  EXPECT_EQ(a.adSequences[0].adSequence, (std::vector<N>{N::VIDORAADS, N::FACEBOOKINTERTIAL}));
  EXPECT_EQ(a.adSequences[0].failOver, N::ADMOBINTERSTITIAL);
  EXPECT_FALSE(a.adSequences[0].skipFirst);
  // An unknown name becomes EMPTY and is not dropped, so the list keeps its length. This placement
  // gives no skipFirst either, which is why true is expected below.
  EXPECT_EQ(a.adSequences[1].adSequence, std::vector<N>{N::EMPTY});
  EXPECT_EQ(a.adSequences[1].failOver, N::EMPTY);
  EXPECT_TRUE(a.adSequences[1].skipFirst);
  // An empty list is replaced by a single EMPTY, so code that walks a placement always finds an
  // entry.
  EXPECT_EQ(a.adSequences[2].adSequence, std::vector<N>{N::EMPTY});
  EXPECT_EQ(a.admobBannerSize, heliops::BannerSize::Leaderboard);
  EXPECT_EQ(a.admobBannerPosition, hx::admob::AdPosition::Bottom);
  EXPECT_EQ(a.FBBannerPOS, hx::audience::AdPosition::BOTTOM);
  EXPECT_EQ(a.gpAdmobInterstitialID, "unit-7");
  EXPECT_TRUE(cap.contains(
      "Settings: settings.json:6: field 'ads.adSequences.1.networks' names no network 'FACEBOOK'; using EMPTY."));
  EXPECT_TRUE(cap.contains(
      "Settings: settings.json:6: field 'ads.adSequences.1.failOver' names no network 'NOPE'; using EMPTY."));
  EXPECT_TRUE(cap.contains(
      "Settings: settings.json:7: field 'ads.adSequences.2.networks' lists no network; this placement shows nothing."));
  EXPECT_TRUE(cap.contains(
      "Settings: settings.json:2: field 'ads.admobBannerPosition' has no value 'Sideways'; using Bottom."));
}

TEST(AdSettings, PlacementsThatAreNotAListGiveOneMessageWithTheirLineAndTheDefaults) {
  SettingsText t("{\"ads\": {\n  \"adSequences\": {\"networks\": [\"VIDORAADS\"]}\n}}");
  hx::LogCapture cap;
  adsfather a;
  heliops::adsettings::ApplyTo(a);
  EXPECT_EQ(a.adSequences.size(), heliops::adsettings::DefaultSequences().size());
  // Compares the whole log, so a second message would fail the test. The valid network name inside
  // the object is not used either.
  EXPECT_EQ(cap.lines(), std::vector<std::string>{"Settings: settings.json:2: field 'ads.adSequences' should be a list "
                                                  "of placements; using the defaults."});
}

TEST(AdSettings, NetworkBehaviourAndTheSwitchThatTurnsEveryAdvertisementOff) {
  {
    // The inner scope ends before the next text is loaded; otherwise this object's reset would
    // wipe that text.
    SettingsText t(R"({"ads": {"simulation": {"admob": {"fillRate": 0.25, "loadSeconds": 3},
                                              "video": {"rewardedOutcome": "skipped", "supported": false}}}})");
    heliops::adsettings::ConfigureNetworks();
    EXPECT_FLOAT_EQ(hx::admob::behaviour().fillRate, 0.25f);
    EXPECT_FLOAT_EQ(hx::admob::behaviour().loadSeconds, 3);
    EXPECT_EQ(hx::video::behaviour().outcome, hx::video::ShowResult::Skipped);
    EXPECT_FALSE(hx::video::behaviour().supported);
    EXPECT_EQ(hx::video::behaviour().placements, std::vector<std::string>{"rewardedVideo"});
  }
  SettingsText t(R"({"ads": {"enabled": false, "simulation": {"audience": {"fillRate": 1}}}})");
  heliops::adsettings::ConfigureNetworks();
  // The main switch wins over the fill rate of 1 given in the same text, and also replaces the
  // 0.25 left in admob by the first half.
  EXPECT_EQ(hx::audience::behaviour().fillRate, 0);
  EXPECT_EQ(hx::admob::behaviour().fillRate, 0);
  EXPECT_EQ(hx::video::behaviour().network.fillRate, 0);
}

TEST_F(Ads, WithAdvertisementsOffNothingEverShows) {
  SettingsText t(R"({"ads": {"enabled": false}})");
  heliops::adsettings::ConfigureNetworks();
  configure = [](adsfather& a) {
    heliops::adsettings::ApplyTo(a);
    // With skipFirst on, a first request could show nothing for that reason alone; turning it off
    // makes the switch the only thing under test.
    for (AdSequence& s : a.adSequences) s.skipFirst = false;
  };
  Begin();
  Run(2);
  // Three rounds over all six placements take the requests past the first one and along the
  // rotation, with time after each round for an overlay to appear.
  for (int round = 0; round < 3; ++round) {
    for (int n = 0; n < 6; ++n) A().ShowSequence(n);
    A().ShowVidoraRewardedVideo();
    Run(2.5);
    EXPECT_EQ(Object("AdOverlay"), nullptr);
  }
  EXPECT_EQ(Object("AdMobBanner"), nullptr);
  EXPECT_EQ(hx::PlayerPrefs::GetInt("highscore"), 0);
}
