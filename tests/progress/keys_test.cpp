// The key strings are what saved games hold, so every one is checked against its exact
// spelling here, typed out independently of keys.hpp.
#include "progress/keys.hpp"

#include <gtest/gtest.h>

#include <set>

namespace heliops::keys {
namespace {

// Each row pairs a constant with a literal typed by hand. Were expected built from the constant, a
// changed key would still pass here while existing saves lost their value.
struct Spelling {
  std::string_view key;
  const char* expected;
};

TEST(KeysTest, FixedKeysAreSpelledExactly) {
  const Spelling table[] = {
      {kSound, "sound"},
      {kManualCalib, "manualcalib"},
      {kCash, "cash"},
      {kTigerStat, "tigerstat"},
      {kCobraStat, "Cobrastat"},
      {kHavocStat, "Havocstat"},
      {kMi17Stat, "Mi17stat"},
      {kRated, "Rated"},
      {kHighscore, "highscore"},
      {kHeliNum, "HeliNum"},
      {kUnlockedMissions, "Unlockedmissions"},
      {kUnlockedLevels, "UnlockedLevels"},
      {kCurrentLevels, "CurrentLevels"},
      {kLevel1, "level1"},
      {kLevel2, "level2"},
      {kLevel3, "level3"},
      {kLevel4, "level4"},
      {kLevel5, "level5"},
      {kLevel6, "level6"},
      {kLevel7, "level7"},
      {kPositionsOfPlayer, "PositionsOfPlayer"},
      {kTimeLeft, "TimeLeft"},
      {kPlayer1X, "Player1X"},
      {kPlayer1y, "Player1y"},
      {kPlayer1z, "Player1z"},
      {kPlayer2X, "Player2X"},
      {kPlayer2y, "Player2y"},
      {kPlayer2z, "Player2z"},
      {kPlayer3X, "Player3X"},
      {kPlayer3y, "Player3y"},
      {kPlayer3z, "Player3z"},
      {kPlayer4X, "Player4X"},
      {kPlayer4y, "Player4y"},
      {kPlayer4z, "Player4z"},
      {kPlayerX, "PlayerX"},
      {kPlayerY, "PlayerY"},
      {kPlayerZ, "PlayerZ"},
      {kXangle, "xangle"},
  };
  // Two constants sharing one string would make one saved value overwrite the other.
  // insert().second is false for a string already in the set, so the repeat fails.
  std::set<std::string_view> seen;
  for (const auto& [key, expected] : table) {
    // This compares characters, not addresses, and case counts: kPlayer1y ends in a small y,
    // kPlayerY in a capital.
    EXPECT_EQ(key, expected);
    EXPECT_TRUE(seen.insert(key).second) << "used twice: " << key;
  }
}

// The first three strings are checked against StatKey, the last three against UpgradeKey. Apache
// changes stem between them, "AppcheHP" but "Appachehealthupgrade", and both must stay as saved.
struct ModelKeys {
  Model model;
  const char* speed;
  const char* hp;
  const char* missiles;
  const char* speedUpgrade;
  const char* healthUpgrade;
  const char* misileUpgrade;
};

TEST(KeysTest, PerModelKeysAreSpelledExactly) {
  const ModelKeys table[] = {
      {Model::Apache, "AppcheTopSpeed", "AppcheHP", "AppcheMissleCapacity", "Appachespeedupgrade",
       "Appachehealthupgrade", "Appachemisileupgrade"},
      {Model::Tiger, "TigerTopSpeed", "TigerHP", "TigerMissleCapacity", "Tigerspeedupgrade", "Tigerhealthupgrade",
       "Tigermisileupgrade"},
      {Model::Cobra, "CobraTopSpeed", "CobraHP", "CobraMissleCapacity", "Cobraspeedupgrade", "Cobrahealthupgrade",
       "Cobramisileupgrade"},
      {Model::Havoc, "HavocTopSpeed", "HavocHP", "HavocMissleCapacity", "Havocspeedupgrade", "Havochealthupgrade",
       "Havocmisileupgrade"},
      {Model::Mi17, "Mi17TopSpeed", "Mi17HP", "Mi17MissleCapacity", "Mi17speedupgrade", "Mi17healthupgrade",
       "Mi17misileupgrade"},
  };
  // Covers the thirty per-model strings only; a clash with a constant from the fixed-key test
  // would not show here.
  std::set<std::string_view> seen;
  for (const auto& t : table) {
    SCOPED_TRACE(Info(t.model).name);
    EXPECT_EQ(StatKey(t.model, Stat::TopSpeed), t.speed);
    EXPECT_EQ(StatKey(t.model, Stat::HP), t.hp);
    EXPECT_EQ(StatKey(t.model, Stat::MissleCapacity), t.missiles);
    EXPECT_EQ(UpgradeKey(t.model, Upgrade::speed), t.speedUpgrade);
    EXPECT_EQ(UpgradeKey(t.model, Upgrade::health), t.healthUpgrade);
    EXPECT_EQ(UpgradeKey(t.model, Upgrade::misile), t.misileUpgrade);
    // The literals go into the set instead of the builders' results; the comparisons above tie the
    // two together, and literals outlive the views.
    for (const char* k : {t.speed, t.hp, t.missiles, t.speedUpgrade, t.healthUpgrade, t.misileUpgrade}) {
      EXPECT_TRUE(seen.insert(k).second) << "used twice: " << k;
    }
  }
  // The named constants are the same strings the builders give.
  EXPECT_EQ(kAppcheHP, StatKey(Model::Apache, Stat::HP));
  EXPECT_EQ(kAppacheSpeedUpgrade, UpgradeKey(Model::Apache, Upgrade::speed));
  EXPECT_EQ(kMi17MissleCapacity, StatKey(Model::Mi17, Stat::MissleCapacity));
  EXPECT_EQ(kHavocMisileUpgrade, UpgradeKey(Model::Havoc, Upgrade::misile));
}

struct CatalogueRow {
  int32_t number;
  Model model;
  const char* showcase;
  const char* flyable;
  const char* ownership;  // nullptr: always owned
  // Kept apart from levelPrefix because Apache uses "Appche" for stats and "Appache" for upgrades;
  // the other four models use one spelling for both.
  const char* statPrefix;
  const char* levelPrefix;
};

TEST(KeysTest, ModelCatalogueFindsModelsByNumberAndShowcaseName) {
  const CatalogueRow table[] = {
      {1, Model::Apache, "Gunship", "Appache", nullptr, "Appche", "Appache"},
      {2, Model::Tiger, "Tiger", "Tiger", "tigerstat", "Tiger", "Tiger"},
      {3, Model::Cobra, "Cobra", "Cobra", "Cobrastat", "Cobra", "Cobra"},
      {4, Model::Havoc, "havoc", "Havoc", "Havocstat", "Havoc", "Havoc"},
      {5, Model::Mi17, "mi17showcase", "Mi17", "Mi17stat", "Mi17", "Mi17"},
  };
  // Row i is matched with kModels[i], so kModels needs at least five entries, with number 1 at
  // index 0 and number 5 at index 4.
  for (size_t i = 0; i < std::size(table); ++i) {
    const auto& t = table[i];
    SCOPED_TRACE(t.showcase);
    EXPECT_EQ(kModels[i].model, t.model);  // carousel order is model-number order
    const auto byNumber = ModelByNumber(t.number);
    // ASSERT, not EXPECT, because the lines below dereference the optional. A failure here ends
    // the whole test and leaves later rows unchecked.
    ASSERT_TRUE(byNumber.has_value());
    EXPECT_EQ(byNumber->model, t.model);
    EXPECT_EQ(byNumber->number, t.number);
    EXPECT_EQ(byNumber->flyableName, t.flyable);
    EXPECT_EQ(byNumber->statPrefix, t.statPrefix);
    EXPECT_EQ(byNumber->levelPrefix, t.levelPrefix);
    const auto byName = ModelByShowcaseName(t.showcase);
    ASSERT_TRUE(byName.has_value());
    EXPECT_EQ(byName->model, t.model);
    if (t.ownership) {
      EXPECT_EQ(OwnershipKey(t.model), std::optional<std::string_view>(t.ownership));
    } else {
      // An optional holding an empty string does not equal nullopt, so an always-owned model must
      // return no key at all.
      EXPECT_EQ(OwnershipKey(t.model), std::nullopt);
    }
    // Every key of the model is its prefix plus the fixed suffix.
    EXPECT_EQ(StatKey(t.model, Stat::HP), std::string(t.statPrefix) + "HP");
    EXPECT_EQ(UpgradeKey(t.model, Upgrade::health), std::string(t.levelPrefix) + "healthupgrade");
  }
  for (int32_t n : {0, 6, -1, 100}) EXPECT_FALSE(ModelByNumber(n).has_value()) << n;
  // Matching is exact: "Havoc" and "Mi17" are flyable names, not showcase names, "gunship" differs
  // only in case, and a "(Clone)" suffix is not stripped.
  for (const char* name : {"Havoc", "gunship", "Apache", "Mi17", "Tiger(Clone)", ""}) {
    EXPECT_FALSE(ModelByShowcaseName(name).has_value()) << name;
  }
}

TEST(KeysTest, ComputedKeys) {
  EXPECT_EQ(HasWeaponsKey(0), "hasWeapons0");
  EXPECT_EQ(HasWeaponsKey(7), "hasWeapons7");
  EXPECT_EQ(HasWeaponsKey(12), "hasWeapons12");

  // The axis letter is not uniform: X is a capital, y and z are small, so SquadKey(4, Axis::Y)
  // must give "Player4y".
  const std::pair<std::optional<std::string_view>, const char*> squad[] = {
      {SquadKey(1, Axis::X), "Player1X"}, {SquadKey(1, Axis::Y), "Player1y"}, {SquadKey(1, Axis::Z), "Player1z"},
      {SquadKey(3, Axis::X), "Player3X"}, {SquadKey(4, Axis::Y), "Player4y"}, {SquadKey(4, Axis::Z), "Player4z"},
  };
  for (const auto& [key, expected] : squad) EXPECT_EQ(key, std::optional<std::string_view>(expected));
  EXPECT_FALSE(SquadKey(0, Axis::X).has_value());
  EXPECT_FALSE(SquadKey(5, Axis::Y).has_value());

  EXPECT_EQ(LevelKey(1), std::optional<std::string_view>("level1"));
  EXPECT_EQ(LevelKey(7), std::optional<std::string_view>("level7"));
  // Level keys stop at 7, so 0 and 8 are the nearest numbers without one.
  EXPECT_FALSE(LevelKey(0).has_value());
  EXPECT_FALSE(LevelKey(8).has_value());
  // Here the scene name is itself the key, so a cleared scene and kLevel3 share one saved entry.
  EXPECT_EQ(SceneClearedKey("level3"), kLevel3);

  // Valid numbers run from 1 to 12, appended without padding; outside them the result is empty,
  // not a key nobody reads.
  EXPECT_EQ(SortieBestKey(1), std::optional<std::string>("SortieBest1"));
  EXPECT_EQ(SortieBestKey(12), std::optional<std::string>("SortieBest12"));
  EXPECT_FALSE(SortieBestKey(0).has_value());
  EXPECT_FALSE(SortieBestKey(13).has_value());
}

}  // namespace
}  // namespace heliops::keys
