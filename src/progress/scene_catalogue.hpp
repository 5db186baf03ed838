// The scenes the helicopter side loads by name, and the moves between missions.
#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace heliops::scenes {

inline constexpr std::string_view kMainMenu = "mainmenu";
inline constexpr std::string_view kLoadingScene = "loadingScene";
inline constexpr std::string_view kStoreScene = "storeScene2";
inline constexpr std::string_view kUpgradeScene = "upgradescene";
inline constexpr std::string_view kMissionSelect = "Missions";
inline constexpr std::string_view kArcadeMenu = "Mainmenu";  // the arcade flight layer's, capital M
inline constexpr std::string_view kLevelSelect = "LevelSelect";
inline constexpr std::string_view kCommandoMenu = "CommandoMenu";

// Arcade sorties 1-12, in order.
inline constexpr std::array<std::string_view, 12> kSorties = {"Sortie1", "Sortie2", "Sortie3",  "Sortie4",
                                                              "Sortie5", "Sortie6", "Sortie7",  "Sortie8",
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
