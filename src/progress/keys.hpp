// Every key the game keeps in the progress store, spelled once, here. The odd spellings
// ("AppcheHP" beside "Appachespeedupgrade", "Player1X" beside "Player1y") are the keys that
// saved games hold: never "fix" one.
#pragma once
#include <array>
#include <cassert>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace heliops::keys {

// Settings (int). Readers of "sound" pass 1: absent means on.
inline constexpr std::string_view kSound = "sound";
inline constexpr std::string_view kManualCalib = "manualcalib";

// Cash and purchases (int).
inline constexpr std::string_view kCash = "cash";
inline constexpr std::string_view kTigerStat = "tigerstat";
inline constexpr std::string_view kCobraStat = "Cobrastat";
inline constexpr std::string_view kHavocStat = "Havocstat";
inline constexpr std::string_view kMi17Stat = "Mi17stat";
inline constexpr std::string_view kRated = "Rated";
inline constexpr std::string_view kHighscore = "highscore";

// Selected helicopter (int, model number 1-5, readers pass 1).
inline constexpr std::string_view kHeliNum = "HeliNum";

// Per-model stats (int). The Apache's stat prefix is "Appche".
inline constexpr std::string_view kAppcheTopSpeed = "AppcheTopSpeed";
inline constexpr std::string_view kAppcheHP = "AppcheHP";
inline constexpr std::string_view kAppcheMissleCapacity = "AppcheMissleCapacity";
inline constexpr std::string_view kTigerTopSpeed = "TigerTopSpeed";
inline constexpr std::string_view kTigerHP = "TigerHP";
inline constexpr std::string_view kTigerMissleCapacity = "TigerMissleCapacity";
inline constexpr std::string_view kCobraTopSpeed = "CobraTopSpeed";
inline constexpr std::string_view kCobraHP = "CobraHP";
inline constexpr std::string_view kCobraMissleCapacity = "CobraMissleCapacity";
inline constexpr std::string_view kHavocTopSpeed = "HavocTopSpeed";
inline constexpr std::string_view kHavocHP = "HavocHP";
inline constexpr std::string_view kHavocMissleCapacity = "HavocMissleCapacity";
inline constexpr std::string_view kMi17TopSpeed = "Mi17TopSpeed";
inline constexpr std::string_view kMi17HP = "Mi17HP";
inline constexpr std::string_view kMi17MissleCapacity = "Mi17MissleCapacity";

// Per-model upgrade levels (int 0-3). The Apache's level prefix is "Appache".
inline constexpr std::string_view kAppacheSpeedUpgrade = "Appachespeedupgrade";
inline constexpr std::string_view kAppacheHealthUpgrade = "Appachehealthupgrade";
inline constexpr std::string_view kAppacheMisileUpgrade = "Appachemisileupgrade";
inline constexpr std::string_view kTigerSpeedUpgrade = "Tigerspeedupgrade";
inline constexpr std::string_view kTigerHealthUpgrade = "Tigerhealthupgrade";
inline constexpr std::string_view kTigerMisileUpgrade = "Tigermisileupgrade";
inline constexpr std::string_view kCobraSpeedUpgrade = "Cobraspeedupgrade";
inline constexpr std::string_view kCobraHealthUpgrade = "Cobrahealthupgrade";
inline constexpr std::string_view kCobraMisileUpgrade = "Cobramisileupgrade";
inline constexpr std::string_view kHavocSpeedUpgrade = "Havocspeedupgrade";
inline constexpr std::string_view kHavocHealthUpgrade = "Havochealthupgrade";
inline constexpr std::string_view kHavocMisileUpgrade = "Havocmisileupgrade";
inline constexpr std::string_view kMi17SpeedUpgrade = "Mi17speedupgrade";
inline constexpr std::string_view kMi17HealthUpgrade = "Mi17healthupgrade";
inline constexpr std::string_view kMi17MisileUpgrade = "Mi17misileupgrade";

// Helicopter missions (int): highest mission that may be started; absent opens mission 1 only.
inline constexpr std::string_view kUnlockedMissions = "Unlockedmissions";

