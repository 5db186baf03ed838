// The game's build list: build indices, scene names and their builders.
#pragma once
#include <span>
#include <string_view>

#include "platform/engine/engine.hpp"

namespace heliops {

struct BuildListRow {
  int index;
  std::string_view name;
  hx::SceneBuilder build;
  // The music track the scene plays (the one already playing goes on when it is the same; none
  // stops it), and the one heard under its pauses.
  std::string_view music = {};
  std::string_view pauseMusic = {};
};

// Every scene of the game, in build-index order.
std::span<const BuildListRow> BuildList();

// Registers every scene of the game with the engine, and the templates they copy.
void RegisterBuildList(hx::Engine& e);

// Parts of the list, for tests and benchmarks that need one side only.
void RegisterCommandoScenes(hx::Engine& e);  // "CommandoMenu", "AdTest"
void RegisterHeliMissions(hx::Engine& e);    // "level1" ... "level10", with the mission templates
void RegisterHangarScenes(hx::Engine& e);    // "mainmenu" ... "Missions"
void RegisterArcadeScenes(hx::Engine& e);    // "Mainmenu", "Sortie1" ... "Sortie12"
void RegisterCampaignScenes(hx::Engine& e);  // "Paradrop", "CampaignMissions", "LevelSelect"

}  // namespace heliops
