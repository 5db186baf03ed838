/*
 * Drives the mission selection screen through the shared engine fixture: which locks show, which
 * names load, and how presses, progress and the back key interact. Each test enters the screen
 * from the store with a chosen unlock count, or with none stored, then presses or calls LoadLevel
 * and steps frames until a scene change shows. The `check` flag on the screen's component ties the
 * cases together: one press sets it, refused or not, and later mission presses are dropped until
 * the scene is entered afresh.
 */
#include "hangar/missions.hpp"

#include <optional>

#include "hangar_fixture.hpp"
#include "progress/keys.hpp"

namespace hangar_test {
namespace {

using heliops::Missions;
namespace keys = heliops::keys;

class MissionSelect : public HangarTest {
 protected:
  Missions& missions() { return *Obj("Missions")->GetComponent<Missions>(); }
  void Enter(std::optional<int> unlocked) {
    // An empty value writes nothing, so whatever an earlier Enter stored in the same test stays in
    // force.
    if (unlocked) SetInt(keys::kUnlockedMissions, *unlocked);
    e.LoadScene("Missions");
    Frames(2);
    // A fatal assertion ends only this helper; the calling test goes on.
    ASSERT_EQ(e.activeSceneName(), "Missions");
  }
  void SetUp() override {
    HangarTest::SetUp();
    Open("storeScene2");
  }
};

TEST_F(MissionSelect, LockMarksFollowUnlockedMissions) {
  for (int u : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 100}) {
    SCOPED_TRACE("Unlockedmissions " + std::to_string(u));
    Enter(u);
    // Mission 1 has no lock, so lock i belongs to mission i + 2. With u = 5, locks 0 to 3 are off
    // and 4 to 8, for missions 6 to 10, stay on.
    for (int i = 0; i < 9; ++i)
      EXPECT_EQ(Active("locks " + std::to_string(i)), i > u - 2) << "lock of mission " << i + 2;
  }
}

TEST_F(MissionSelect, FreshInstallationKeepsEveryLock) {
  Enter(std::nullopt);
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(Active("locks " + std::to_string(i)));
}

TEST_F(MissionSelect, OnlyOpenMissionsLoad) {
  struct Case {
    std::optional<int> unlocked;
    const char* scene;
    bool loads;
  };
  // The two cases without a value come first because later ones leave a stored count behind. Names
  // must match exactly: even with 10 unlocked, "level01", "Level1" and "level11" are refused.
  const Case cases[] = {
      {std::nullopt, "level1", true}, {std::nullopt, "level2", false}, {5, "level5", true},
      {5, "level6", false},           {10, "level10", true},           {1, "level1", true},
      {10, "level11", false},         {10, "level0", false},           {10, "level01", false},
      {10, "Level1", false},          {10, "mainmenu", false},         {10, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " with " + (c.unlocked ? std::to_string(*c.unlocked) : "nothing"));
    Enter(c.unlocked);
    const int clicks = Clicks();
    missions().LoadLevel(c.scene);
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_TRUE(missions().check);
    bool loaded = Until(c.scene, 1);
    EXPECT_EQ(loaded, c.loads);
    if (!loaded) {
      EXPECT_EQ(e.activeSceneName(), "Missions");
    }
  }
}

TEST_F(MissionSelect, ALockedPressBlocksLaterPressesButNotBack) {
  Enter(std::nullopt);
  ASSERT_TRUE(Press("LoadLevel level2"));
  const int clicks = Clicks();
  ASSERT_TRUE(Press("LoadLevel level1"));
  EXPECT_EQ(Clicks(), clicks);  // ignored without a click
  Frames(30);
  EXPECT_EQ(e.activeSceneName(), "Missions");
  EXPECT_EQ(TextOf("Loadingtext"), "");
  ASSERT_TRUE(Press("Canvas/back"));
  EXPECT_TRUE(Until("storeScene2", 1));
  // Entering again starts idle.
  Enter(std::nullopt);
  EXPECT_FALSE(missions().check);
  missions().LoadLevel("level1");
  EXPECT_TRUE(Until("level1", 1));
}

TEST_F(MissionSelect, ASecondMissionWhileOneLoadsIsIgnored) {
  Enter(10);
  missions().LoadLevel("level3");
  Frames(1);
  // Mission 7 is open too with 10 unlocked, so only the load in progress can refuse it.
  missions().LoadLevel("level7");
  EXPECT_TRUE(Until("level3", 1));
}

TEST_F(MissionSelect, ProgressIsDrawnAsPercentAndBar) {
  // Ten construction steps: the load reports 0.3, 0.6, 0.9 and then completes.
  e.AddScene(6, "level3", [](hx::SceneBuild& b) {
    for (int i = 0; i < 10; ++i) b.Step([&e = b.engine, i] { e.CreateObject("part " + std::to_string(i)); });
  });
  Enter(3);
  missions().LoadLevel("level3");
  std::vector<std::string> seen;
  std::vector<float> bars;
  for (int i = 0; i < 10 && e.activeSceneName() == "Missions"; ++i) {
    Frames(1);
    // The frame just run may have switched scenes, and the samples below must come from Missions
    // only.
    if (e.activeSceneName() != "Missions") break;
    seen.push_back(TextOf("Loadingtext"));
    bars.push_back(Obj("LoadingBar")->transform().localScale().x);
    EXPECT_FLOAT_EQ(Obj("LoadingBar")->transform().localScale().y, 1);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"0%", "30%", "60%", "90%"}));
  ASSERT_EQ(bars.size(), 4u);
  EXPECT_FLOAT_EQ(bars[3], 0.9f);
  EXPECT_TRUE(Until("level3", 1));
}

TEST_F(MissionSelect, BackKeyReturnsToTheStore) {
  Enter(std::nullopt);
  const int clicks = Clicks();
  Key("Escape");
  EXPECT_TRUE(Until("storeScene2", 1));
  EXPECT_EQ(Clicks(), clicks + 1);
}

// The player's back wins over a mission still loading: the store stays.
TEST_F(MissionSelect, BackKeyWhileAMissionLoadsStaysInTheStore) {
  Enter(std::nullopt);
  missions().LoadLevel("level1");
  Frames(1);
  Key("Escape");
  EXPECT_TRUE(Until("storeScene2", 1));
  // The extra frames give the abandoned load time to take over, if it still could.
  Frames(60);
  EXPECT_EQ(e.activeSceneName(), "storeScene2");
  EXPECT_EQ(Obj("level1 part 0"), nullptr);
}

}  // namespace
}  // namespace hangar_test
