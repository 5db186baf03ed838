/*
 * Plays arcade sorties frame by frame and judges them by their results: the draw list, the active
 * scene, the time scale, the stored scores and the objects still alive. A test feeds keys, presses
 * or damage, steps the engine, then reads; where a screen follows a change of mode one pass later,
 * the extra frame is part of what is checked. The Arcade and Waves tests build small scenes of
 * their own under number 14, while the scene and menu tests load the ones the game registers.
 * Preferences, settings and the time scale outlive a scene load, so several tests check what is
 * carried over or put back.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "arcade/arcade_menu.hpp"
#include "arcade/crash_on_contact.hpp"
#include "arcade/sortie_director.hpp"
#include "arcade_fixture.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/physics_bridge.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/services/settings.hpp"
#include "progress/keys.hpp"
#include "scenes/arcade_scenes.hpp"
#include "scenes/build_list.hpp"

using namespace arcade_test;
using heliops::GameUI;

namespace {
// Both helpers look the object up at each call, because a death or a reload replaces it. They do
// not check for null, so the jet must be alive.
hx::kits::WeaponController* Weapons() { return hx::Find("Player")->GetComponent<hx::kits::WeaponController>(); }
hx::kits::WeaponLauncher* Rockets() { return hx::Find("Rockets")->GetComponent<hx::kits::WeaponLauncher>(); }
}  // namespace

// Credit for a kill follows the object passed to ApplyDamage. The 500 damage exceeds the enemy's
// 100 HP, so it dies in each case and only the counting differs.
TEST_F(Arcade, OnlyKillsByThePlayerScore) {
  struct Case {
    const char* killer;  // nullptr: no killer
    int scoreAdd;
    int score, killed;
  } cases[] = {
      {"Player", 250, 250, 1},
      {"Player", 400, 400, 1},
      {"Bystander", 250, 0, 0},
      {nullptr, 250, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.killer ? c.killer : "none");
    // A fresh scene for each case also starts the score again: the second case expects 400, not
    // 250 + 400 = 650.
    Start();
    hx::GameObject* enemy = hx::Find("Enemy");
    // Set before the damage, since the amount has to be in place when the death is handled.
    enemy->GetComponent<heliops::EnemyDead>()->ScoreAdd = c.scoreAdd;
    enemy->GetComponent<heliops::DamageManager>()->ApplyDamage(500, c.killer ? hx::Find(c.killer) : nullptr);
    // One frame lets the dead enemy leave the scene and the HUD draw the new counts.
    Frames(1);
    EXPECT_EQ(Manager()->Score, c.score);
    EXPECT_EQ(Manager()->Killed, c.killed);
    EXPECT_EQ(hx::Find("Enemy"), nullptr);  // the death goes on either way
    EXPECT_NE(Drawn("Score " + std::to_string(c.score)), nullptr);
    EXPECT_NE(Drawn("Killed " + std::to_string(c.killed)), nullptr);
  }
}

// Neither death hook may depend on the manager: enemy and jet must still be removed when there is
// nobody to report to.
TEST_F(Arcade, WithoutAScoreKeeperDeathsStillHappenAndTheHudSkipsTheCounts) {
  gLayout.manager = false;
  Start();
  hx::Find("Enemy")->GetComponent<heliops::DamageManager>()->ApplyDamage(500, hx::Find("Player"));
  hx::Find("Player")->GetComponent<heliops::DamageManager>()->ApplyDamage(5000, nullptr);
  Frames(1);
  EXPECT_EQ(hx::Find("Enemy"), nullptr);
  EXPECT_EQ(hx::Find("Player"), nullptr);
  EXPECT_EQ(Ui()->Mode, GameUI::kPlaying);  // nobody to call the game over
  EXPECT_EQ(Drawn("Score 0"), nullptr);
}

// The places are measured from the screen edges. At 1000 x 600 the armour text ends 20 short of
// the right edge (780 + 200 = 980), the help line starts 50 above the bottom, and the icon sits
// 100 in from both.
TEST_F(Arcade, HudShowsArmourWeaponAndHelpAtTheirPlaces) {
  e.inputFeed().screenWidth = 1000;
  e.inputFeed().screenHeight = 600;
  Start();
  Frames(1);
  const hx::GuiItem* armour = Drawn("ARMOR 1000");
  ASSERT_NE(armour, nullptr);
  EXPECT_EQ(armour->rect, (hx::Rect{780, 20, 200, 30}));
  EXPECT_EQ(armour->alignment, hx::TextAnchor::UpperRight);
  ASSERT_NE(Drawn("Killed 0"), nullptr);
  EXPECT_EQ(Drawn("Killed 0")->rect, (hx::Rect{20, 20, 200, 30}));
  EXPECT_EQ(Drawn("Killed 0")->alignment, hx::TextAnchor::UpperLeft);
  EXPECT_EQ(Drawn("Score 0")->rect, (hx::Rect{20, 50, 200, 30}));
  EXPECT_EQ(Drawn("R : Switch Guns C : Change Camera")->rect, (hx::Rect{20, 550, 250, 30}));
  // The gun: its icon, and neither count nor reload text for endless ammunition.
  const hx::GuiItem* icon = DrawnAt({900, 500, 80, 80});
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->texture.name, "GunIcon");
  EXPECT_EQ(DrawnAt({770, 480, 200, 30}), nullptr);

  Key("R");
  // Gives the HUD a full pass after the switch, so the icon and count read below belong to weapon
  // 1.
  Frames(1);
  EXPECT_EQ(Weapons()->CurrentWeapon, 1);
  EXPECT_EQ(DrawnAt({900, 500, 80, 80})->texture.name, "MissileIcon");
  ASSERT_NE(DrawnAt({770, 480, 200, 30}), nullptr);
  EXPECT_EQ(DrawnAt({770, 480, 200, 30})->text, "4");

  // A launcher with no icon leaves the place empty; the HUD must not draw a blank texture there.
  Rockets()->Icon = {};
  Frames(1);
  EXPECT_EQ(DrawnAt({900, 500, 80, 80}), nullptr);
}

// The percentage is what remains, (1 - progress) * 100 with the fraction dropped. It replaces the
// count only when the ammunition is 0 and the progress is above 0; the last two rows each miss one
// of these conditions.
TEST_F(Arcade, ReloadTextCountsWhatIsLeftOfTheReload) {
  struct Case {
    int ammo;
    float progress;
    const char* text;
  } cases[] = {
      {0, 0.375f, "Reloading 62%"},  // 62.5 rounds down
      {0, 0.5f, "Reloading 50%"},
      {0, 0.9f, "Reloading 10%"},
      {0, 0.0f, "0"},  // the reload has not begun: the count
      {3, 0.375f, "3"},
  };
  Start();
  Key("R");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Rockets()->Reloading = false;  // hold the progress where the case puts it
    Rockets()->Ammo = c.ammo;
    Rockets()->ReloadingProcess = c.progress;
    Frames(1);
    // The default screen is 1280 x 720, so the label is at {1050, 600}: the same 230 and 120 from
    // the right and bottom edges as {770, 480} on the 1000 x 600 screen.
    const hx::GuiItem* label = DrawnAt({1280 - 230, 720 - 120, 200, 30});
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, c.text);
  }
  // The text can also be had without a scene, straight from the progress.
  EXPECT_EQ(GameUI::ReloadText(0.375f), "Reloading 62%");
}

// The key changes Mode at once, but the time scale, the controller and the cursor follow when the
// pause screen is first drawn, one frame later. The checks on both sides of Frames(1) fix that
// order.
TEST_F(Arcade, BackKeyPausesFromTheNextDrawingAndResumeGoesBack) {
  Start();
  auto* pc = Get<heliops::PlayerController>("Player");
  EXPECT_TRUE(hx::Input::cursorLocked());
  Back();
  EXPECT_EQ(Ui()->Mode, GameUI::kPaused);
  EXPECT_NE(Drawn("ARMOR 1000"), nullptr);  // this pass still drew the HUD
  EXPECT_EQ(hx::Time::timeScale(), 1.0f);
  Frames(1);
  EXPECT_EQ(hx::Time::timeScale(), 0.0f);
  EXPECT_FALSE(pc->Active);
  EXPECT_FALSE(hx::Input::cursorLocked());
  EXPECT_NE(Drawn("Pause"), nullptr);
  EXPECT_NE(Drawn("Resume"), nullptr);
  EXPECT_NE(Drawn("Main menu"), nullptr);
  // Restart belongs to the game over screen; a paused flight offers no such button.
  EXPECT_EQ(Drawn("Restart"), nullptr);
  hx::Time::SetTimeScale(1);  // something else lets time run: the pause screen stops it again
  Frames(1);
  EXPECT_EQ(hx::Time::timeScale(), 0.0f);
  Back();  // a second back key does not resume
  Frames(1);
  EXPECT_EQ(Ui()->Mode, GameUI::kPaused);

  Press("Resume");
  EXPECT_EQ(Ui()->Mode, GameUI::kPlaying);
  EXPECT_EQ(hx::Time::timeScale(), 1.0f);
  // Resuming sets the time scale within the press itself, while the controller and the cursor lock
  // are given back by the HUD passes that follow.
  Frames(2);
  EXPECT_TRUE(pc->Active);
  EXPECT_TRUE(hx::Input::cursorLocked());
}

// Losing the focus acts like the back key, but regaining it does not undo the pause. After a game
// over the end screen has to stay, or the player would be offered Resume instead of Restart.
TEST_F(Arcade, LosingTheFocusPausesAFlightButNotTheEndScreen) {
  Start();
  e.ApplicationPause(true);
  Frames(2);
  EXPECT_EQ(Ui()->Mode, GameUI::kPaused);
  EXPECT_EQ(hx::Time::timeScale(), 0.0f);
  e.ApplicationPause(false);
  Frames(2);
  EXPECT_EQ(Ui()->Mode, GameUI::kPaused) << "coming back leaves the pause to the player";
  Press("Resume");
  // Called directly, so the jet is still alive: it is the mode, not a missing player, that keeps
  // the pause screen away.
  Manager()->GameOver();
  e.ApplicationPause(true);
  Frames(2);
  EXPECT_EQ(Ui()->Mode, GameUI::kGameOver);
}

TEST_F(Arcade, PauseMainMenuRestoresTimeAndLoadsTheArcadeMenu) {
  Start();
  Back();
  Frames(1);
  Press("Main menu");
  // The time scale is not part of a scene. Unless the button restores it before the load, the menu
  // would start with time stopped.
  EXPECT_EQ(hx::Time::timeScale(), 1.0f);
  Frames(1);
  EXPECT_EQ(e.activeSceneName(), "Mainmenu");
}

TEST_F(Arcade, PlayerDeathShowsGameOverWhereTheBackKeyDoesNothing) {
  Start();
  hx::Find("Player")->GetComponent<heliops::DamageManager>()->ApplyDamage(5000, hx::Find("Enemy"));
  // No frame has passed since the damage: the death reports to the HUD inside the ApplyDamage
  // call.
  EXPECT_EQ(Ui()->Mode, GameUI::kGameOver);
  Frames(1);
  EXPECT_NE(Drawn("Game Over"), nullptr);
  EXPECT_NE(Drawn("Restart"), nullptr);
  EXPECT_NE(Drawn("Main menu"), nullptr);
  EXPECT_FALSE(hx::Input::cursorLocked());
  EXPECT_EQ(hx::Time::timeScale(), 1.0f);  // the world goes on behind the screen
  Back();
  Frames(1);
  EXPECT_EQ(Ui()->Mode, GameUI::kGameOver);
  EXPECT_EQ(hx::Time::timeScale(), 1.0f);
  EXPECT_NE(Drawn("Game Over"), nullptr);

  Press("Restart");
  // The press asks for the load and the next frame carries it out, so the scene and its objects
  // are looked up again only after that.
  Frames(1);
  EXPECT_EQ(e.activeSceneName(), "Sortie1");
  EXPECT_EQ(Ui()->Mode, GameUI::kPlaying);
  ASSERT_NE(hx::Find("Player"), nullptr);

  // A second death, in the restarted scene, brings the end screen back so that its other button
  // can be tried.
  hx::Find("Player")->GetComponent<heliops::DamageManager>()->ApplyDamage(5000, nullptr);
  Frames(1);
  Press("Main menu");
  Frames(1);
  EXPECT_EQ(e.activeSceneName(), "Mainmenu");
}

// Odd sizes tell integer halves from fractional ones: 801 / 2 must give 400, not 400.5. The
// buttons are 300 wide and start at 400 - 150 = 250, while the title spans the whole width and is
// centred by its alignment.
TEST_F(Arcade, EndScreensLayOutOnIntegerHalves) {
  e.inputFeed().screenWidth = 801;
  e.inputFeed().screenHeight = 601;
  Start();
  Back();
  Frames(1);
  // W/2 = 400, H/2 = 300.
  EXPECT_EQ(Drawn("Pause")->rect, (hx::Rect{0, 310, 801, 30}));
  EXPECT_EQ(Drawn("Pause")->alignment, hx::TextAnchor::MiddleCenter);
  EXPECT_EQ(Drawn("Resume")->rect, (hx::Rect{250, 350, 300, 40}));
  EXPECT_EQ(Drawn("Main menu")->rect, (hx::Rect{250, 400, 300, 40}));
  const hx::GuiItem* logo = DrawnAt({400 - 128, 150, 256, 128});
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->texture.name, "Logo");
}

TEST_F(Arcade, GameOverWhilePausedRestartsAtNormalSpeed) {
  Start();
  Back();
  Frames(1);
  ASSERT_EQ(hx::Time::timeScale(), 0.0f);
  // Time stands still here, so the damage is applied by hand. The end screen must replace the
  // pause screen even at a time scale of 0.
  hx::Find("Player")->GetComponent<heliops::DamageManager>()->ApplyDamage(5000, nullptr);
  Frames(1);
  EXPECT_NE(Drawn("Game Over"), nullptr);
  Press("Restart");
  // Checked before the load: a restart that kept the scale at 0 would give the player a frozen
  // sortie.
  EXPECT_EQ(hx::Time::timeScale(), 1.0f);
  Frames(1);
  EXPECT_EQ(e.activeSceneName(), "Sortie1");
}

// The score keeper is present, yet nothing is drawn: without a jet the whole HUD is skipped,
// counts included. The end screen depends on the mode alone.
TEST_F(Arcade, WithoutAPlayerOnlyTheEndScreensDraw) {
  gLayout.player = false;
  Start();
  Frames(1);
  EXPECT_TRUE(e.gui().drawList.empty());
  Manager()->GameOver();
  Frames(1);
  EXPECT_NE(Drawn("Game Over"), nullptr);
}

TEST_F(Arcade, KeysAndPointerFlyTheJet) {
  Start();
  auto* jet = hx::Find("Player");
  auto heading = [&] { return jet->transform().eulerAngles().y; };
  struct Case {
    std::vector<std::string> keys;
    // Multiplying the measured change by this makes one test serve both directions: a left turn of
    // -20 times -1 is 20, above the 5 asked for.
    float turn;  // sign of the heading change
  } cases[] = {{{"A"}, -1}, {{"D"}, 1}, {{"A", "D"}, 0}, {{}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.size());
    e.inputFeed().keysHeld = {c.keys.begin(), c.keys.end()};
    // Lets the new keys take hold before the reference heading is read. For the rows with no turn
    // it also means that the turn of the row before must have died out after one frame.
    Frames(1);
    float before = heading();
    Frames(30);
    // The signed shortest difference: going from 0 to 340 counts as -20, so a left turn through
    // zero keeps its sign.
    float change = hx::DeltaAngle(before, heading());
    if (c.turn == 0) {
      EXPECT_NEAR(change, 0, 1e-3);
    } else {
      EXPECT_GT(change * c.turn, 5);
    }
  }
  e.inputFeed().keysHeld = {"W"};
  Seconds(1);
  auto* flight = jet->GetComponent<hx::kits::FlightSystem>();
  // W has to lift the speed above its floor, so one second of holding it is compared with SpeedMin
  // rather than with a fixed number.
  EXPECT_GT(flight->Speed, flight->SpeedMin);
  e.inputFeed().keysHeld.clear();

  // A pointer push up tips the nose down.
  e.inputFeed().axes["Mouse Y"] = 1;
  float y = jet->transform().position().y;
  Seconds(1);
  EXPECT_LT(jet->transform().position().y, y);
  e.inputFeed().axes["Mouse Y"] = 0;

  // "Fire1" held fires the current weapon every time it may.
  e.inputFeed().buttonsHeld = {"Fire1"};
  Seconds(1);
  e.inputFeed().buttonsHeld.clear();
  int shots = 0;
  // Shots are counted by the name given to copies of the "Shot" prefab. That prefab has no
  // components, so fired shots stay in the scene to be counted. At a FireRate of 0.1 one second
  // allows about 10; asking for 9 leaves room for frame rounding.
  e.ForEachObject([&](hx::GameObject& o) { shots += o.name == "Shot(Clone)"; });
  EXPECT_GE(shots, 9);

  // Inactive (the HUD would set it again each pass): nothing new is applied.
  e.inputFeed().keysHeld.clear();
  // A frame without keys first, so that no turn is still under way when the controller is switched
  // off.
  Frames(1);
  Ui()->setEnabled(false);
  Get<heliops::PlayerController>("Player")->Active = false;
  e.inputFeed().keysHeld = {"A"};
  Frames(1);
  float before = heading();
  Frames(30);
  EXPECT_NEAR(hx::DeltaAngle(before, heading()), 0, 1e-3);
}

// The options screen's rebinding: the jet follows the settings' keys from the next frame on.
TEST_F(Arcade, TheJetTurnsWithTheKeysTheSettingsName) {
  // Both halves matter: the old key must stop turning the jet as well as the new one start. A test
  // of J alone would pass even if A still worked.
  Start();
  auto* jet = hx::Find("Player");
  hx::Settings::Get().Set("input.jet.turnLeft", "J");
  e.inputFeed().keysHeld = {"A"};  // no longer a turn
  Frames(1);
  float before = jet->transform().eulerAngles().y;
  Frames(30);
  EXPECT_NEAR(hx::DeltaAngle(before, jet->transform().eulerAngles().y), 0, 1e-3);
  e.inputFeed().keysHeld = {"J"};
  Frames(1);
  before = jet->transform().eulerAngles().y;
  Frames(30);
  EXPECT_LT(hx::DeltaAngle(before, jet->transform().eulerAngles().y), -5);
  e.inputFeed().keysHeld.clear();
  // The settings are shared by the whole process, so the binding is put back, or later tests that
  // turn with A would fail.
  hx::Settings::Get().Reset();
}

// The switcher was built with one camera; after two frames it holds the chase view at index 0 and
// the cockpit at index 1.
TEST_F(Arcade, CockpitCameraJoinsTheSwitcherAndCChangesTheView) {
  Start();
  Frames(1);
  auto* switcher = Get<hx::kits::CameraSwitcher>("CameraSwitcher");
  ASSERT_EQ(switcher->Cameras.size(), 2u);
  EXPECT_TRUE(hx::Find("ChaseCamera")->activeSelf());
  Key("C");
  EXPECT_EQ(switcher->Index, 1);
  EXPECT_TRUE(hx::Find("CockpitCamera")->activeSelf());
  // A lookup by name may pass over an inactive object, so both a null result and an inactive
  // camera count as switched off.
  EXPECT_FALSE(hx::Find("ChaseCamera") && hx::Find("ChaseCamera")->activeSelf());
  // The cockpit goes down with the jet: the chase view takes over.
  hx::Find("Player")->GetComponent<heliops::DamageManager>()->ApplyDamage(5000, nullptr);
  Frames(2);
  EXPECT_EQ(switcher->Index, 0);
  hx::GameObject* chase = nullptr;
  // Walks over the objects instead of looking one up by name, so that a missing camera and an
  // inactive one fail at different checks.
  e.ForEachObject([&](hx::GameObject& o) {
    if (o.name == "ChaseCamera") chase = &o;
  });
  ASSERT_NE(chase, nullptr);
  EXPECT_TRUE(chase->activeSelf());
}

// The count is first + grow * (wave - 1), fraction dropped, then held to the cap. With 1 and 0.5,
// wave 2 gives 1.5 and so 1, wave 3 gives 2; with 3 and 2, wave 10 gives 21 and is cut to 12. A
// cap of 0 allows none.
TEST(SortieDirector, WavesGrowAndStopAtTheCap) {
  struct Case {
    int first;
    float grow;
    int wave, cap, count;
  } cases[] = {
      {1, 0.5f, 1, 12, 1},  {1, 0.5f, 2, 12, 1},   {1, 0.5f, 3, 12, 2}, {2, 1.0f, 5, 12, 6},
      {0, 0.34f, 4, 12, 1}, {3, 2.0f, 10, 12, 12}, {0, 0.0f, 9, 12, 0}, {1, 1.0f, 1, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(heliops::SortieDirector::CountFor(c.first, c.grow, c.wave, c.cap), c.count)
        << c.first << " + " << c.grow << " per wave, wave " << c.wave;
}

namespace {
// Holds no enemy of its own: those the tests count come from the director, which makes copies of
// the prefab named in JetTemplate. The prefab sets the "Enemy" tag itself, since counting and
// killing go by that tag.
void BuildWaveFixture(hx::SceneBuild& b) {
  hx::Engine& e = b.engine;
  e.RegisterPrefab("Drone", [](hx::Engine& en) {
    hx::GameObject* o = en.CreateObject("Drone");
    o->tag = "Enemy";
    o->AddComponent<heliops::DamageManager>()->HP = 100;
    o->AddComponent<heliops::EnemyDead>();
    return o;
  });
  e.CreateObject("GameManager")->AddComponent<heliops::GameManager>();
  e.CreateObject("GameUI")->AddComponent<heliops::GameUI>();
  hx::GameObject* jet = e.CreateObject("Player");
  jet->tag = "Player";
  jet->transform().SetPosition({0, 100, 0});
  jet->AddComponent<heliops::PlayerManager>();
  jet->AddComponent<heliops::DamageManager>()->HP = 1000;
  auto* d = e.CreateObject("SortieDirector")->AddComponent<heliops::SortieDirector>();
  d->JetTemplate = "Drone";
  d->Jets = 1;
  d->JetsGrow = 1;
  // No ground enemies, neither at first nor by growth, so the number of tagged objects is exactly
  // the number of jets: 1 in wave 1, 2 in wave 2.
  d->Ground = 0;
  d->GroundGrow = 0;
  d->HpGrow = 0.5f;
}
}  // namespace

class Waves : public Arcade {
 protected:
  // Replaces the base SetUp without calling it, so number 14 is the wave scene here. gLayout is
  // neither reset nor read by its builder.
  void SetUp() override {
    e.AddScene(14, "Sortie1", BuildWaveFixture);
    e.AddScene(22, "Mainmenu", [](hx::SceneBuild&) {});
  }
  int Drones() { return static_cast<int>(e.FindGameObjectsWithTag("Enemy").size()); }
  // The damage is far above the HP of any wave tested, and the player is named as killer so that
  // the kills score. The jet must therefore be alive.
  void KillAll() {
    for (hx::GameObject* o : e.FindGameObjectsWithTag("Enemy"))
      o->GetComponent<heliops::DamageManager>()->ApplyDamage(100000, hx::Find("Player"));
    Frames(1);
  }
  heliops::SortieDirector* Director() { return Get<heliops::SortieDirector>("SortieDirector"); }
};

TEST_F(Waves, AClearedWaveBringsALargerTougherOneAndTheBestScoreIsKept) {
  // Stored before the scene loads, because the director has to find the old best when it starts.
  hx::PlayerPrefs::SetInt(*heliops::keys::SortieBestKey(1), 400);
  Start();
  EXPECT_EQ(Director()->Sortie, 1);
  EXPECT_EQ(Director()->Best, 400);
  EXPECT_NE(Drawn("Wave 1 incoming"), nullptr);
  // The first wave comes about a second after the start, so 66 frames on top of Start() are just
  // enough.
  Seconds(1.1);
  EXPECT_EQ(Director()->Wave, 1);
  EXPECT_NE(Drawn("Wave 1"), nullptr);
  ASSERT_EQ(Drones(), 1);
  EXPECT_EQ(e.FindGameObjectsWithTag("Enemy")[0]->GetComponent<heliops::DamageManager>()->HP, 100);
  KillAll();
  EXPECT_EQ(hx::PlayerPrefs::GetInt("SortieBest1", 0), 400);  // 250 does not beat it
  // The pause before the next wave lies between 3.5 and 4.5 seconds: no drones yet at this point,
  // two of them one second later.
  Seconds(3.5);
  EXPECT_EQ(Drones(), 0);  // a breather between waves
  EXPECT_NE(Drawn("Wave 2 incoming"), nullptr);
  Seconds(1);
  EXPECT_EQ(Director()->Wave, 2);
  ASSERT_EQ(Drones(), 2);
  // Wave 2 has one step of growth: 100 * (1 + 0.5) = 150.
  EXPECT_EQ(e.FindGameObjectsWithTag("Enemy")[1]->GetComponent<heliops::DamageManager>()->HP, 150);
  KillAll();
  // Three kills at 250 each, one from wave 1 and two from wave 2. This passes the stored 400, so
  // the new best is written while the sortie is still running.
  EXPECT_EQ(Manager()->Score, 750);
  EXPECT_EQ(hx::PlayerPrefs::GetInt("SortieBest1", 0), 750);
  // A new try starts from nothing and never lowers the best.
  e.LoadScene("Sortie1");
  Frames(2);
  EXPECT_EQ(Director()->Best, 750);
  EXPECT_EQ(hx::PlayerPrefs::GetInt("SortieBest1", 0), 750);
}

// The scene has no ground object or collider, so it is the jet's height alone, 1 instead of 100,
// that brings it down.
TEST_F(Waves, FlyingIntoTheGroundIsACrash) {
  Start();
  hx::Find("Player")->transform().SetPosition({0, 1, 0});
  Frames(1);
  EXPECT_EQ(hx::Find("Player"), nullptr);
}

// Compares neighbours in the table, and equal values pass, so a sortie may hold a figure but not
// ease it. Aim, fire rate, armour and missiles run the other way: there the smaller number is the
// harder one.
TEST(SortieTable, EachSortieIsHarderThanTheOneBefore) {
  const auto& t = heliops::SortieTable();
  for (std::size_t i = 1; i < t.size(); ++i) {
    const auto &a = t[i - 1], &b = t[i];
    SCOPED_TRACE(b.title);
    EXPECT_GE(b.jets + b.helis + b.targets, a.jets + a.helis + a.targets);
    EXPECT_GE(b.enemyDamage, a.enemyDamage);
    EXPECT_LE(b.enemyAim, a.enemyAim);
    EXPECT_LE(b.enemyFireRate, a.enemyFireRate);
    EXPECT_LE(b.armor, a.armor);
    EXPECT_LE(b.missiles, a.missiles);
    EXPECT_GE(b.hpGrow, a.hpGrow);
  }
}

TEST(ArcadeScenes, EverySortieHasItsPlayerScoreKeeperHudAndWaves) {
  hx::Engine e;
  heliops::RegisterArcadeScenes(e);
  // One engine loads the sorties in turn, so each load also has to clear away the one before. A
  // failed ASSERT ends the whole test, not just that sortie.
  for (int n = 1; n <= 12; ++n) {
    const std::string name = "Sortie" + std::to_string(n);
    SCOPED_TRACE(name);
    ASSERT_TRUE(e.SceneIndex(name).has_value());
    e.LoadScene(name);
    for (int i = 0; i < 90; ++i) e.Step(kDt);  // past the first wave's arrival
    ASSERT_EQ(e.activeSceneName(), name);
    hx::GameObject* player = hx::FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->name, "Player");
    for (bool has : {player->GetComponent<heliops::PlayerController>() != nullptr,
                     player->GetComponent<heliops::PlayerManager>() != nullptr,
                     player->GetComponent<heliops::PlayerDead>() != nullptr,
                     player->GetComponent<heliops::DamageManager>() != nullptr})
      EXPECT_TRUE(has);
    auto* weapons = player->GetComponent<hx::kits::WeaponController>();
    ASSERT_NE(weapons, nullptr);
    ASSERT_EQ(weapons->WeaponLists.size(), 2u);
    // The order counts: the endless gun comes first and the limited launcher second, and the
    // second needs an icon for the HUD to show.
    EXPECT_TRUE(weapons->WeaponLists[0]->InfinityAmmo);
    EXPECT_FALSE(weapons->WeaponLists[1]->InfinityAmmo);
    EXPECT_FALSE(weapons->WeaponLists[1]->Icon.empty());
    EXPECT_NE(e.FindObjectOfType<heliops::GameManager>(), nullptr);
    EXPECT_NE(e.FindObjectOfType<heliops::GameUI>(), nullptr);
    auto* director = e.FindObjectOfType<heliops::SortieDirector>();
    ASSERT_NE(director, nullptr);
    EXPECT_EQ(director->Sortie, n);
    // After 90 frames, 1.5 seconds, the first wave is out and the second is not due, which is why
    // both the wave number and the enemies can be checked.
    EXPECT_EQ(director->Wave, 1);
    auto enemies = e.FindGameObjectsWithTag("Enemy");
    EXPECT_FALSE(enemies.empty());
    for (hx::GameObject* o : enemies) {
      EXPECT_EQ(o->name, "Enemy");
      EXPECT_NE(o->GetComponent<heliops::EnemyDead>(), nullptr);
    }
    EXPECT_EQ(e.FindObjectOfType<hx::kits::CameraSwitcher>()->Cameras.size(), 2u);
  }
}

// In the city sorties the guns stand on buildings, and a building is scenery like any other: the jet
// that flies into one is lost, the one passing over it is not.
TEST(ArcadeScenes, CityGunBuildingsAreSolidScenery) {
  struct Case {
    const char* where;
    float height;  // of the jet above the building's foot
    bool crashes;
  } cases[] = {{"into the building", 8, true}, {"over its roof", 45, false}};
  for (int n : {6, 12}) {
    for (const Case& c : cases) {
      SCOPED_TRACE("Sortie" + std::to_string(n) + ", " + c.where);
      // A new engine for each case, because the jet is lost in one of them and both must start
      // from the same scene.
      hx::Engine e;
      heliops::RegisterArcadeScenes(e);
      e.LoadScene("Sortie" + std::to_string(n));
      for (int i = 0; i < 90; ++i) e.Step(kDt);     // past the first wave's arrival
      hx::GameObject* turret = hx::Find("Turret");  // a ground gun's, on its roof
      ASSERT_NE(turret, nullptr);
      ASSERT_NE(turret->parent(), nullptr);
      hx::GameObject* player = hx::Find("Player");
      ASSERT_NE(player, nullptr);
      // Off the gun's own middle, within the building's 14 m.
      player->transform().SetPosition(turret->parent()->transform().position() + hx::Vec3{5, c.height, 5});
      // Three steps leave time for the contact to be noticed and the jet removed, yet at a
      // twentieth of a second they hardly move it from where it was put.
      for (int i = 0; i < 3; ++i) e.Step(kDt);
      EXPECT_EQ(hx::Find("Player") == nullptr, c.crashes);
    }
  }
}

TEST(ArcadeMenuTest, ListsBestsStartsSortiesAndGoesBack) {
  hx::Engine e;
  heliops::RegisterArcadeScenes(e);
  e.AddScene(0, "CommandoMenu", [](hx::SceneBuild&) {});
  // Stored before the menu loads, as the list is filled from the preferences. Sortie 7 is entry 6,
  // since the entries count from 0.
  hx::PlayerPrefs::SetInt("SortieBest7", 4250);
  e.LoadFirstScene(*e.SceneIndex("Mainmenu"));
  e.Step(kDt);
  e.Step(kDt);
  auto* menu = e.FindObjectOfType<heliops::ArcadeMenu>();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->BestScores.size(), 12u);
  EXPECT_EQ(menu->BestScores[6]->text, "Best 4250");
  EXPECT_EQ(menu->BestScores[0]->text, "No score yet");
  {
    hx::LogCapture log;
    // One past each end of 1 to 12: both are turned down, and the menu stays the active scene.
    menu->PlaySortie(13);
    menu->PlaySortie(0);
    e.Step(kDt);
    EXPECT_EQ(e.activeSceneName(), "Mainmenu");
    EXPECT_TRUE(log.contains("ArcadeMenu: no sortie 13"));
  }
  menu->PlaySortie(12);
  e.Step(kDt);
  e.Step(kDt);
  EXPECT_EQ(e.activeSceneName(), "Sortie12");
  e.LoadScene("Mainmenu");
  e.Step(kDt);
  e.Step(kDt);
  e.inputFeed().keyTaps.push_back("Escape");
  e.Step(kDt);
  e.Step(kDt);
  EXPECT_EQ(e.activeSceneName(), "CommandoMenu");
}

// Two identical boxes differ in their tag alone, so the test shows that the tag decides whether a
// contact is a crash.
TEST_F(Waves, FlyingIntoSolidSceneryIsACrashFlyingPastItIsNot) {
  struct Case {
    const char* tag;
    bool crashes;
  } cases[] = {{"Barrier", true}, {"Untagged", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    Start();
    hx::GameObject* jet = hx::Find("Player");
    jet->AddComponent<heliops::CrashOnContact>();
    jet->AddComponent<hx::Collider>()->shapes = {hx::Collider::Box({10, 3, 12})};
    auto* rb = jet->AddComponent<hx::Rigidbody>();
    // Kinematic and without gravity, so the flight system moves the jet and it does not drop
    // before it reaches the mesa.
    rb->isKinematic = true;
    rb->useGravity = false;
    auto* flight = jet->AddComponent<hx::kits::FlightSystem>();
    // The mesa stands 60 units ahead. At 60 units a second the jet reaches it in about one second,
    // and the two seconds flown below carry it past.
    flight->SpeedMin = 60;
    hx::GameObject* mesa = e.CreateObject("Mesa");
    mesa->tag = c.tag;
    mesa->transform().SetPosition({0, 100, 60});
    mesa->AddComponent<hx::Collider>()->shapes = {hx::Collider::Box({40, 40, 20})};
    Seconds(2);
    EXPECT_EQ(hx::Find("Player") == nullptr, c.crashes);
    EXPECT_EQ(Manager()->Score, 0);
    e.LoadScene("Sortie1");
    Frames(2);
  }
}

// The end screens' white title and buttons lie on a backdrop of their own, drawn first, so they
// read over the bright snow and sky of any sortie.
TEST(ArcadeScenes, EndScreensDrawTheirTitleAndButtonsOnABackdrop) {
  hx::Engine e;
  heliops::RegisterArcadeScenes(e);
  e.LoadScene("Sortie3");
  for (int i = 0; i < 30; ++i) e.Step(kDt);
  auto* ui = e.FindObjectOfType<GameUI>();
  ASSERT_NE(ui, nullptr);
  struct Case {
    int mode;
    const char* title;
    const char* first;
    const char* last;  // the pause screen's OPTIONS lies on the backdrop too
  };
  for (const Case& c : {Case{GameUI::kPaused, "Pause", "Resume", "OPTIONS"},
                        Case{GameUI::kGameOver, "Game Over", "Restart", "Main menu"}}) {
    SCOPED_TRACE(c.title);
    // Sets the screen directly instead of pausing or crashing first; one step then redraws the
    // list with it.
    ui->Mode = c.mode;
    e.Step(kDt);
    const auto& items = e.gui().drawList;
    auto at = [&](std::string_view text) {
      return std::find_if(items.begin(), items.end(), [&](const hx::GuiItem& i) { return i.text == text; });
    };
    auto title = at(c.title);
    ASSERT_NE(title, items.end());
    // the last texture drawn before the title is the one right under it
    auto backdrop = std::find_if(std::make_reverse_iterator(title), items.rend(), [](const hx::GuiItem& i) {
      return i.kind == hx::GuiItem::Kind::Texture && !i.texture.empty();
    });
    ASSERT_NE(backdrop, items.rend()) << "nothing is drawn under the title";
    const hx::Rect& r = backdrop->rect;
    // True when the inner rectangle lies wholly inside the backdrop; shared edges count as inside.
    auto covers = [&](const hx::Rect& in) {
      return r.x <= in.x && r.y <= in.y && r.x + r.width >= in.x + in.width && r.y + r.height >= in.y + in.height;
    };
    const float mid = static_cast<float>(hx::Screen::width()) / 2;
    // The title's own rectangle can be as wide as the screen, so the check takes the middle 200
    // units, where the centred words are.
    EXPECT_TRUE(covers({mid - 100, title->rect.y, 200, title->rect.height}));
    for (const char* button : {c.first, "Main menu", c.last}) {
      ASSERT_NE(at(button), items.end()) << button;
      EXPECT_TRUE(covers(at(button)->rect)) << button;
    }
  }
}
