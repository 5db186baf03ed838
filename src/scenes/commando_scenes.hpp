// The commando side's scenes.
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

// The base the menus stand in front of: its camera and sun, the ground, the camp, the helipad,
// hangar and tower, a gunship parked and another passing round.
void AddBaseView(hx::Engine& e);
void AddBaseBackdrop(hx::Engine& e);

// The commando menu: the game's front door.
void BuildCommandoMenu(hx::SceneBuild& b);

// The advertising test panel.
void BuildAdTest(hx::SceneBuild& b);

}  // namespace heliops
