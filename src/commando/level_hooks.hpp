// The game's rules on the kits' hook points in a commando level: the kill hook of a minimap
// marker, a drop zone, the end of the commando's death fade and a squad member's death. Scene
// builders install them on the kit components (copies of a template take them along).
#pragma once
#include "platform/kits/map/minimap.hpp"
#include "platform/kits/shooter/shooter.hpp"

namespace heliops::levelhooks {

// An enemy's death counts a kill, a squad member's flashes the notice; a zombie dog's is the
// mission objectives' business.
void KillHook(hx::kits::MinimapMarker& marker);
// The commando standing in the marker's trigger volume may drop the mission item there.
void DropZone(hx::kits::MinimapMarker& marker);
// The faded-out commando fails the level a second later, or continues the battle.
void DeathFade(hx::kits::DeathFade& fade);
// Squad member n (1-4) of the battle leaves its alive flag and where it fell.
void SquadDeath(hx::kits::CharacterDamage& damage, int n);

}  // namespace heliops::levelhooks
