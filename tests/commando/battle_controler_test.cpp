/*
 * Runs the battle level a frame at a time to check its clock, the draw of enemies, the win and
 * both ways of starting over. Its state lives in three places: the scene's objects, rebuilt at
 * each load; the controller's static flags; and the stored preferences, which carry the clock,
 * spawn slot, weapons and squad positions across a reload. A typical test calls Begin(1), passes
 * the weapons area with CheckHaveWeapons, which brings the enemies out, and then kills, waits or
 * dies. A death continues the battle from the stored values, while a retry starts it afresh, and
 * many checks tell these two apart.
 */
#include "commando/battle_controler.hpp"

#include <gtest/gtest.h>

#include <set>

#include "level_fixture.hpp"
#include "platform/engine/random.hpp"
#include "platform/kits/shooter/soldier.hpp"
#include "platform/kits/shooter/weapons.hpp"

namespace level_test {
namespace {

// Read by BuildBattle at each load, so a test changes them before Begin; SetUp restores 29 and 12.
inline int gEnemies = 29;
inline int gTarget = 12;

// The battle with the referee's screens, a container of enemies, the commando, four squad members
// and their four spawn slots.
void BuildBattle(hx::SceneBuild& b) {
  // The shared level goes in first; what follows adds the battle's own objects and links them to
  // the controller.
  BuildLevel(b);
  hx::Engine& e = b.engine;
  auto* battle = e.CreateObject("BattleControler")->AddComponent<BattleControler>();
  battle->EnemyToKill = gTarget;
  battle->timer = e.CreateObject("timer")->AddComponent<hx::Text>();
  hx::GameObject* player = e.CreateObject("RFPSPlayer");
  player->tag = "Player";
  player->transform().SetPosition({0, 1, 0});
  battle->RFPSPlayer = player;
  for (int i = 0; i < 4; ++i) {
    hx::GameObject* slot = e.CreateObject("PlayerPosition " + std::to_string(i));
    // Slot i stands at x = 100 * (i + 1), away from the commando's starting place, so his position
    // after a death tells which slot was used.
    slot->transform().SetPosition({100.0f * static_cast<float>(i + 1), 0, 0});
    battle->PlayerPosition.push_back(slot);
  }
  hx::GameObject* squad[4];
  for (int n = 1; n <= 4; ++n) {
    squad[n - 1] = e.CreateObject("Soilder" + std::to_string(n));
    // Squad member n starts at 100 * n, the same place as slot n - 1: member 2 and slot 1 share x
    // = 200.
    squad[n - 1]->transform().SetPosition({100.0f * static_cast<float>(n), 0, 0});
  }
  battle->Soilder1 = squad[0];
  battle->Soilder2 = squad[1];
  battle->Soilder3 = squad[2];
  battle->Soilder4 = squad[3];
  hx::GameObject* enemies = e.CreateObject("GameObjectContainAllEnemy");
  for (int i = 0; i < gEnemies; ++i) {
    hx::GameObject* o = e.CreateObject("Enemy", enemies);
    o->tag = "Enemy";
    o->transform().SetPosition({static_cast<float>(i) * 50, 0, 500});  // far apart, out of sight
    o->AddComponent<hx::kits::EnemyAI>();
  }
  battle->GameObjectContainAllEnemy = enemies;
  // The rack: three weapons he always has, then the battle's four.
  hx::GameObject* holder = e.CreateObject("FPSWeapons", player);
  auto* rack = holder->AddComponent<hx::kits::PlayerWeapons>();
  for (int i = 0; i < 7; ++i) {
    auto* w = e.CreateObject("Weapon " + std::to_string(i), holder)->AddComponent<hx::kits::FPSWeapon>();
    w->Owned = i < 3;
    rack->Weapons.push_back(w);
    // The battle's list starts at rack place 3, so its weapon i is rack weapon i + 3, and its last
    // one is number 6.
    if (i >= 3) battle->Weapons.push_back(w->gameObject().ref());
  }
  rack->FirstWeapon = battle->FirstWeapon = 1;
  battle->FPSWeapons = holder;
}

class Battle : public Level {
 protected:
  void SetUp() override {
    Level::SetUp();
    gEnemies = 29;
    gTarget = 12;
    // A fixed seed makes the random draw of enemies repeat from run to run.
    hx::Random::InitState(5);
    // Static flags outlive a scene and a test; without this, a squad member who fell in one test
    // would start the next one dead.
    BattleControler::Solilder1Alive = BattleControler::Solilder2Alive = true;
    BattleControler::Solilder3Alive = BattleControler::Solilder4Alive = true;
    e.AddScene(1, "Battle", BuildBattle);
  }
  // Follows the current instance at each call, since a reload makes a new controller. Valid only
  // once a battle has begun.
  BattleControler& B() { return *BattleControler::instance.get(); }
  hx::GameObject* Container() { return Obj("GameObjectContainAllEnemy"); }
  // Reads each enemy's own flag, so the result is the same whether or not the container around
  // them is shown.
  std::vector<bool> ActiveEnemies() {
    std::vector<bool> out;
    for (hx::GameObject* c : Container()->children()) out.push_back(c->activeSelf());
    return out;
  }
  int ActiveCount() {
    int n = 0;
    for (bool a : ActiveEnemies()) n += a;
    return n;
  }
  // Takes the continue path directly. The first frame finishes the old scene and reloads, and the
  // second is the first one of the new battle.
  void Die() {
    BattleControler::ContinueAfterDeath();
    Frames(2);
  }
};

// Fractions are dropped, so 59.99 still reads 00:59. Negative time shows as zero, and minutes may
// take a third digit: 6000 / 60 = 100.
TEST_F(Battle, ClockText) {
  struct Case {
    float seconds;
    const char* text;
  };
  const Case cases[] = {{180, "03:00"},  {125.5f, "02:05"}, {59.99f, "00:59"}, {60, "01:00"},
                        {0.5f, "00:00"}, {0, "00:00"},      {-3, "00:00"},     {6000, "100:00"}};
  for (const Case& c : cases) EXPECT_EQ(BattleControler::ClockText(c.seconds), c.text) << c.seconds;
}

// A fresh battle keeps a stored slot of 2 but turns 3, the last slot, back to 0, and writes 0 when
// the key is absent.
TEST_F(Battle, AFreshBattleResetsItsKeysAndHidesTheEnemies) {
  struct Case {
    int storedSlot;  // < 0: absent
    int slotAfter;
  };
  for (const Case& c : {Case{-1, 0}, Case{2, 2}, Case{3, 0}}) {
    // Each case gets an empty store, or the slot written by the case before would hide the absent
    // key.
    e.SetStore(hx::Store::InMemory());
    if (c.storedSlot >= 0) hx::PlayerPrefs::SetInt("PositionsOfPlayer", c.storedSlot);
    hx::PlayerPrefs::SetInt("hasWeapons0", 1);
    Begin(1);
    EXPECT_EQ(hx::PlayerPrefs::GetInt("PositionsOfPlayer", -1), c.slotAfter) << c.storedSlot;
    EXPECT_TRUE(hx::PlayerPrefs::HasKey("PositionsOfPlayer"));
    EXPECT_FALSE(Container()->activeSelf());
  }
  // One frame has been taken off the full 180 seconds and stored.
  EXPECT_FLOAT_EQ(hx::PlayerPrefs::GetFloat("TimeLeft", 0), 180 - static_cast<float>(kDt));
}

TEST_F(Battle, TheWeaponsAreaDrawsTheEnemiesThatStayAway) {
  Begin(1);
  hx::LogCapture cap;
  B().CheckHaveWeapons();
  EXPECT_TRUE(Container()->activeSelf());
  std::vector<bool> active = ActiveEnemies();
  // The target decides how many stay: 29 enemies less 12 to kill leaves 17 to hide, the number in
  // the log line below.
  EXPECT_EQ(ActiveCount(), 12);
  EXPECT_TRUE(active[0]) << "enemy 0 always takes part";
  EXPECT_TRUE(cap.contains("17enemy"));

  // A second visit leaves the same enemies: hiding more would leave fewer than the target.
  B().CheckHaveWeapons();
  EXPECT_EQ(ActiveEnemies(), active);
  EXPECT_EQ(B().EnemyToKill, 12);
}

// The draw picks from indices 1 to 28, so it can hide 28 at most. Of 40 enemies with a target of 1
// it should hide 39 but manages 28, which leaves 12 and a log line. Of 10 with a target of 0 it
// can hide 9.
TEST_F(Battle, TheDrawStaysWithinTheEnemiesThereAre) {
  struct Case {
    int enemies, target;
    int active;  // left active after the draw
    bool logged;
  };
  const Case cases[] = {
      {29, 1, 1, false},                    // the most the draw can hide: 28
      {29, 0, 1, true},                     // one more than that would draw for ever
      {40, 1, 12, true},                    // enemies past 28 never take part in the draw
      {10, 3, 3, false},                    // fewer than 29: only indices that exist
      {10, 0, 1, true},  {5, 9, 5, false},  // fewer than the target: nothing to hide
      {0, 3, 0, false},
  };
  for (const Case& c : cases) {
    gEnemies = c.enemies;
    gTarget = c.target;
    Begin(1);
    hx::LogCapture cap;
    B().RendomAciveEnemy();
    // The draw switches off single enemies; the container itself is still hidden at this point and
    // is shown separately.
    Container()->SetActive(true);
    EXPECT_EQ(ActiveCount(), c.active) << c.enemies << " enemies, target " << c.target;
    EXPECT_EQ(cap.containsPart("leave only"), c.logged) << c.enemies << " enemies, target " << c.target;
    // With no enemies the list is empty and has no element 0 to read.
    if (c.enemies > 0) {
      EXPECT_TRUE(ActiveEnemies()[0]);
    }
  }
}

TEST_F(Battle, TheClockRunsOutUnderASecond) {
  Begin(1);
  // Chosen to fall between frames: after two the clock holds 1 + 0.5 * kDt and reads 00:01, after
  // the third 1 - 0.5 * kDt and reads 00:00. The battle is lost there, not at true zero.
  B().timeleft = 1 + 2.5f * static_cast<float>(kDt);
  Frames(2);
  EXPECT_EQ(Text("timer"), "00:01");
  EXPECT_FALSE(gamecontroler::isgameover);
  // Set by hand to show that running out of time clears it, so that what follows is not taken for
  // a continued battle.
  BattleControler::IsPlayerDieInBattle = true;
  Frames(1);
  EXPECT_EQ(Text("timer"), "00:00");
  EXPECT_TRUE(gamecontroler::isgameover) << "fails in the frame that reads 00:00";
  EXPECT_FALSE(BattleControler::IsPlayerDieInBattle);
  Frames(1);
  EXPECT_EQ(Screens(), "gameover");
  EXPECT_FALSE(Shown("timer"));
  // One more frame has run since the loss, but the stored time has not moved: the clock stops with
  // the game over.
  EXPECT_NEAR(hx::PlayerPrefs::GetFloat("TimeLeft", 0), 1 - 0.5 * kDt, 1e-4);
}

TEST_F(Battle, AFrameThatStepsPastZeroStillTimesOut) {
  Begin(1);
  // Less than one frame of 0.0167, so the clock jumps from above zero to below it without ever
  // being exactly zero.
  B().timeleft = 0.01f;
  Frames(1);
  EXPECT_TRUE(gamecontroler::isgameover);
  EXPECT_EQ(Text("timer"), "00:00");
}

TEST_F(Battle, TheKillTargetWinsTwoSecondsLater) {
  Begin(1);
  B().CheckHaveWeapons();
  for (int i = 0; i < 12; ++i) gamecontroler::EnemyKilled(false);
  Frames(2);
  EXPECT_EQ(gamecontroler::DeadEnemies, 0) << "the counter drops back until the win panel";
  EXPECT_EQ(Text("KilledEnemy"), "Dead 0/12");
  // With the two frames already run this comes to about 1.93 seconds, just short of the panel; the
  // 0.2 below carries it past two.
  Seconds(1.9);
  EXPECT_FALSE(Shown("gameclear"));
  Seconds(0.2);
  EXPECT_TRUE(Shown("gameclear"));
  EXPECT_FALSE(Shown("timer"));
  EXPECT_EQ(hx::PlayerPrefs::GetInt("Battle", 0), 1);
  // Winning the battle marks its own key and leaves the level progress alone.
  EXPECT_EQ(hx::PlayerPrefs::HasKey("UnlockedLevels"), false);
}

TEST_F(Battle, TheCommandosDeathContinuesTheBattle) {
  Begin(1);
  B().CheckHaveWeapons();
  Seconds(10);
  // Squad member 2 falls where he stands; the others are saved by the fade.
  Obj("Soilder2")->transform().SetPosition({7, 0, 8});
  BattleControler::SavePositionOfSoilder(2, {7, 0, 8});
  // Moved away after the save, so that finding him at {7, 0, 8} later can only come from the
  // stored spot.
  Obj("Soilder2")->transform().SetPosition({-50, 0, -50});
  Obj("Soilder3")->transform().SetPosition({3, 0, 4});
  gamecontroler::EnemyKilled(false);
  const float clock = B().timeleft;

  struct Step {
    int slot;
    hx::Vec3 player;
  };
  // Each death moves on one slot from the stored 0, and the fourth wraps back to it. The positions
  // are those of the slots: slot 1 at x = 200, slot 3 at 400.
  const Step rotation[] = {{1, {200, 0, 0}}, {2, {300, 0, 0}}, {3, {400, 0, 0}}, {0, {100, 0, 0}}};
  for (const Step& s : rotation) {
    Die();
    EXPECT_TRUE(BattleControler::IsPlayerDieInBattle);
    EXPECT_EQ(hx::PlayerPrefs::GetInt("PositionsOfPlayer", -1), s.slot);
    EXPECT_EQ(Obj("RFPSPlayer")->transform().position(), s.player) << "slot " << s.slot;
    EXPECT_TRUE(Container()->activeSelf());
    // After a death the enemies are drawn and shown at once, without another visit to the weapons
    // area, and the kill made before it no longer counts.
    EXPECT_EQ(ActiveCount(), 12);
    EXPECT_EQ(gamecontroler::DeadEnemies, 0);
    EXPECT_TRUE(BattleControler::Solilder2Alive);
    if (s.slot == 1) {
      // One frame passed in the old scene and one in the new; the reload itself takes nothing from
      // the clock.
      EXPECT_NEAR(B().timeleft, clock - 2 * kDt, 1e-3) << "the clock carries on";
      EXPECT_EQ(Obj("Soilder2")->transform().position(), (hx::Vec3{7, 0, 8})) << "where he died";
      EXPECT_EQ(Obj("Soilder3")->transform().position(), (hx::Vec3{300, 0, 0})) << "home";
    }
    // Slot 2 brings squad member 3 back to where he stood at this death. He had been at home since
    // the first one, so the {3, 0, 4} saved then has been overwritten.
    if (s.slot == 2) {
      EXPECT_EQ(Obj("Soilder3")->transform().position(), (hx::Vec3{300, 0, 0}));
    }
  }

  // Retry starts afresh.
  gamecontroler::instance->retrygame();
  Frames(2);
  EXPECT_FALSE(BattleControler::IsPlayerDieInBattle);
  EXPECT_FALSE(Container()->activeSelf());
  EXPECT_FLOAT_EQ(B().timeleft, 180 - static_cast<float>(kDt));
}

// A squad member who fell in one run stands again in the next: the commando's death in the fresh
// battle saves where he is now, not the old run's death spot.
TEST_F(Battle, RetryStandsTheWholeSquadUpAgain) {
  Begin(1);
  B().CheckHaveWeapons();
  BattleControler::SavePositionOfSoilder(2, {7, 0, 8});
  ASSERT_FALSE(BattleControler::Solilder2Alive);
  gamecontroler::instance->retrygame();
  Frames(2);
  for (bool alive : {BattleControler::Solilder1Alive, BattleControler::Solilder2Alive, BattleControler::Solilder3Alive,
                     BattleControler::Solilder4Alive})
    EXPECT_TRUE(alive);
  B().CheckHaveWeapons();
  // Neither his home nor the old death spot, so the check at the end can tell which position was
  // restored.
  Obj("Soilder2")->transform().SetPosition({-50, 0, -50});
  Die();  // spawn slot 1 is squad member 2's: he comes back where he stood
  ASSERT_EQ(hx::PlayerPrefs::GetInt("PositionsOfPlayer", -1), 1);
  EXPECT_EQ(Obj("Soilder2")->transform().position(), (hx::Vec3{-50, 0, -50}));
}

TEST_F(Battle, TheWeaponsCarriedOutOfTheYardComeBackAfterADeath) {
  Begin(1);
  // Looks the weapon up by its rack number each time, because the objects are replaced after the
  // death.
  auto weapon = [&](int i) { return Obj("Weapon " + std::to_string(3 + i))->GetComponent<hx::kits::FPSWeapon>(); };
  auto* rack = Obj("FPSWeapons")->GetComponent<hx::kits::PlayerWeapons>();
  EXPECT_EQ(rack->CurrentWeapon, 1);
  weapon(1)->Owned = weapon(3)->Owned = true;
  B().CheckHaveWeapons();
  weapon(3)->Owned = false;  // dropped later: the record of the gate stays
  B().CheckHaveWeapons();
  // Weapons he did not carry are stored as 0, not left out: a missing key would read as -1 and
  // fail.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(hx::PlayerPrefs::GetInt("hasWeapons" + std::to_string(i), -1), i == 1 || i == 3) << i;

  Die();
  rack = Obj("FPSWeapons")->GetComponent<hx::kits::PlayerWeapons>();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(weapon(i)->Owned, i == 1 || i == 3) << i;
  // He carried battle weapons 1 and 3, rack places 4 and 6, and the higher one becomes the first
  // weapon.
  EXPECT_EQ(B().FirstWeapon, 6);
  EXPECT_EQ(rack->FirstWeapon, 6);
  EXPECT_EQ(rack->CurrentWeapon, 6) << "he holds the best of them";
}

TEST_F(Battle, ABadStoredSpawnSlotStartsTheRotationAgain) {
  for (int stored : {-7, 3, 41}) {
    Begin(1);
    // Stored after Begin, because a fresh battle would already have put a 3 right. The next slot
    // would be -6, 4 or 42, none of them within 0 to 3, so the rotation restarts at 0.
    hx::PlayerPrefs::SetInt("PositionsOfPlayer", stored);
    Die();
    EXPECT_EQ(hx::PlayerPrefs::GetInt("PositionsOfPlayer", -1), 0) << stored;
    EXPECT_EQ(Obj("RFPSPlayer")->transform().position(), (hx::Vec3{100, 0, 0})) << stored;
  }
}

TEST_F(Battle, ABattleWithoutItsReferencesStillRuns) {
  // Registers scene 1 again with a bare controller, in place of the full battle set up before.
  e.AddScene(1, "Battle", [](hx::SceneBuild& b) {
    BuildLevel(b);
    b.engine.CreateObject("BattleControler")->AddComponent<BattleControler>()->EnemyToKill = 3;
  });
  // Opened before Begin, since the messages about missing references are logged as the scene
  // starts.
  hx::LogCapture cap;
  Begin(1);
  for (const char* field : {"RFPSPlayer", "timer", "GameObjectContainAllEnemy", "Soilder3"})
    EXPECT_TRUE(cap.contains(std::string("BattleControler: no ") + field + " in this scene")) << field;
  EXPECT_TRUE(cap.contains("BattleControler: fewer than 4 spawn slots"));
  B().CheckHaveWeapons();
  BattleControler::SavePositionOfSoilder(1, {1, 1, 1});
  Die();
  Die();
  // The slot still advances by one with each death, from 0 to 2, though there is no place to put
  // the commando.
  EXPECT_EQ(hx::PlayerPrefs::GetInt("PositionsOfPlayer", -1), 2);
  Seconds(1);
  EXPECT_EQ(e.activeSceneIndex(), 1);
}

TEST_F(Battle, SquadMembersOutsideOneToFourAreIgnored) {
  Begin(1);
  BattleControler::SavePositionOfSoilder(0, {1, 2, 3});
  BattleControler::SavePositionOfSoilder(5, {1, 2, 3});
  EXPECT_FALSE(hx::PlayerPrefs::HasKey("Player0X"));
  // Number 5 must be ignored rather than taken for the last member, so member 4 is still standing.
  EXPECT_TRUE(BattleControler::Solilder4Alive);
  BattleControler::SavePositionOfSoilder(4, {1, 2, 3});
  EXPECT_FALSE(BattleControler::Solilder4Alive);
  EXPECT_EQ(hx::PlayerPrefs::GetFloat("Player4X", 0), 1);
  // The key names mix a capital X with small y and z. They must be spelled exactly so, or the
  // stored position is not found.
  EXPECT_EQ(hx::PlayerPrefs::GetFloat("Player4y", 0), 2);
  EXPECT_EQ(hx::PlayerPrefs::GetFloat("Player4z", 0), 3);
}

}  // namespace
}  // namespace level_test
