/*
 * Runs whole levels through their states: playing, paused, failed, won and left for another scene.
 * A test starts a scene with Begin, sets the controller's static flags or calls its button
 * methods, steps frames, and then reads the visible panels, the clock, the sound, the saved
 * preferences and the advertisement log. Scene 3 is the campaign and scene 1 the battle, and
 * several rules differ between them. Flags take effect when a frame runs, so most checks follow at
 * least one frame.
 */
#include "commando/gamecontroler.hpp"

#include <gtest/gtest.h>

#include "level_fixture.hpp"

namespace level_test {
namespace {

TEST_F(Level, StartShowsThePlayingScreensAndResetsTheLevelState) {
  // Whatever the last level left behind.
  gamecontroler::ispause = gamecontroler::isgameover = gamecontroler::isgmeclear = true;
  gamecontroler::DeadEnemies = 9;
  gamecontroler::ShowKillText = gamecontroler::MissionItemDrop = true;
  gamecontroler::GameObjectName = "level 9-4";
  hx::Time::SetTimeScale(0);
  hx::AudioListener::SetPause(true);
  // Saved before Begin so that the level starts as mission 6, which CurrentLevel must show below.
  hx::PlayerPrefs::SetInt("CurrentLevels", 6);
  Begin(3);
  gamecontroler::MissionItemDrop = false;  // the zone name alone does not bring the drop button back
  Frames(1);

  EXPECT_EQ(Screens(), "ui2freak Minimap PauseBtn");
  EXPECT_FALSE(gamecontroler::ispause || gamecontroler::isgameover || gamecontroler::isgmeclear);
  EXPECT_EQ(gamecontroler::DeadEnemies, 0);
  EXPECT_EQ(gamecontroler::CurrentLevel, 6);
  EXPECT_EQ(gamecontroler::GameObjectName, "level 9-4") << "kept until a drop zone changes it";
  EXPECT_EQ(hx::Time::timeScale(), 1);
  EXPECT_FALSE(hx::AudioListener::pause());
  EXPECT_EQ(hx::Screen::sleepTimeout(), hx::Screen::kNeverSleep);
  EXPECT_EQ(gamecontroler::instance.get(), e.FindObjectOfType<gamecontroler>());
  EXPECT_EQ(Text("KilledEnemy"), "Dead 0");
}

TEST_F(Level, TheBattleCounterShowsTheKillTarget) {
  Begin(1);
  Frames(1);
  // In the battle the counter carries the target after a slash, while a campaign level shows the
  // bare number.
  EXPECT_EQ(Text("KilledEnemy"), "Dead 0/7");
  gamecontroler::EnemyKilled(false);
  gamecontroler::EnemyKilled(false);
  Frames(1);
  EXPECT_EQ(Text("KilledEnemy"), "Dead 2/7");
}

TEST_F(Level, WinningUnlocksOnlyTheHighestCampaignMission) {
  struct Case {
    int scene, current;
    int unlocked;  // < 0: absent, as on a fresh install
    int expected;
  };
  // A win raises the unlocked number by one only if the current mission is at or above it: 9 with
  // 9 unlocked gives 10, and 4 with 2 unlocked gives 3, not 5. Mission 2 with 5 unlocked changes
  // nothing, and an absent value ends as 1. The battle rows keep their number whatever the
  // mission.
  const Case cases[] = {
      {3, 0, -1, 1}, {3, 0, 1, 1}, {3, 9, 9, 10}, {3, 4, 2, 3}, {3, 2, 5, 5}, {1, 0, 0, 0}, {1, 3, 3, 3},
  };
  for (const Case& c : cases) {
    // A new store for each case, otherwise the unlocked number and the win marks of the row before
    // would still be there.
    e.SetStore(hx::Store::InMemory());
    hx::PlayerPrefs::SetInt("CurrentLevels", c.current);
    if (c.unlocked >= 0) hx::PlayerPrefs::SetInt("UnlockedLevels", c.unlocked);
    Begin(c.scene);
    gamecontroler::isgmeclear = true;
    Frames(3);
    const std::string sceneName = c.scene == 1 ? "Battle" : "CampaignMissions";
    EXPECT_EQ(hx::PlayerPrefs::GetInt("UnlockedLevels", 0), c.expected)
        << sceneName << ", mission " << c.current << ", unlocked " << c.unlocked;
    // Battle and campaign alike record the win under their scene's name.
    EXPECT_EQ(hx::PlayerPrefs::GetInt(sceneName, 0), 1) << sceneName;
    EXPECT_EQ(Screens(), "gameclear");
    EXPECT_EQ(hx::Time::timeScale(), 0);
  }
}

TEST_F(Level, PauseAndResumeByButtonAndBackKey) {
  Begin(1);
  hx::LogCapture cap;
  // The first round pauses with the button and the second with the back key; both must lead to the
  // same state, and resuming must undo all of it.
  for (int round = 0; round < 2; ++round) {
    if (round == 0) {
      Obj("gamecontroler")->GetComponent<gamecontroler>()->InvokeNow("pausebutton");
    } else {
      Back();
    }
    Frames(1);
    EXPECT_EQ(Screens(), "gamepause") << "round " << round;
    EXPECT_EQ(hx::Time::timeScale(), 0);
    EXPECT_TRUE(hx::AudioListener::pause());
    EXPECT_FALSE(hx::Input::cursorLocked()) << "a panel gives the pointer back";
    Obj("gamecontroler")->GetComponent<gamecontroler>()->InvokeNow("resumegame");
    Frames(1);
    EXPECT_EQ(Screens(), "ui2freak Minimap PauseBtn");
    EXPECT_EQ(hx::Time::timeScale(), 1);
    EXPECT_FALSE(hx::AudioListener::pause());
    EXPECT_TRUE(hx::Input::cursorLocked());
  }
  // The level was paused twice, so a count of one shows that the second pause did not ask again.
  EXPECT_EQ(Ads(cap, 1), 1) << "one pause advertisement per level";
}

TEST_F(Level, LosingTheWindowFocusPausesOnlyAPlayedLevel) {
  Begin(1);
  e.ApplicationPause(true);
  Frames(1);
  EXPECT_TRUE(gamecontroler::ispause);
  EXPECT_EQ(Screens(), "gamepause");

  Begin(1);
  Frames(1);
  // With the fail panel already up, losing the focus must not bring the pause panel up beside it.
  gamecontroler::isgameover = true;
  Frames(1);
  e.ApplicationPause(true);
  Frames(1);
  EXPECT_EQ(Screens(), "gameover") << "the fail panel stays alone";
}

TEST_F(Level, ResumeKeepsTheTouchControlsHiddenWhileTheCommandoFlies) {
  struct Case {
    int scene;
    bool onFoot, controls;
  };
  // Only the campaign row that is not on foot keeps the controls hidden. The battle row is not on
  // foot either and still gets them back.
  for (const Case& c : {Case{3, false, false}, Case{3, true, true}, Case{1, false, true}}) {
    FakeVehicle::onFoot = c.onFoot;
    Begin(c.scene);
    gamecontroler::instance->pausebutton();
    Frames(1);
    gamecontroler::instance->resumegame();
    EXPECT_EQ(Shown("ui2freak"), c.controls) << "scene " << c.scene << ", on foot " << c.onFoot;
  }
}

TEST_F(Level, FailedAndWonStates) {
  Begin(1);
  hx::LogCapture cap;
  // The fail panel clears a pause of the same frame, and beats a win of the same frame.
  gamecontroler::ispause = gamecontroler::isgameover = gamecontroler::isgmeclear = true;
  gamecontroler::DeadEnemies = 4;
  Frames(1);
  EXPECT_EQ(Screens(), "gamepause gameover") << "the paused block ran before the failed one";
  EXPECT_FALSE(gamecontroler::ispause);
  EXPECT_FALSE(gamecontroler::isgmeclear);
  EXPECT_EQ(gamecontroler::DeadEnemies, 0);
  // The win flag was set in the same frame, yet no win may be saved when the level has failed.
  EXPECT_EQ(hx::PlayerPrefs::HasKey("Battle"), false);
  EXPECT_EQ(Ads(cap, 2), 1);

  // Back while the fail panel is up: the pause panel comes up too, its advertisement once, and
  // the flag is gone again in the same frame.
  for (int i = 0; i < 2; ++i) {
    Back();
    Frames(1);
    EXPECT_TRUE(Shown("gamepause"));
    EXPECT_TRUE(Shown("gameover"));
    EXPECT_FALSE(gamecontroler::ispause);
  }
  EXPECT_EQ(Ads(cap, 1), 1);
  EXPECT_EQ(Ads(cap, 2), 1) << "one fail advertisement per level";
}

TEST_F(Level, KillNoticeAndCounter) {
  Begin(3);
  Frames(1);
  // Two kills within 2 s: the notice shows the count at the first, and goes 2 s after it.
  gamecontroler::EnemyKilled(false);
  Frames(1);
  EXPECT_EQ(Text("KillText"), "1 Kill");
  // The second kill comes one second into the notice. It raises the counter to 2 but neither
  // rewrites the text nor restarts the two seconds, so the notice is gone one second later.
  Seconds(1);
  gamecontroler::EnemyKilled(false);
  Frames(1);
  EXPECT_EQ(Text("KillText"), "1 Kill") << "written only when the notice comes up";
  EXPECT_EQ(Text("KilledEnemy"), "Dead 2");
  Seconds(1);
  EXPECT_FALSE(Shown("KillText"));

  // A squad member's death flashes the notice with an unchanged count.
  gamecontroler::EnemyKilled(true);
  Frames(1);
  EXPECT_EQ(Text("KillText"), "2 Kill");
  EXPECT_EQ(gamecontroler::DeadEnemies, 2);

  // A panel hides the notice.
  gamecontroler::instance->pausebutton();
  Frames(1);
  EXPECT_FALSE(Shown("KillText"));
  EXPECT_FALSE(gamecontroler::ShowKillText);
}

TEST_F(Level, DropZonesShowTheDropButton) {
  Begin(3);
  // Both zones are entered before a frame runs, so only the later name is left when the button
  // comes up.
  gamecontroler::EnteredDropZone("level 9-1");
  gamecontroler::EnteredDropZone("level 9-2");
  Frames(1);
  EXPECT_TRUE(Shown("DropButton"));
  EXPECT_EQ(gamecontroler::GameObjectName, "level 9-2") << "the second zone's name replaces the first";
  gamecontroler::LeftDropZone();
  Frames(1);
  EXPECT_FALSE(Shown("DropButton"));
  EXPECT_EQ(gamecontroler::GameObjectName, "");
}

TEST_F(Level, BombsArePlacedAtTheirSitesAndTheFifthWins) {
  hx::PlayerPrefs::SetInt("CurrentLevels", 8);
  Begin(3);
  hx::LogCapture cap;
  gamecontroler::EnteredDropZone("level 9-2");
  Frames(1);
  gamecontroler::instance->ItemDrop();
  Frames(1);
  // The zone name ending in 2 belongs to the site numbered 1, so the two numberings are one apart.
  EXPECT_EQ(Obj("LandMinesPosition 1"), nullptr) << "the site is destroyed";
  hx::GameObject* bomb = Obj("LevelMissionDropItem 8(Clone)");
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->transform().position(), (hx::Vec3{10, 0, -3}));
  EXPECT_FALSE(gamecontroler::MissionItemDrop);
  EXPECT_FALSE(Shown("DropButton"));
  EXPECT_TRUE(cap.contains("drop clicked"));

