// The build list against the scene catalogue the components load by.
#include "scenes/build_list.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "platform/engine/engine.hpp"
#include "progress/scene_catalogue.hpp"

namespace {

namespace sc = heliops::scenes;

// A second row at an index would silently replace the first scene.
TEST(BuildList, EveryRowHasItsOwnIndexAndName) {
  // A set's insert returns second as false when the value is already there, so a clash is reported
  // at the later of the two rows, and the loop goes on to report further ones.
  std::set<int> indices;
  std::set<std::string_view> names;
  for (const heliops::BuildListRow& r : heliops::BuildList()) {
    EXPECT_TRUE(indices.insert(r.index).second) << "index " << r.index << " twice";
    EXPECT_TRUE(names.insert(r.name).second) << r.name << " twice";
    EXPECT_FALSE(r.name.empty()) << "index " << r.index;
    EXPECT_TRUE(static_cast<bool>(r.build)) << r.name;
  }
}

TEST(BuildList, NamedIndicesHoldTheirScenes) {
  struct Case {
    int index;
    std::string_view name;
  };
  // Indices come from the shared constants and MissionBuildIndex, while the two mission names are
  // spelled out here. Missions 1 and 10 would both show a shift in the numbering.
  const Case cases[] = {
      {sc::kCommandoMenuIndex, sc::kCommandoMenu},
      {sc::MissionBuildIndex(1), "level1"},
      {sc::MissionBuildIndex(10), "level10"},
      {sc::kMainMenuIndex, sc::kMainMenu},
      {sc::kLoadingSceneIndex, sc::kLoadingScene},
      {sc::kStoreSceneIndex, sc::kStoreScene},
      {sc::kUpgradeSceneIndex, sc::kUpgradeScene},
      {sc::kMissionSelectIndex, sc::kMissionSelect},
      {sc::kAdTestIndex, sc::kAdTest},
  };
  hx::Engine e;
  heliops::RegisterBuildList(e);
  for (const Case& c : cases) {
    const std::string* name = e.SceneName(c.index);
    // Stops the test before the null pointer is read below. A wrong name is an EXPECT, so the
    // remaining rows are still compared.
    ASSERT_NE(name, nullptr) << "no scene at " << c.index;
    EXPECT_EQ(*name, c.name) << "at " << c.index;
  }
}

}  // namespace
