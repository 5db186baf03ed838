/*
 * Checks how the MissionController prepares the chosen campaign mission and when it declares it
 * won. Each test stores a mission number, loads a reduced missions scene, then reports events
 * through the controller's static methods and counters. The controller notices these in a later
 * frame, and a win shows two seconds after that as gamecontroler::isgmeclear. Counters and flags
 * are static and outlive a scene, so the fixture and some tests clear the ones they depend on
 * between plays.
 */
#include "commando/mission_controller.hpp"

#include <gtest/gtest.h>

#include <string>

#include "commando/gamecontroler.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/ui/ui.hpp"

using heliops::gamecontroler;
using heliops::MissionController;

namespace {

constexpr double kDt = 1.0 / 60.0;

// The missions scene reduced to the controller's references: ten groups, a destination for
// missions 1 and 5, the dogs and the objective line.
class Campaign : public ::testing::Test {
 protected:
  hx::Engine e;
  MissionController* mc = nullptr;

  void SetUp() override {
    gamecontroler::isgmeclear = false;
    gamecontroler::DeadEnemies = 0;
    MissionController::ActivateDestinationPlace = false;
    // The builder runs at each load, so mc is renewed by each Play and points at the controller of
    // the current scene.
    e.AddScene(3, "CampaignMissions", [this](hx::SceneBuild& b) {
      hx::Engine& en = b.engine;
      GameObject* o = en.CreateObject("MissionController");
      mc = o->AddComponent<MissionController>();
      // Kill targets by mission number: 5 for mission 0 and 14 for mission 6. The list ends there,
      // so missions 7 and up have no entry.
      mc->EnemyToKillInMission = {5, 0, 0, 0, 0, 0, 14};
      for (int i = 0; i < 10; ++i)
        mc->MissionsObjects.push_back(en.CreateObject("MissionsObjects " + std::to_string(i)));
      // Only slots 1 and 5 get an object; the other eight stay null and the controller has to cope
      // with that.
      mc->LevelDestinationPlace.resize(10);
      mc->LevelDestinationPlace[1] = en.CreateObject("Destination 1");
      mc->LevelDestinationPlace[5] = en.CreateObject("Destination 5");
      mc->ZombieDog = en.CreateObject("ZombieDog");
      GameObject* hud = en.CreateObject("MissionDescription");
      hx::Text* t = hud->AddComponent<hx::Text>();
      t->text = "authored";
      mc->MissionDescription = t;
    });
  }
  using GameObject = hx::GameObject;
  void Play(int mission) {
    // Stored before the load, since the controller takes the mission from CurrentLevels as the
    // scene starts.
    e.store().SetInt("CurrentLevels", mission);
    e.LoadFirstScene(3);
    e.Step(kDt);
    e.Step(kDt);
  }
  void Seconds(double s) {
    // The added half rounds to the nearest frame, so 1.95 s is 117 steps although the division may
    // fall just below it.
    for (int i = 0; i < static_cast<int>(s / kDt + 0.5); ++i) e.Step(kDt);
  }
  // Won exactly 2 s (within a frame) after now.
  void ExpectWonInTwoSeconds(const char* what) {
    // Looks after 117 frames and again 6 later, so the win has to fall around frame 120.
    Seconds(1.95);
    EXPECT_FALSE(gamecontroler::isgmeclear) << what << ": too early";
    Seconds(0.1);
    EXPECT_TRUE(gamecontroler::isgmeclear) << what;
  }
};

// Mission 12 lies outside the table: no group is shown and the text set in the scene stays. The
// dogs are hidden only in missions 0 to 2.
TEST_F(Campaign, SetUpShowsTheChosenMissionsGroupObjectiveAndDogs) {
  struct Case {
    int mission;
    const char* text;
    bool dogsShown;
  };
  const Case cases[] = {
      {0, "Kill 5 Enemies", false},
      {1, " Find and supply Weapon Boxes", false},
      {2, " Search, fly then land heliCopter", false},
      {3, "Destroy 5 Fuel Supply", true},
      {4, "Collect 5  Gold coins", true},
      {5, " Find Laptop and go to specfic location to jam signal", true},
      {6, "Kill atleast 14 Enemy", true},
      {7, "Kill 3 Zombies dog", true},
      {8, " Place 5 time Bomp to different Location", true},
      {9, " Find and Blast communication system", true},
      {12, "authored", true},
  };
  for (const Case& c : cases) {
    Play(c.mission);
    EXPECT_EQ(mc->MissionDescription->text, c.text) << c.mission;
    for (int i = 0; i < 10; ++i)
      EXPECT_EQ(mc->MissionsObjects[static_cast<std::size_t>(i)]->activeSelf(), i == c.mission)
          << "mission " << c.mission << " group " << i;
    // Hidden even in mission 1, which owns it; a destination appears only after its item has been
    // picked up.
    EXPECT_FALSE(mc->LevelDestinationPlace[1]->activeSelf());
    EXPECT_EQ(mc->ZombieDog->activeSelf(), c.dogsShown) << c.mission;
    EXPECT_EQ(MissionController::instance.get(), mc);
  }
}

TEST_F(Campaign, KillMissionsWinTwoSecondsAfterTheTargetEvenWhenTheCountJumpsPastIt) {
  Play(0);
  gamecontroler::DeadEnemies = 4;
  // Longer than the two-second delay, so a win wrongly started at 4 kills would have shown by now.
  Seconds(3);
  EXPECT_FALSE(gamecontroler::isgmeclear);
  gamecontroler::DeadEnemies = 6;  // two deaths in one frame
  ExpectWonInTwoSeconds("mission 0");

  // The flag is static, so the win of mission 0 would otherwise be taken for one of mission 6.
  gamecontroler::isgmeclear = false;
  Play(6);
  gamecontroler::DeadEnemies = 13;
  Seconds(3);
  EXPECT_FALSE(gamecontroler::isgmeclear);
  gamecontroler::DeadEnemies = 14;
  ExpectWonInTwoSeconds("mission 6");
}

TEST_F(Campaign, CounterMissionsWinAtTheirCount) {
  struct Case {
    int mission;
    void (*event)();
    int needed;
  };
  const Case cases[] = {
      {3, [] { MissionController::MarkedObjectDestroyed("BarrelGameObject"); }, 5},
      {4, [] { MissionController::GoldCoinPickedUp(); }, 4},  // the fourth coin wins, not the fifth
      {9, [] { MissionController::MissionExplosiveDetonated(); }, 5},
      {8, [] { ++MissionController::LandMinesDrop; }, 5},
  };
  for (const Case& c : cases) {
    gamecontroler::isgmeclear = false;
    Play(c.mission);
    // Stops one event short and waits past the delay, so only the event after it can bring the
    // win. For the coins that is three, then the fourth.
    for (int i = 0; i < c.needed - 1; ++i) {
      c.event();
      e.Step(kDt);
    }
    Seconds(3);
    EXPECT_FALSE(gamecontroler::isgmeclear) << c.mission << " one short";
    c.event();
    e.Step(kDt);
    ExpectWonInTwoSeconds(std::to_string(c.mission).c_str());
  }
}

// Two conditions have to hold: the mission must be 3 and the name must match. The result tells the
// caller whether the object was counted.
TEST_F(Campaign, BarrelsCountOnlyInTheBarrelMissionAndByName) {
  Play(5);
  EXPECT_FALSE(MissionController::MarkedObjectDestroyed("BarrelGameObject"));
  Play(3);
  EXPECT_FALSE(MissionController::MarkedObjectDestroyed("Enemy"));
  EXPECT_EQ(MissionController::OilSupplyBlast, 0);
  EXPECT_TRUE(MissionController::MarkedObjectDestroyed("BarrelGameObject"));
  EXPECT_EQ(MissionController::OilSupplyBlast, 1);
}

TEST_F(Campaign, EachZombieDogCountsOnceAndThreeWin) {
  Play(7);
  // All three share one name, so telling them apart by name would count a single dog. What counts
  // is the object itself.
  GameObject* dogs[3] = {e.CreateObject("Dog"), e.CreateObject("Dog"), e.CreateObject("Dog")};
  MissionController::ZombieDogKilled(*dogs[0]);
  MissionController::ZombieDogKilled(*dogs[0]);  // its hook runs twice
  MissionController::ZombieDogKilled(*dogs[1]);
  e.Step(kDt);
  EXPECT_EQ(MissionController::KillZombieDog, 2);
  Seconds(3);
  EXPECT_FALSE(gamecontroler::isgmeclear);
  MissionController::ZombieDogKilled(*dogs[2]);
  e.Step(kDt);
  ExpectWonInTwoSeconds("mission 7");
}

TEST_F(Campaign, AMissionItemRevealsTheDestinationOnTheNextFrame) {
  Play(5);
  // Leaves only a flag behind; the controller's next update shows the destination and clears the
  // flag again.
  MissionController::MissionItemPickedUp();
  EXPECT_FALSE(mc->LevelDestinationPlace[5]->activeSelf());
  e.Step(kDt);
  EXPECT_TRUE(mc->LevelDestinationPlace[5]->activeSelf());
  EXPECT_FALSE(MissionController::ActivateDestinationPlace);
  Seconds(5);
  EXPECT_FALSE(gamecontroler::isgmeclear) << "won by the drop, not here";
}

TEST_F(Campaign, ReplayingTheSceneStartsEveryCounterAtZeroAndUnknownMissionsNeverWin) {
  Play(4);
  MissionController::GoldCoinPickedUp();
  // Statics keep these values across the load, so the zeros below can only come from the new
  // scene's start.
  MissionController::OilSupplyBlast = 2;
  MissionController::KillZombieDog = 1;
  MissionController::LandMinesDrop = 3;
  MissionController::CommunicationBlast = 4;
  Play(12);
  EXPECT_EQ(MissionController::KeyCollected, 0);
  EXPECT_EQ(MissionController::OilSupplyBlast, 0);
  EXPECT_EQ(MissionController::KillZombieDog, 0);
  EXPECT_EQ(MissionController::LandMinesDrop, 0);
  EXPECT_EQ(MissionController::CommunicationBlast, 0);
  // Enough kills and mines to win missions 0, 6 and 8, but mission 12 has no rule that would look
  // at them.
  gamecontroler::DeadEnemies = 50;
  MissionController::LandMinesDrop = 5;
  Seconds(4);
  EXPECT_FALSE(gamecontroler::isgmeclear);
}

}  // namespace
