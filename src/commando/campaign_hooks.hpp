// The campaign missions' rules on the kits' hook points: what raises the mission counters.
// Scene builders install them on the kit components (copies of a template take them along).
#pragma once
#include "platform/kits/map/minimap.hpp"
#include "platform/kits/shooter/shooter.hpp"

namespace heliops::campaignhooks {

// A mission item (the weapon box, the laptop) reveals its destination; a gold coin counts.
// Either way its own marker goes off and the pickup is removed.
void MissionPickup(hx::kits::FPSPickup& pickup);
// A weapon found is taken in hand: a player picks a rifle up to use it.
void WeaponPickup(hx::kits::FPSPickup& pickup);
// A fuel barrel destroyed in the barrel mission counts.
void Barrel(hx::kits::MinimapMarker& marker);
// A zombie dog's death counts once; install after the level's kill hook, which leaves dogs alone.
void ZombieDog(hx::kits::MinimapMarker& marker);
// A mission explosive of the communication system counts when it blows.
void MissionExplosive(hx::kits::Explosive& explosive);

}  // namespace heliops::campaignhooks
