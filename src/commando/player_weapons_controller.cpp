/*
 * Has the battle check for weapons when the player enters this trigger; without a BattleControler
 * nothing happens.
 */
#include "commando/player_weapons_controller.hpp"

#include "commando/battle_controler.hpp"

namespace heliops {

void PlayerWeaponsController::OnTriggerEnter(hx::GameObject& other) {
  if (!other.CompareTag("Player")) return;
  if (BattleControler* b = BattleControler::instance.get()) b->CheckHaveWeapons();
}

}  // namespace heliops
