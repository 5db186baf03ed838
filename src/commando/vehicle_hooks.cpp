/*
 * Connects pickups and the player's aim to TwoPlayerContrlleer through callbacks.
 */
#include "commando/vehicle_hooks.hpp"

#include "commando/two_player_contrlleer.hpp"

namespace heliops::vehiclehooks {

void HelicopterPickup(hx::kits::FPSPickup& pickup) {
  pickup.FlyHelicopter = true;
  pickup.Kind = hx::kits::PickupKind::Item;
  pickup.RemoveOnTake = false;
  pickup.onTaken.Add([](hx::kits::FPSPickup& p, hx::kits::FPSPlayer&) {
    // The flag is read when the pickup is taken, so clearing it after setup stops the boarding.
    if (p.FlyHelicopter) TwoPlayerContrlleer::Board(p.gameObject());
  });
}

void GetInPrompt(hx::kits::FPSPlayer& player) {
  player.onAimedUsableChanged.Add([](hx::kits::FPSPlayer&, hx::GameObject* usable) {
    bool show = false;
    // With no usable, or one that is not an FPSPickup, show stays false and the prompt closes.
    if (usable)
      if (auto* pickup = dynamic_cast<hx::kits::FPSPickup*>(hx::kits::FindUsable(*usable)))
        show = pickup->FlyHelicopter || pickup->IsMission;
    TwoPlayerContrlleer::ShowGetInBtn = show;
  });
}

}  // namespace heliops::vehiclehooks
