#include "scenes/build_list.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "progress/scene_catalogue.hpp"
#include "scenes/arcade_scenes.hpp"
#include "scenes/asset_table.hpp"
#include "scenes/battle_scene.hpp"
#include "scenes/campaign_scenes.hpp"
#include "scenes/commando_scenes.hpp"
#include "scenes/hangar_scenes.hpp"
#include "scenes/heli_missions.hpp"

namespace heliops {

namespace {

namespace sc = scenes;

// Adding a scene: its builder file, and one row here (its index and name in scene_catalogue.hpp
// when a component loads it).
const BuildListRow kBuildList[] = {
    {.index = sc::kCommandoMenuIndex, .name = sc::kCommandoMenu, .build = BuildCommandoMenu},
    {.index = sc::kBattleIndex, .name = sc::kBattle, .build = BuildBattle},
    {.index = sc::kParadropIndex, .name = sc::kParadrop, .build = BuildParadrop},
    {.index = sc::kCampaignMissionsIndex, .name = sc::kCampaignMissions, .build = BuildCampaignMissions},
    {.index = sc::MissionBuildIndex(1), .name = sc::kMissions[0], .build = MissionBuilder(1)},
    {.index = sc::MissionBuildIndex(2), .name = sc::kMissions[1], .build = MissionBuilder(2)},
    {.index = sc::MissionBuildIndex(3), .name = sc::kMissions[2], .build = MissionBuilder(3)},
    {.index = sc::MissionBuildIndex(4), .name = sc::kMissions[3], .build = MissionBuilder(4)},
    {.index = sc::MissionBuildIndex(5), .name = sc::kMissions[4], .build = MissionBuilder(5)},
    {.index = sc::MissionBuildIndex(6), .name = sc::kMissions[5], .build = MissionBuilder(6)},
    {.index = sc::MissionBuildIndex(7), .name = sc::kMissions[6], .build = MissionBuilder(7)},
    {.index = sc::MissionBuildIndex(8), .name = sc::kMissions[7], .build = MissionBuilder(8)},
    {.index = sc::MissionBuildIndex(9), .name = sc::kMissions[8], .build = MissionBuilder(9)},
    {.index = sc::MissionBuildIndex(10), .name = sc::kMissions[9], .build = MissionBuilder(10)},
    {.index = sc::SortieBuildIndex(1), .name = sc::kSorties[0], .build = SortieBuilder(1)},
    {.index = sc::SortieBuildIndex(2), .name = sc::kSorties[1], .build = SortieBuilder(2)},
    {.index = sc::SortieBuildIndex(3), .name = sc::kSorties[2], .build = SortieBuilder(3)},
    {.index = sc::SortieBuildIndex(4), .name = sc::kSorties[3], .build = SortieBuilder(4)},
    {.index = sc::SortieBuildIndex(5), .name = sc::kSorties[4], .build = SortieBuilder(5)},
    {.index = sc::SortieBuildIndex(6), .name = sc::kSorties[5], .build = SortieBuilder(6)},
    {.index = sc::SortieBuildIndex(7), .name = sc::kSorties[6], .build = SortieBuilder(7)},
    {.index = sc::SortieBuildIndex(8), .name = sc::kSorties[7], .build = SortieBuilder(8)},
    {.index = sc::kArcadeMenuIndex, .name = sc::kArcadeMenu, .build = BuildArcadeMenu},
    {.index = sc::kLevelSelectIndex, .name = sc::kLevelSelect, .build = BuildLevelSelect},
    {.index = sc::SortieBuildIndex(9), .name = sc::kSorties[8], .build = SortieBuilder(9)},
    {.index = sc::SortieBuildIndex(10), .name = sc::kSorties[9], .build = SortieBuilder(10)},
    {.index = sc::SortieBuildIndex(11), .name = sc::kSorties[10], .build = SortieBuilder(11)},
    {.index = sc::SortieBuildIndex(12), .name = sc::kSorties[11], .build = SortieBuilder(12)},
    {.index = sc::kMainMenuIndex, .name = sc::kMainMenu, .build = BuildMainMenu},
    {.index = sc::kLoadingSceneIndex, .name = sc::kLoadingScene, .build = BuildLoadingScene},
    {.index = sc::kStoreSceneIndex, .name = sc::kStoreScene, .build = BuildStore},
    {.index = sc::kUpgradeSceneIndex, .name = sc::kUpgradeScene, .build = BuildUpgradeShop},
    {.index = sc::kMissionSelectIndex, .name = sc::kMissionSelect, .build = BuildMissionSelect},
    {.index = sc::kAdTestIndex, .name = sc::kAdTest, .build = BuildAdTest},
};

void RegisterRow(hx::Engine& e, const BuildListRow& r) {
  content::DeclareAssets();  // cheap, and every way in registers through here
  e.AddScene(r.index, std::string(r.name), r.build);
}

void RegisterNamed(hx::Engine& e, std::initializer_list<std::string_view> names) {
  for (const BuildListRow& r : kBuildList)
    if (std::find(names.begin(), names.end(), r.name) != names.end()) RegisterRow(e, r);
}

}  // namespace

std::span<const BuildListRow> BuildList() { return kBuildList; }

void RegisterBuildList(hx::Engine& e) {
  PrepareMissions(e);
  for (const BuildListRow& r : kBuildList) RegisterRow(e, r);
}

void RegisterCommandoScenes(hx::Engine& e) { RegisterNamed(e, {sc::kCommandoMenu, sc::kAdTest}); }

void RegisterCampaignScenes(hx::Engine& e) {
  RegisterNamed(e, {sc::kParadrop, sc::kCampaignMissions, sc::kLevelSelect});
}

void RegisterHeliMissions(hx::Engine& e) {
  PrepareMissions(e);
  for (const BuildListRow& r : kBuildList)
    if (sc::MissionNumber(r.name)) RegisterRow(e, r);
}

void RegisterHangarScenes(hx::Engine& e) {
  RegisterNamed(e, {sc::kMainMenu, sc::kLoadingScene, sc::kStoreScene, sc::kUpgradeScene, sc::kMissionSelect});
}

void RegisterArcadeScenes(hx::Engine& e) {
  for (const BuildListRow& r : kBuildList)
    if (r.name == sc::kArcadeMenu || sc::SortieNumber(r.name)) RegisterRow(e, r);
}

}  // namespace heliops
