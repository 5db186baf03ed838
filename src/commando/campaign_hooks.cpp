/*
 * Connects kit events to MissionController by adding handlers to the components it is given. The
 * handlers capture nothing and work on the component passed to them, so a copied handler acts on
 * the copy's own object. They test the kind or mission flag when the event fires, not when
 * installed.
 */
#include "commando/campaign_hooks.hpp"

#include "commando/campaign_kit.hpp"
#include "commando/mission_controller.hpp"
#include "platform/kits/shooter/shooter.hpp"

namespace heliops::campaignhooks {

void MissionPickup(hx::kits::FPSPickup& pickup) {
  pickup.RemoveOnTake = true;
  pickup.onTaken.Add([](hx::kits::FPSPickup& p, hx::kits::FPSPlayer&) {
    // Tested first, so a pickup with both flags set is reported as a mission item only.
    if (p.IsMission) {
      MissionController::MissionItemPickedUp();
    } else if (p.IsKeyCollect) {
      MissionController::GoldCoinPickedUp();
    } else {
      // Any other pickup keeps its markers.
      return;
    }
    campaignkit::ShowMarkers(p.gameObject(), false);
  });
}

void WeaponPickup(hx::kits::FPSPickup& pickup) {
  pickup.onTaken.Add([](hx::kits::FPSPickup& p, hx::kits::FPSPlayer& player) {
    if (p.Kind != hx::kits::PickupKind::Weapon) return;
    if (hx::kits::PlayerWeapons* rack = player.Weapons()) rack->Select(p.WeaponIndex);
  });
}

void Barrel(hx::kits::MinimapMarker& marker) {
  marker.onDestroyed.Add([](hx::kits::MinimapMarker& m) {
    // The marker goes off only if the controller answers true for this object's name; otherwise it
    // stays on the map.
    if (MissionController::MarkedObjectDestroyed(m.gameObject().name)) m.setEnabled(false);
  });
}

void ZombieDog(hx::kits::MinimapMarker& marker) {
  marker.isZombieDog = true;
  marker.onKill.Add([](hx::kits::MinimapMarker& m) {
    if (m.isZombieDog) MissionController::ZombieDogKilled(m.gameObject());
  });
}

void MissionExplosive(hx::kits::Explosive& explosive) {
  explosive.isMissionExplosive = true;
  explosive.onDetonate.Add([](hx::kits::Explosive& x, hx::GameObject*) {
    if (x.isMissionExplosive) MissionController::MissionExplosiveDetonated();
  });
}

}  // namespace heliops::campaignhooks
