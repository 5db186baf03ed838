// The commando side's scenes.
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

// The commando menu: the game's front door.
void BuildCommandoMenu(hx::SceneBuild& b);

// The advertising test panel.
void BuildAdTest(hx::SceneBuild& b);

}  // namespace heliops
