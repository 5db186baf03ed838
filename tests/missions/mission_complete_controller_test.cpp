/*
 * Runs reduced missions frame by frame and checks the completion rule: the counter shows targets
 * left over the most alive at once, the mission is won once when none are left, and winning may
 * raise the unlocked level but not lower it. The block count is read while the scene is built, so
 * gBlocks is set before the load.
 */
#include "missions/mission_complete_controller.hpp"

#include "mission_fixture.hpp"

using namespace mission_test;
using heliops::MissionCompleteController;

namespace {
void DestroyBlocks(int n) {
  auto blocks = hx::FindGameObjectsWithTag("cub");
  for (int i = 0; i < n && i < static_cast<int>(blocks.size()); ++i) hx::Destroy(blocks[static_cast<std::size_t>(i)]);
}
void AddBlocks(hx::Engine& e, int n) {
  for (int i = 0; i < n; ++i) e.CreateObject("Spawned")->tag = "cub";
}
}  // namespace

TEST_F(Mission, CounterFollowsSpawnedTargetsAndCompletesAtZero) {
  gBlocks = 10;
  Start();
  Frames(1);
  EXPECT_EQ(Text("TopBar/Targetcounter"), "10/10");
  DestroyBlocks(2);
  // Destroyed blocks go at the end of the first frame, so the counter can show the loss only in
  // the second. Added ones are counted within one frame.
  Frames(2);
  EXPECT_EQ(Text("TopBar/Targetcounter"), "8/10");
  AddBlocks(e, 4);
  Frames(1);
  EXPECT_EQ(Text("TopBar/Targetcounter"), "12/12");
  EXPECT_FALSE(heliops::Pause::MissionComplete);
  DestroyBlocks(12);
  Frames(2);
  EXPECT_TRUE(heliops::Pause::MissionComplete);
  EXPECT_TRUE(Active("MissionCompdialog"));
  EXPECT_FALSE(Radar()->enabled());
  // Once per scene: a later target that comes and goes settles nothing again.
  int cash = hx::PlayerPrefs::GetInt(heliops::keys::kCash, 0);
  AddBlocks(e, 1);
  Frames(1);
  DestroyBlocks(1);
  Frames(2);
  EXPECT_EQ(hx::PlayerPrefs::GetInt(heliops::keys::kCash, 0), cash);
  EXPECT_EQ(Text("TopBar/Targetcounter"), "0/12");
}

TEST_F(Mission, AMissionWithoutTargetsCompletesOnItsFirstFrame) {
  gBlocks = 0;
  Start();
  EXPECT_TRUE(heliops::Pause::MissionComplete);
  EXPECT_EQ(hx::PlayerPrefs::GetInt(heliops::keys::kUnlockedMissions, 0), 2);
}

// With no blocks each case is won at once. Level n stores n + 1 if that is higher: level 3 turns 2
// into 4 and leaves 7 alone. Level 10 leaves a missing key missing, read as -1.
TEST(MissionUnlock, NeverLowersAndLevelTenOpensNothing) {
  struct Case {
    int mission;
    int stored;  // -1: absent
    int expected;
  } cases[] = {{1, -1, 2}, {3, 7, 7}, {3, 2, 4}, {3, 3, 4}, {3, 4, 4}, {9, 9, 10}, {10, 3, 3}, {10, -1, -1}};
  for (const Case& c : cases) {
    gBlocks = 0;
    hx::Engine e;
    for (int n = 1; n <= 10; ++n) e.AddScene(3 + n, "level" + std::to_string(n), BuildMissionFixture);
    if (c.stored >= 0) e.store().SetInt(heliops::keys::kUnlockedMissions, c.stored);
    e.LoadFirstScene(3 + c.mission);
    e.Step(kDt);
    e.Step(kDt);
    EXPECT_EQ(
        e.store().HasKey(heliops::keys::kUnlockedMissions) ? e.store().GetInt(heliops::keys::kUnlockedMissions, 0) : -1,
        c.expected)
        << "level" << c.mission << " stored " << c.stored;
    const std::string scene = "level" + std::to_string(c.mission);
    EXPECT_EQ(e.store().GetInt(scene, 0), 1) << scene << " is marked won for the level select";
  }
}