  // A zone that matches no site still counts.
  for (const char* zone : {"level 9-3", "somewhere", "level 9-4", "level 9-5"}) {
    gamecontroler::EnteredDropZone(zone);
    gamecontroler::instance->ItemDrop();
    Frames(1);
  }
  EXPECT_TRUE(cap.contains("level 9-3"));
  EXPECT_EQ(FakeMission::placed, 5);
  // The win follows the fifth bomb after about three seconds: not yet at 2.9, but set by 3.1.
  Seconds(2.9);
  EXPECT_FALSE(gamecontroler::isgmeclear);
  Seconds(0.2);
  EXPECT_TRUE(gamecontroler::isgmeclear);
}

TEST_F(Level, OtherMissionsDropAtTheirDestinationAndWinAfterTheFirstPress) {
  hx::PlayerPrefs::SetInt("CurrentLevels", 5);
  Begin(3);
  gamecontroler::EnteredDropZone("Laptop place");
  Frames(1);
  gamecontroler::instance->ItemDrop();
  Frames(1);
  EXPECT_TRUE(Shown("DropButton")) << "still in the zone";
  // The second press comes a second after the first, and two more seconds bring the win. A delay
  // restarted by the second press would still have a second to run here.
  Seconds(1);
  gamecontroler::instance->ItemDrop();
  Seconds(2);
  EXPECT_TRUE(gamecontroler::isgmeclear);
  // Each press leaves its own copy, and both lie at the same destination.
  int copies = 0;
  e.ForEachObject([&](hx::GameObject& g) {
    if (g.name == "LevelMissionDropItem 5(Clone)") {
      ++copies;
      EXPECT_EQ(g.transform().position(), (hx::Vec3{5, 0, 5}));
    }
  });
  EXPECT_EQ(copies, 2);
}

TEST_F(Level, ButtonsThatLeaveTheLevel) {
  struct Case {
    int scene;
    const char* op;
    int lands;
    const char* nextMark;
    long menuAds;
  };
  // Retry reloads the scene it was pressed in, while gotEXPERT leads to the battle from either
  // scene. The next button goes to the menu and leaves a mark that depends on the mode just
  // played; only gotmenu shows an advertisement.
  const Case cases[] = {
      {1, "retrygame", 1, "", 0},         {3, "retrygame", 3, "", 0}, {3, "gotmenu", 0, "", 1},
      {1, "gotEXPERT", 1, "", 0},         {3, "gotEXPERT", 1, "", 0}, {3, "gotnext", 0, "MissionsMode", 0},
      {1, "gotnext", 0, "DeathMatch", 0},
  };
  for (const Case& c : cases) {
    heliops::menucontroler::IsNextBtnClicked.clear();
    // Set before each button so that the check below can tell that retrygame clears it and the
    // others leave it alone.
    BattleControler::IsPlayerDieInBattle = true;
    Begin(c.scene);
    gamecontroler::isgameover = true;
    Frames(1);
    hx::LogCapture cap;
    gamecontroler::instance->InvokeNow(c.op);
    // Checked before any frame runs, so the clock and the sound must be restored by the button
    // call itself and not by the scene that loads next.
    EXPECT_EQ(hx::Time::timeScale(), 1) << c.op;
    EXPECT_FALSE(hx::AudioListener::pause()) << c.op;
    Frames(2);
    EXPECT_EQ(e.activeSceneIndex(), c.lands) << c.op << " from " << c.scene;
    EXPECT_EQ(heliops::menucontroler::IsNextBtnClicked, c.nextMark) << c.op << " from " << c.scene;
    EXPECT_EQ(Ads(cap, 1), c.menuAds) << c.op;
    EXPECT_EQ(BattleControler::IsPlayerDieInBattle, std::string_view(c.op) != "retrygame") << c.op;
    if (c.lands == 0) {
      EXPECT_FALSE(hx::Input::cursorLocked()) << "the menu gets the pointer back";
    }
    if (c.lands != 0) {
      EXPECT_EQ(Screens(), "ui2freak Minimap PauseBtn") << c.op;
    }
  }
}

TEST_F(Level, TheCommandosDeathOutsideTheBattleFailsTheLevelASecondLater) {
  Begin(3);
  Frames(1);
  gamecontroler::CommandoFadedOut();
  // The two waits bracket the delay: the level has not failed after 0.95 seconds and has failed by
  // 1.05.
  Seconds(0.95);
  EXPECT_FALSE(gamecontroler::isgameover);
  Seconds(0.1);
  EXPECT_TRUE(gamecontroler::isgameover);
  Frames(1);
  EXPECT_EQ(Screens(), "gameover");
}

TEST_F(Level, ASceneWithoutItsReferencesStillRuns) {
  // Has to be set before Begin, which sets up the scene without the objects the controller refers
  // to.
  gWithReferences = false;
  hx::LogCapture cap;
  Begin(3);
  Frames(2);
  for (const char* field : {"gameover", "gamepause", "KilledEnemy", "DropButton"})
    EXPECT_TRUE(cap.contains(std::string("gamecontroler: no ") + field + " in this scene")) << field;
  // From here on each call would normally touch one of the absent objects. The run must get
  // through them all, and the stopped clock at the end shows that a win is still handled.
  gamecontroler::EnemyKilled(false);
  gamecontroler::EnteredDropZone("level 9-1");
  hx::PlayerPrefs::SetInt("CurrentLevels", 8);
  gamecontroler::instance->ItemDrop();
  Back();
  Frames(1);
  gamecontroler::instance->resumegame();
  gamecontroler::isgmeclear = true;
  Frames(1);
  EXPECT_EQ(hx::Time::timeScale(), 0);
}

}  // namespace
}  // namespace level_test
