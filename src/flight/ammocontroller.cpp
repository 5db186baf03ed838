/*
 * Adds this object's ammoPrice to the tagged player's AmmoUsedCost, or does nothing if either is
 * absent.
 */
#include "flight/ammocontroller.hpp"

#include "flight/ammo_used_cost.hpp"

namespace heliops {

void ammocontroller::Start() {
  hx::GameObject* player = hx::FindWithTag("Player");
  if (!player) return;
  if (auto* cost = player->GetComponent<AmmoUsedCost>()) cost->AmmoUsedPrice += ammoPrice;
}

}  // namespace heliops
