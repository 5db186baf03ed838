/*
 * Ties each scene's build index, name, builder function and music together in one static table and
 * registers its rows with the engine, either the whole table or one side of the game. Whichever
 * entry point is called, each chosen row goes through RegisterRow, which hands the engine a
 * callback that runs the row's builder and then sets the music. The callbacks refer back to the
 * table rows, so the table has to outlive the engine's use of them, which its static storage
 * provides. Helicopter missions also need PrepareMissions, which the two functions that register
 * them call first.
 */
#include "scenes/build_list.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "platform/audio/audio.hpp"
#include "platform/engine/prefs.hpp"
#include "progress/keys.hpp"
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

// Music: the menus share one theme (the hangar's main menu plays it from its own source, which
// its sound button switches); play has its tracks, and the theme plays under a level's pause.
constexpr std::string_view kMenuTheme = "menumusic";
// Shared by the battle, the paradrop and the campaign missions: going from the paradrop to the
// campaign missions asks for the same track, so it plays on, and only the pause track changes.
constexpr std::string_view kBattleTrack = "battlemusic";
constexpr std::string_view kFlightTrack = "flightmusic";
// The sortie rows name no pause track, so building one clears whatever pause track the scene
// before had set.
constexpr std::string_view kSortieTrack = "sortiemusic";
// Applies to the scene's track and to the pause track alike.
constexpr float kMusicVolume = 0.6f;

// Adding a scene: its builder file, and one row here (its index and name in scene_catalogue.hpp
// when a component loads it).
const BuildListRow kBuildList[] = {
    {.index = sc::kCommandoMenuIndex, .name = sc::kCommandoMenu, .build = BuildCommandoMenu, .music = kMenuTheme},
    {.index = sc::kBattleIndex,
     .name = sc::kBattle,
     .build = BuildBattle,
     .music = kBattleTrack,
     .pauseMusic = kMenuTheme},
    {.index = sc::kParadropIndex, .name = sc::kParadrop, .build = BuildParadrop, .music = kBattleTrack},
    {.index = sc::kCampaignMissionsIndex,
     .name = sc::kCampaignMissions,
     .build = BuildCampaignMissions,
     .music = kBattleTrack,
     .pauseMusic = kMenuTheme},
    {.index = sc::MissionBuildIndex(1),
     .name = sc::kMissions[0],
     .build = MissionBuilder(1),
     .music = kFlightTrack,
     .pauseMusic = kMenuTheme},
    {.index = sc::MissionBuildIndex(2),
     .name = sc::kMissions[1],
     .build = MissionBuilder(2),
     .music = kFlightTrack,
     .pauseMusic = kMenuTheme},
    {.index = sc::MissionBuildIndex(3),
     .name = sc::kMissions[2],
     .build = MissionBuilder(3),
     .music = kFlightTrack,
     .pauseMusic = kMenuTheme},
    {.index = sc::MissionBuildIndex(4),
     .name = sc::kMissions[3],
     .build = MissionBuilder(4),
     .music = kFlightTrack,
     .pauseMusic = kMenuTheme},
    {.index = sc::MissionBuildIndex(5),
     .name = sc::kMissions[4],
     .build = MissionBuilder(5),
     .music = kFlightTrack,
     .pauseMusic = kMenuTheme},
    {.index = sc::MissionBuildIndex(6),
     .name = sc::kMissions[5],
     .build = MissionBuilder(6),
     .music = kFlightTrack,
     .pauseMusic = kMenuTheme},
    {.index = sc::MissionBuildIndex(7),
     .name = sc::kMissions[6],
     .build = MissionBuilder(7),
     .music = kFlightTrack,
     .pauseMusic = kMenuTheme},
    {.index = sc::MissionBuildIndex(8),
     .name = sc::kMissions[7],
     .build = MissionBuilder(8),
     .music = kFlightTrack,
     .pauseMusic = kMenuTheme},
    {.index = sc::MissionBuildIndex(9),
     .name = sc::kMissions[8],
     .build = MissionBuilder(9),
     .music = kFlightTrack,
     .pauseMusic = kMenuTheme},
    {.index = sc::MissionBuildIndex(10),
     .name = sc::kMissions[9],
     .build = MissionBuilder(10),
     .music = kFlightTrack,
     .pauseMusic = kMenuTheme},
    {.index = sc::SortieBuildIndex(1), .name = sc::kSorties[0], .build = SortieBuilder(1), .music = kSortieTrack},
    {.index = sc::SortieBuildIndex(2), .name = sc::kSorties[1], .build = SortieBuilder(2), .music = kSortieTrack},
    {.index = sc::SortieBuildIndex(3), .name = sc::kSorties[2], .build = SortieBuilder(3), .music = kSortieTrack},
    {.index = sc::SortieBuildIndex(4), .name = sc::kSorties[3], .build = SortieBuilder(4), .music = kSortieTrack},
    {.index = sc::SortieBuildIndex(5), .name = sc::kSorties[4], .build = SortieBuilder(5), .music = kSortieTrack},
    {.index = sc::SortieBuildIndex(6), .name = sc::kSorties[5], .build = SortieBuilder(6), .music = kSortieTrack},
    {.index = sc::SortieBuildIndex(7), .name = sc::kSorties[6], .build = SortieBuilder(7), .music = kSortieTrack},
    {.index = sc::SortieBuildIndex(8), .name = sc::kSorties[7], .build = SortieBuilder(8), .music = kSortieTrack},
    {.index = sc::kArcadeMenuIndex, .name = sc::kArcadeMenu, .build = BuildArcadeMenu, .music = kMenuTheme},
    {.index = sc::kLevelSelectIndex, .name = sc::kLevelSelect, .build = BuildLevelSelect, .music = kMenuTheme},
    {.index = sc::SortieBuildIndex(9), .name = sc::kSorties[8], .build = SortieBuilder(9), .music = kSortieTrack},
    {.index = sc::SortieBuildIndex(10), .name = sc::kSorties[9], .build = SortieBuilder(10), .music = kSortieTrack},
    {.index = sc::SortieBuildIndex(11), .name = sc::kSorties[10], .build = SortieBuilder(11), .music = kSortieTrack},
    {.index = sc::SortieBuildIndex(12), .name = sc::kSorties[11], .build = SortieBuilder(12), .music = kSortieTrack},
    {.index = sc::kMainMenuIndex, .name = sc::kMainMenu, .build = BuildMainMenu},
    {.index = sc::kLoadingSceneIndex, .name = sc::kLoadingScene, .build = BuildLoadingScene, .music = kMenuTheme},
    {.index = sc::kStoreSceneIndex, .name = sc::kStoreScene, .build = BuildStore, .music = kMenuTheme},
    {.index = sc::kUpgradeSceneIndex, .name = sc::kUpgradeScene, .build = BuildUpgradeShop, .music = kMenuTheme},
    {.index = sc::kMissionSelectIndex, .name = sc::kMissionSelect, .build = BuildMissionSelect, .music = kMenuTheme},
    {.index = sc::kAdTestIndex, .name = sc::kAdTest, .build = BuildAdTest, .music = kMenuTheme},
};

