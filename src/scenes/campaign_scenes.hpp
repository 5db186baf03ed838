// The commando campaign's scenes and the level select.
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

// Twenty level buttons, the lock covers of levels 2-8 and the way back to the commando menu.
void BuildLevelSelect(hx::SceneBuild& b);

// The carrier's flight, the jump, the free fall, the parachute and the landing.
void BuildParadrop(hx::SceneBuild& b);

// The ten campaign missions on one ground, the helicopters, the level referee's screens.
void BuildCampaignMissions(hx::SceneBuild& b);

}  // namespace heliops
