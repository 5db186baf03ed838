// The game's build list: build indices, scene names and their builders.
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

// Registers every scene of the game with the engine, and the templates they copy.
void RegisterBuildList(hx::Engine& e);

}  // namespace heliops
