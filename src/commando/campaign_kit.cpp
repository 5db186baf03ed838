/*
 * Small adapters that look up kit components on a game object, so campaign code needs no kit
 * types; without an FPSPlayer, switching control does nothing.
 */
#include "commando/campaign_kit.hpp"

#include "platform/kits/map/minimap.hpp"
#include "platform/kits/shooter/shooter.hpp"

namespace heliops::campaignkit {

void ShowMarkers(hx::GameObject& o, bool on) {
  // The true argument takes in markers on inactive objects too.
  for (auto* m : o.GetComponentsInChildren<hx::kits::MinimapMarker>(true)) m->setEnabled(on);
}

void SetControllable(hx::GameObject& commando, bool on) {
  if (auto* p = commando.GetComponent<hx::kits::FPSPlayer>()) p->Controllable = on;
}

bool AimsAtUsable(hx::GameObject& commando) {
  auto* p = commando.GetComponent<hx::kits::FPSPlayer>();
  return !p || p->AimedUsable() != nullptr;
}

}  // namespace heliops::campaignkit
