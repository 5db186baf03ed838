// Vehicle switching's rules on the shooter kit's hook points: boarding a helicopter through its
// pickup, and the get-in prompt while the commando aims at something he can board or take.
#pragma once
#include "platform/kits/shooter/shooter.hpp"

namespace heliops::vehiclehooks {

// The helicopter stays where it is when boarded; any hit points will do.
void HelicopterPickup(hx::kits::FPSPickup& pickup);
void GetInPrompt(hx::kits::FPSPlayer& player);

}  // namespace heliops::vehiclehooks
