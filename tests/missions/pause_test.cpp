/*
 * Drives a mission's Pause component with back key presses, direct calls and stepped time, then
 * reads the flags, dialogs, time scale, listener and stored cash it leaves behind. A pause comes
 * in two stages: the flag, menu and silence at once, the frozen time scale a little later, and
 * several tests act between the two. The flags, time scale and listener are static and so can
 * outlive a scene, which is why the ways out of a mission are checked for leftovers. In the
 * fixture's tests Start comes before any use of the pause pointer, and a reload makes that pointer
 * stale.
 */
#include "missions/pause.hpp"

#include <functional>

#include "mission_fixture.hpp"
#include "platform/engine/log.hpp"

using namespace mission_test;
using heliops::Pause;

TEST_F(Mission, BackKeyPausesAndTheFreezeComesAfterFourTenths) {
  Start();
  hx::LogCapture log;
  Back();
  EXPECT_TRUE(Pause::p);
  EXPECT_TRUE(Active("PauseMenu"));
  EXPECT_FALSE(Active("TopBar"));
  EXPECT_FALSE(Radar()->enabled());
  EXPECT_TRUE(hx::AudioListener::pause());
  EXPECT_TRUE(log.contains("pause button"));
  EXPECT_EQ(hx::Time::timeScale(), 1.0f);
  // The two waits bracket the delay: at 0.35 seconds time still runs, and at about 0.45 it has
  // stopped.
  Seconds(0.35);
  EXPECT_EQ(hx::Time::timeScale(), 1.0f);
  Seconds(0.1);
  EXPECT_EQ(hx::Time::timeScale(), 0.0f);

  // Resuming has no delay: the time scale is back to 1 without another wait.
  Back();
  EXPECT_FALSE(Pause::p);
  EXPECT_EQ(hx::Time::timeScale(), 1.0f);
  EXPECT_FALSE(Active("PauseMenu"));
  EXPECT_TRUE(Active("TopBar"));
  EXPECT_TRUE(Radar()->enabled());
  EXPECT_FALSE(hx::AudioListener::pause());
  EXPECT_TRUE(log.contains("unpausen hide banner"));
}

TEST_F(Mission, SecondBackWithinTheFreezeDelayIsDroppedNotQueued) {
  Start();
  Back();
  Frames(3);
  Back();  // time scale still 1: unpause refuses
  EXPECT_TRUE(Pause::p);
  EXPECT_TRUE(Active("PauseMenu"));
  // The wait runs past the freeze delay, so the refused press can be seen to have neither
  // cancelled the freeze nor, in the frames after it, ended it.
  Seconds(0.5);
  EXPECT_EQ(hx::Time::timeScale(), 0.0f);
  Frames(5);
  EXPECT_EQ(hx::Time::timeScale(), 0.0f);
  Back();  // a third press resumes
  EXPECT_EQ(hx::Time::timeScale(), 1.0f);
}

TEST_F(Mission, PauseMenuTipIsOneOfTheSix) {
  Start();
  Back();
  const auto& tips = Pause::AllTips();
  // Membership is checked and not one fixed text, so whichever tip is picked will pass.
  EXPECT_NE(std::find(tips.begin(), tips.end(), Text("PauseMenu/PauseTip")), tips.end());
  EXPECT_EQ(pause->Tips, tips);
}

// Game over leaves Pause::p false, so the back key takes the pausing path: it clicks, but the open
// dialog keeps the menu from showing.
TEST_F(Mission, EndDialogsIgnoreTheBackKeyButTheGameOverOneClicks) {
  Start();
  pause->GameOver();
  EXPECT_TRUE(Active("GameOverDialog"));
  EXPECT_FALSE(Active("TopBar"));
  EXPECT_FALSE(Radar()->enabled());
  EXPECT_FALSE(Pause::p);  // the world keeps running behind it
  int clicks = Clicks();
  Back();
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_FALSE(Active("PauseMenu"));
  // Half a second is longer than the freeze delay, so a freeze started by the ignored press would
  // show here.
  Seconds(0.5);
  EXPECT_EQ(hx::Time::timeScale(), 1.0f);
}

