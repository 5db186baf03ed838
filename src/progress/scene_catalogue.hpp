// The game's scenes: the names and build indices that components load by, and the moves
// between missions. The build list (src/scenes/build_list.cpp) registers them.
#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace heliops::scenes {

inline constexpr std::string_view kCommandoMenu = "CommandoMenu";
inline constexpr std::string_view kBattle = "Battle";
inline constexpr std::string_view kAdTest = "AdTest";
inline constexpr std::string_view kMainMenu = "mainmenu";
inline constexpr std::string_view kLoadingScene = "loadingScene";
inline constexpr std::string_view kStoreScene = "storeScene2";
inline constexpr std::string_view kUpgradeScene = "upgradescene";
inline constexpr std::string_view kMissionSelect = "Missions";
inline constexpr std::string_view kArcadeMenu = "Mainmenu";  // the arcade flight layer's, capital M
inline constexpr std::string_view kParadrop = "Paradrop";
inline constexpr std::string_view kCampaignMissions = "CampaignMissions";
inline constexpr std::string_view kLevelSelect = "LevelSelect";

// Arcade sorties 1-12, in order.
inline constexpr std::array<std::string_view, 12> kSorties = {"Sortie1", "Sortie2",  "Sortie3",  "Sortie4",
                                                              "Sortie5", "Sortie6",  "Sortie7",  "Sortie8",
                                                              "Sortie9", "Sortie10", "Sortie11", "Sortie12"};

// 1-12 for "Sortie1" ... "Sortie12"; none for any other scene.
constexpr std::optional<int> SortieNumber(std::string_view scene) {
  for (std::size_t i = 0; i < kSorties.size(); ++i)
    if (kSorties[i] == scene) return static_cast<int>(i) + 1;
  return std::nullopt;
}

// Helicopter missions 1-10, in order; build indices 4-13.
inline constexpr std::array<std::string_view, 10> kMissions = {"level1", "level2", "level3", "level4", "level5",
                                                               "level6", "level7", "level8", "level9", "level10"};
inline constexpr int kFirstMissionBuildIndex = 4;

// Build indices. Indices without a scene yet are kept for the scenes planned there.
inline constexpr int kCommandoMenuIndex = 0;
inline constexpr int kBattleIndex = 1;
inline constexpr int kParadropIndex = 2;
inline constexpr int kCampaignMissionsIndex = 3;
inline constexpr int kArcadeMenuIndex = 22;
inline constexpr int kLevelSelectIndex = 23;
inline constexpr int kMainMenuIndex = 28;
inline constexpr int kLoadingSceneIndex = 29;
inline constexpr int kStoreSceneIndex = 30;
inline constexpr int kUpgradeSceneIndex = 31;
inline constexpr int kMissionSelectIndex = 32;
inline constexpr int kAdTestIndex = 33;

// The build index of arcade sortie 1-12: 14-21, then 24-27 (past the arcade menu and the level select).
constexpr int SortieBuildIndex(int number) { return number <= 8 ? 13 + number : 15 + number; }

// The build index of helicopter mission 1-10.
constexpr int MissionBuildIndex(int number) { return kFirstMissionBuildIndex + number - 1; }

// 1-10 for "level1" ... "level10"; none for any other scene.
constexpr std::optional<int> MissionNumber(std::string_view scene) {
  for (std::size_t i = 0; i < kMissions.size(); ++i)
    if (kMissions[i] == scene) return static_cast<int>(i) + 1;
  return std::nullopt;
}

// The mission after this one: "level1" -> "level2" ... "level9" -> "level10"; none from "level10" or
// from any other scene.
constexpr std::optional<std::string_view> NextMission(std::string_view scene) {
  auto n = MissionNumber(scene);
  if (!n || *n >= static_cast<int>(kMissions.size())) return std::nullopt;
  return kMissions[static_cast<std::size_t>(*n)];
}

// Winning mission N (1-9) opens mission N + 1; "level10" and other scenes open nothing.
constexpr std::optional<int> MissionUnlockedBy(std::string_view scene) {
  auto n = MissionNumber(scene);
  if (!n || *n >= static_cast<int>(kMissions.size())) return std::nullopt;
  return *n + 1;
}

}  // namespace heliops::scenes