// Runs on every build of a scene, so a changed sound setting reaches the music at the next scene
// load. A missing setting counts as on, and a stored value other than 1 as off.
void StartMusic(const BuildListRow& r) {
  // "sound" off keeps the menus quiet; a level with sound off has its listener at 0 anyway.
  const bool on = hx::PlayerPrefs::GetInt(keys::kSound, 1) == 1;
  // Both calls are made even when there is nothing to play: the empty clip replaces what the
  // previous scene left. The main menu's row has no music, so arriving there from the store stops
  // the shared theme here and leaves the menu's own source to play it.
  hx::Music::Play(on && !r.music.empty() ? hx::MakeClip(std::string(r.music), 16.0f) : hx::AudioClip{}, kMusicVolume);
  hx::Music::SetPauseTrack(
      on && !r.pauseMusic.empty() ? hx::MakeClip(std::string(r.pauseMusic), 16.0f) : hx::AudioClip{}, kMusicVolume);
}

// The row is captured by reference, so pass only elements of kBuildList; a temporary or local row
// would be gone by the time its scene is built.
void RegisterRow(hx::Engine& e, const BuildListRow& r) {
  // Runs once per row, so it must stay harmless to repeat.
  content::DeclareAssets();  // cheap, and every way in registers through here
  e.AddScene(r.index, std::string(r.name), [&r](hx::SceneBuild& b) {
    r.build(b);
    StartMusic(r);
  });
}

// Walks the table rather than the names, so scenes register in table order however the caller
// lists them, and a name with no row is skipped silently. The match is exact and case-sensitive,
// which keeps "mainmenu" (hangar) apart from "Mainmenu" (arcade).
void RegisterNamed(hx::Engine& e, std::initializer_list<std::string_view> names) {
  for (const BuildListRow& r : kBuildList)
    if (std::find(names.begin(), names.end(), r.name) != names.end()) RegisterRow(e, r);
}

}  // namespace

// A view of the static table, not a copy, so it stays valid for the whole run. Registration uses
// each row's own index, and nothing here checks it against the row's position.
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
  // The part functions that register no missions skip this step.
  PrepareMissions(e);
  // Chosen by name through MissionNumber, so a new mission row is picked up here without an edit
  // once the catalogue recognises its name.
  for (const BuildListRow& r : kBuildList)
    if (sc::MissionNumber(r.name)) RegisterRow(e, r);
}

void RegisterHangarScenes(hx::Engine& e) {
  RegisterNamed(e, {sc::kMainMenu, sc::kLoadingScene, sc::kStoreScene, sc::kUpgradeScene, sc::kMissionSelect});
}

// Sorties 1 to 8 stand before the arcade menu's row and 9 to 12 after it, with the level select
// between, so the rows are picked by name and not as a range. The level select is left to
// RegisterCampaignScenes.
void RegisterArcadeScenes(hx::Engine& e) {
  for (const BuildListRow& r : kBuildList)
    if (r.name == sc::kArcadeMenu || sc::SortieNumber(r.name)) RegisterRow(e, r);
}

}  // namespace heliops