// Unlike game over, completing the mission sets Pause::p. The back key therefore goes to the
// resuming path, where it makes no click and leaves the dialog up.
TEST_F(Mission, MissionCompleteDialogSwallowsTheBackKey) {
  Start();
  pause->Missioncomplete();
  EXPECT_TRUE(Pause::p);
  int clicks = Clicks();
  Back();  // p is set: unpause, which refuses
  EXPECT_EQ(Clicks(), clicks);
  EXPECT_TRUE(Active("MissionCompdialog"));
  EXPECT_TRUE(Pause::p);
}

TEST_F(Mission, SoundOffMutesTheMissionAndItsClicks) {
  // The switch is stored before Start because the volume is checked straight after the mission has
  // begun.
  e.store().SetInt(heliops::keys::kSound, 0);
  Start();
  EXPECT_EQ(hx::AudioListener::volume(), 0.0f);
  Back();
  EXPECT_EQ(Clicks(), 0);
}

TEST_F(Mission, SettlementAccountsForBountiesRewardAndAmmunition) {
  // Cash held before Start is the previous cash. What is stored during the flight counts as
  // destruction: 2050 - 1000 = 1050.
  e.store().SetInt(heliops::keys::kCash, 1000);
  Start();
  hx::PlayerPrefs::SetInt(heliops::keys::kCash, 1000 + 800 + 250);  // bounties paid during the flight
  hx::Find("Appache")->GetComponent<heliops::AmmoUsedCost>()->AmmoUsedPrice = 150;
  pause->Missioncomplete();
  EXPECT_EQ(Text("MissionCompdialog/PreviousCashText"), "1000 $");
  EXPECT_EQ(Text("MissionCompdialog/DestructionCashText"), "1050 $");
  EXPECT_EQ(Text("MissionCompdialog/AmmoUsedText"), "150 $");
  // The reward can be any amount from 30000 to 49999, so the later checks use the amount really
  // given.
  EXPECT_GE(pause->MissionRewardCash, 30000);
  EXPECT_LT(pause->MissionRewardCash, 50000);
  EXPECT_EQ(Text("MissionCompdialog/MissionRewardText"), std::to_string(pause->MissionRewardCash) + " $");
  // With a reward of 35000 the total is 1000 + 1050 + 35000 - 150 = 36900, and that replaces the
  // stored cash.
  const int total = 1000 + 1050 + pause->MissionRewardCash - 150;
  EXPECT_EQ(pause->TotalCash, total);
  EXPECT_EQ(Text("MissionCompdialog/TotalCashText"), std::to_string(total) + " $");
  EXPECT_EQ(hx::PlayerPrefs::GetInt(heliops::keys::kCash, -1), total);
}

TEST_F(Mission, NegativeTotalStoresZeroAndShowsTheMinus) {
  Start();
  // The reward stays below 50000, so a bill of 60000 outweighs it whatever the amount. The dialog
  // shows the true debt, while the store is held at zero.
  hx::Find("Appache")->GetComponent<heliops::AmmoUsedCost>()->AmmoUsedPrice = 60000;
  pause->Missioncomplete();
  EXPECT_LT(pause->TotalCash, 0);
  EXPECT_EQ(Text("MissionCompdialog/TotalCashText"), std::to_string(pause->TotalCash) + " $");
  EXPECT_EQ(Text("MissionCompdialog/TotalCashText")[0], '-');
  EXPECT_EQ(hx::PlayerPrefs::GetInt(heliops::keys::kCash, -1), 0);
}

TEST_F(Mission, WithoutAPlayerTheAmmunitionCostsNothing) {
  Start();
  hx::Destroy(hx::Find("Appache"));
  // The frame lets the player really go before the settlement looks for its ammunition bill.
  Frames(1);
  pause->Missioncomplete();
  EXPECT_EQ(Text("MissionCompdialog/AmmoUsedText"), "0 $");
}

