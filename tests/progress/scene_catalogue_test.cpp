/*
 * Checks the campaign's order of missions and the helicopter prices and upgrades, where a lookup
 * without an entry returns an empty result.
 */
#include "progress/scene_catalogue.hpp"

#include <gtest/gtest.h>

#include "progress/heli_catalogue.hpp"

using namespace heliops;

TEST(SceneCatalogue, NextMissionAndUnlockFromEachScene) {
  struct Case {
    const char* scene;
    const char* next;  // nullptr: none
    int unlocks;       // 0: none
  } cases[] = {{"level1", "level2", 2},     {"level2", "level3", 3}, {"level3", "level4", 4}, {"level4", "level5", 5},
               {"level5", "level6", 6},     {"level6", "level7", 7}, {"level7", "level8", 8}, {"level8", "level9", 9},
               {"level9", "level10", 10},   {"level10", nullptr, 0}, {"Level1", nullptr, 0},  {"level11", nullptr, 0},
               {"storeScene2", nullptr, 0}, {"", nullptr, 0}};
  for (const Case& c : cases) {
    auto next = scenes::NextMission(c.scene);
    // Compared before the value is read, so a missing or unexpected next mission fails here and
    // *next isn't touched when empty. "Level1" and "level10" both give none: names are
    // case-sensitive, and the tenth mission is the last.
    EXPECT_EQ(next.has_value(), c.next != nullptr) << c.scene;
    if (next && c.next) {
      EXPECT_EQ(*next, c.next);
    }
    EXPECT_EQ(scenes::MissionUnlockedBy(c.scene).value_or(0), c.unlocks) << c.scene;
  }
}

TEST(HeliCatalogue, PricesAndUpgradeValues) {
  EXPECT_FALSE(catalogue::StorePrice(keys::Model::Apache));
  EXPECT_EQ(catalogue::StorePrice(keys::Model::Havoc)->charged, 100000);
  EXPECT_EQ(catalogue::StorePrice(keys::Model::Mi17)->entryLabel, 100000);
  EXPECT_EQ(catalogue::UpgradeValue(keys::Model::Havoc, keys::Stat::TopSpeed, 2), 93);
  EXPECT_EQ(catalogue::UpgradeValue(keys::Model::Mi17, keys::Stat::MissleCapacity, 3), 27);
  // Levels 2 and 3 give values above, while 4 and 0 lie outside the range and give none.
  EXPECT_FALSE(catalogue::UpgradeValue(keys::Model::Tiger, keys::Stat::HP, 4));
  EXPECT_FALSE(catalogue::UpgradeValue(keys::Model::Tiger, keys::Stat::HP, 0));
}
