// The shooter and map kits as the campaign uses them.
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops::campaignkit {

// Switches the minimap markers on the object and its descendants on or off.
void ShowMarkers(hx::GameObject& o, bool on);
// Whether the commando follows the player's commands (not while he rides a helicopter).
void SetControllable(hx::GameObject& commando, bool on);
// Whether the commando's aim rests on something he can use (true when he has no aim to ask).
bool AimsAtUsable(hx::GameObject& commando);

}  // namespace heliops::campaignkit
