// The timed battle.
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

void BuildBattle(hx::SceneBuild& b);

}  // namespace heliops