TEST(PauseNext, GoesToTheFollowingMissionAndNowhereFromTheLast) {
  for (int n = 1; n <= 10; ++n) {
    hx::Engine fresh;
    // All ten scenes share one builder, so only the scene's name and index can tell next where it
    // is.
    for (int k = 1; k <= 10; ++k) fresh.AddScene(3 + k, "level" + std::to_string(k), BuildMissionFixture);
    fresh.LoadFirstScene(3 + n);
    fresh.Step(kDt);
    hx::Find("Plane")->GetComponent<Pause>()->next();
    // The scene change is checked two frames after the call, not at once.
    fresh.Step(kDt);
    fresh.Step(kDt);
    const std::string expected = n < 10 ? "level" + std::to_string(n + 1) : "level10";
    EXPECT_EQ(fresh.activeSceneName(), expected) << n;
  }
}

TEST_F(Mission, MenuAndRestartLeaveThePauseUnfrozen) {
  // Mission 3 is used so that a restart falling back to the first mission would be noticed.
  Start(3);
  Back();
  Seconds(0.5);
  ASSERT_EQ(hx::Time::timeScale(), 0.0f);
  pause->Restart();
  // Time and sound are checked before a frame is stepped: Restart itself must free them, not the
  // new scene.
  EXPECT_EQ(hx::Time::timeScale(), 1.0f);
  EXPECT_FALSE(hx::AudioListener::pause());
  Frames(2);
  EXPECT_EQ(e.activeSceneName(), "level3");
  EXPECT_FALSE(Pause::p);  // the new scene's first frame clears the flags
  // The reload replaced the old scene's objects, so the component has to be looked up again before
  // it is used.
  pause = hx::Find("Plane")->GetComponent<Pause>();
  Back();
  Seconds(0.5);
  pause->Menu();
  Frames(2);
  EXPECT_EQ(e.activeSceneName(), "storeScene2");
  EXPECT_EQ(hx::Time::timeScale(), 1.0f);
}

TEST_F(Mission, LosingFocusPausesAndRegainingItLeavesThePause) {
  Start();
  e.ApplicationPause(true);
  Frames(1);
  EXPECT_TRUE(Pause::p);
  EXPECT_TRUE(Active("PauseMenu"));
  Seconds(0.5);
  EXPECT_EQ(hx::Time::timeScale(), 0.0f);
  e.ApplicationPause(false);
  Frames(3);
  EXPECT_TRUE(Pause::p);  // never unpauses by itself
  EXPECT_EQ(hx::Time::timeScale(), 0.0f);
  e.ApplicationPause(true);  // already paused: nothing changes
  Frames(1);
  EXPECT_TRUE(Pause::p);
  Back();
  EXPECT_FALSE(Pause::p);
}

// Every way out of a paused mission, early (before the freeze) or late, leaves a running, audible game.
TEST_F(Mission, NoExitFromAPausedMissionLeavesTheGameFrozenOrSilent) {
  // A wait of 0.1 seconds leaves while the freeze is still pending, and 0.5 leaves after it has
  // landed. The two need different cleaning up: one a cancelled delay, the other a restored time
  // scale.
  struct Exit {
    const char* name;
    double pausedFor;
    std::function<void(Pause&)> leave;
  };
  const Exit exits[] = {
      {"menu early", 0.1, [](Pause& p) { p.Menu(); }},
      {"menu late", 0.5, [](Pause& p) { p.Menu(); }},
      {"restart early", 0.1, [](Pause& p) { p.Restart(); }},
      {"restart late", 0.5, [](Pause& p) { p.Restart(); }},
      {"another load early", 0.1, [](Pause&) { hx::SceneManager::LoadScene("storeScene2"); }},
      {"another load late", 0.5, [](Pause&) { hx::SceneManager::LoadScene("storeScene2"); }},
  };
  for (const Exit& x : exits) {
    SCOPED_TRACE(x.name);
    // All cases run on the same engine, so whatever one exit leaves behind would also reach the
    // next mission started.
    Start();
    Back();
    Seconds(x.pausedFor);
    // The last two cases load a scene without calling Pause at all, so the cleanup cannot live in
    // Menu and Restart alone.
    x.leave(*pause);
    Frames(2);
    Seconds(0.5);  // a freeze still pending from the old mission must not land here
    EXPECT_EQ(hx::Time::timeScale(), 1.0f);
    EXPECT_FALSE(hx::AudioListener::pause());
  }
}
