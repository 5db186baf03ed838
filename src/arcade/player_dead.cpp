/*
 * Ends the game through the GameManager, if there is one, then runs the base death handling.
 */
#include "arcade/player_dead.hpp"

#include "arcade/game_manager.hpp"

namespace heliops {

void PlayerDead::OnDead(hx::GameObject* killer) {
  if (auto* manager = hx::Engine::current().FindObjectOfType<GameManager>()) manager->GameOver();
  FlightOnDead::OnDead(killer);
}

}  // namespace heliops
