// The hangar scenes: main menu, loading screen, store, upgrade shop and mission select.
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

void BuildMainMenu(hx::SceneBuild& b);
void BuildLoadingScene(hx::SceneBuild& b);
void BuildStore(hx::SceneBuild& b);
void BuildUpgradeShop(hx::SceneBuild& b);
void BuildMissionSelect(hx::SceneBuild& b);

}  // namespace heliops