// Commando campaign (int, 0-based level indices).
inline constexpr std::string_view kUnlockedLevels = "UnlockedLevels";
inline constexpr std::string_view kCurrentLevels = "CurrentLevels";
// Cleared flags read by the older level select; the level controller writes them under the
// loaded scene's name (SceneClearedKey).
inline constexpr std::string_view kLevel1 = "level1";
inline constexpr std::string_view kLevel2 = "level2";
inline constexpr std::string_view kLevel3 = "level3";
inline constexpr std::string_view kLevel4 = "level4";
inline constexpr std::string_view kLevel5 = "level5";
inline constexpr std::string_view kLevel6 = "level6";
inline constexpr std::string_view kLevel7 = "level7";
inline constexpr std::array<std::string_view, 7> kLevelKeys = {kLevel1, kLevel2, kLevel3, kLevel4,
                                                               kLevel5, kLevel6, kLevel7};

// Battle mode: spawn index (int), remaining time (float), weapons held (int, HasWeaponsKey)
// and the squad's positions (float, SquadKey). Capital X, small y and z.
inline constexpr std::string_view kPositionsOfPlayer = "PositionsOfPlayer";
inline constexpr std::string_view kTimeLeft = "TimeLeft";
inline constexpr std::string_view kHasWeaponsPrefix = "hasWeapons";
inline constexpr std::string_view kPlayer1X = "Player1X";
inline constexpr std::string_view kPlayer1y = "Player1y";
inline constexpr std::string_view kPlayer1z = "Player1z";
inline constexpr std::string_view kPlayer2X = "Player2X";
inline constexpr std::string_view kPlayer2y = "Player2y";
inline constexpr std::string_view kPlayer2z = "Player2z";
inline constexpr std::string_view kPlayer3X = "Player3X";
inline constexpr std::string_view kPlayer3y = "Player3y";
inline constexpr std::string_view kPlayer3z = "Player3z";
inline constexpr std::string_view kPlayer4X = "Player4X";
inline constexpr std::string_view kPlayer4y = "Player4y";
inline constexpr std::string_view kPlayer4z = "Player4z";

// Where the missions scene places the commando after the paradrop (float). All capitals.
inline constexpr std::string_view kPlayerX = "PlayerX";
inline constexpr std::string_view kPlayerY = "PlayerY";
inline constexpr std::string_view kPlayerZ = "PlayerZ";

// Arcade flight: the best score of each sortie (int, readers pass 0), "SortieBest" + 1-12 (SortieBestKey).
inline constexpr std::string_view kSortieBestPrefix = "SortieBest";
inline constexpr int32_t kSortieCount = 12;

// Showcase spinner's accumulated rotation in degrees (float).
inline constexpr std::string_view kXangle = "xangle";

// ---- Helicopter models ----

enum class Model : int32_t { Apache = 1, Tiger = 2, Cobra = 3, Havoc = 4, Mi17 = 5 };
enum class Stat { TopSpeed, HP, MissleCapacity };
enum class Upgrade { speed, health, misile };
enum class Axis { X, Y, Z };

struct HeliModel {
  Model model;
  int32_t number;                               // stored under "HeliNum"
  std::string_view name;                        // for people: "Apache", "Mi-17"
  std::string_view statPrefix;                  // "Appche" for the Apache
  std::string_view levelPrefix;                 // "Appache" for the Apache
  std::string_view ownershipKey;                // empty: owned from the start
  std::string_view showcaseName;                // the showcase object in the hangar scenes
  std::string_view flyableName;                 // the flyable object in a mission (CurrentHeliActivation's field)
  std::array<std::string_view, 3> statKeys;     // by Stat
  std::array<std::string_view, 3> upgradeKeys;  // by Upgrade
};

