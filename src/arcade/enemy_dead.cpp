/*
 * Adds ScoreAdd when the killer carries a PlayerManager and a GameManager exists, then runs the
 * base death handling whoever made the kill.
 */
#include "arcade/enemy_dead.hpp"

#include "arcade/game_manager.hpp"
#include "arcade/player_manager.hpp"

namespace heliops {

void EnemyDead::OnDead(hx::GameObject* killer) {
  if (killer && killer->GetComponent<PlayerManager>()) {
    if (auto* manager = hx::Engine::current().FindObjectOfType<GameManager>()) manager->AddScore(ScoreAdd);
  }
  FlightOnDead::OnDead(killer);
}

void EnemyDead::Describe(hx::Fields& f) { f.Field("ScoreAdd", ScoreAdd); }

}  // namespace heliops