// In model-number order, which is also the main menu carousel's order.
inline constexpr std::array<HeliModel, 5> kModels = {{
    {Model::Apache,
     1,
     "Apache",
     "Appche",
     "Appache",
     "",
     "Gunship",
     "Appache",
     {kAppcheTopSpeed, kAppcheHP, kAppcheMissleCapacity},
     {kAppacheSpeedUpgrade, kAppacheHealthUpgrade, kAppacheMisileUpgrade}},
    {Model::Tiger,
     2,
     "Tiger",
     "Tiger",
     "Tiger",
     kTigerStat,
     "Tiger",
     "Tiger",
     {kTigerTopSpeed, kTigerHP, kTigerMissleCapacity},
     {kTigerSpeedUpgrade, kTigerHealthUpgrade, kTigerMisileUpgrade}},
    {Model::Cobra,
     3,
     "Cobra",
     "Cobra",
     "Cobra",
     kCobraStat,
     "Cobra",
     "Cobra",
     {kCobraTopSpeed, kCobraHP, kCobraMissleCapacity},
     {kCobraSpeedUpgrade, kCobraHealthUpgrade, kCobraMisileUpgrade}},
    {Model::Havoc,
     4,
     "Havoc",
     "Havoc",
     "Havoc",
     kHavocStat,
     "havoc",
     "Havoc",
     {kHavocTopSpeed, kHavocHP, kHavocMissleCapacity},
     {kHavocSpeedUpgrade, kHavocHealthUpgrade, kHavocMisileUpgrade}},
    {Model::Mi17,
     5,
     "Mi-17",
     "Mi17",
     "Mi17",
     kMi17Stat,
     "mi17showcase",
     "Mi17",
     {kMi17TopSpeed, kMi17HP, kMi17MissleCapacity},
     {kMi17SpeedUpgrade, kMi17HealthUpgrade, kMi17MisileUpgrade}},
}};

constexpr const HeliModel& Info(Model m) {
  const auto i = static_cast<int32_t>(m) - 1;
  assert(i >= 0 && i < static_cast<int32_t>(kModels.size()) && "Model outside 1-5: use ModelByNumber");
  return kModels[static_cast<size_t>(i)];
}

constexpr std::string_view StatKey(Model m, Stat s) { return Info(m).statKeys[static_cast<size_t>(s)]; }
constexpr std::string_view UpgradeKey(Model m, Upgrade u) { return Info(m).upgradeKeys[static_cast<size_t>(u)]; }
// None for the Apache, which is always owned.
constexpr std::optional<std::string_view> OwnershipKey(Model m) {
  const std::string_view k = Info(m).ownershipKey;
  return k.empty() ? std::nullopt : std::optional<std::string_view>(k);
}

// "HeliNum" as stored: anything outside 1-5 is no model.
constexpr std::optional<HeliModel> ModelByNumber(int32_t n) {
  if (n < 1 || n > static_cast<int32_t>(kModels.size())) return std::nullopt;
  return kModels[static_cast<size_t>(n - 1)];
}

// Exact, case-sensitive match on the showcase object's name.
constexpr std::optional<HeliModel> ModelByShowcaseName(std::string_view name) {
  for (const HeliModel& m : kModels) {
    if (m.showcaseName == name) return m;
  }
  return std::nullopt;
}

// "hasWeapons" followed by the weapon index in decimal, no leading zeros.
inline std::string HasWeaponsKey(int32_t i) { return std::string(kHasWeaponsPrefix) + std::to_string(i); }

// Position of squad soldier 1-4; none for any other number.
constexpr std::optional<std::string_view> SquadKey(int32_t soldier, Axis axis) {
  constexpr std::array<std::array<std::string_view, 3>, 4> kSquad = {{
      {kPlayer1X, kPlayer1y, kPlayer1z},
      {kPlayer2X, kPlayer2y, kPlayer2z},
      {kPlayer3X, kPlayer3y, kPlayer3z},
      {kPlayer4X, kPlayer4y, kPlayer4z},
  }};
  if (soldier < 1 || soldier > 4) return std::nullopt;
  return kSquad[static_cast<size_t>(soldier - 1)][static_cast<size_t>(axis)];
}

// Cleared flag of campaign level 1-7 as the older level select reads it; none otherwise.
constexpr std::optional<std::string_view> LevelKey(int32_t n) {
  if (n < 1 || n > static_cast<int32_t>(kLevelKeys.size())) return std::nullopt;
  return kLevelKeys[static_cast<size_t>(n - 1)];
}

// Best score of arcade sortie 1-12; none for any other number.
inline std::optional<std::string> SortieBestKey(int32_t sortie) {
  if (sortie < 1 || sortie > kSortieCount) return std::nullopt;
  return std::string(kSortieBestPrefix) + std::to_string(sortie);
}

// The level controller marks a cleared level under the loaded scene's own name.
constexpr std::string_view SceneClearedKey(std::string_view sceneName) { return sceneName; }

}  // namespace heliops::keys
