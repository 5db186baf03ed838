/*
 * Adds ScoreAdd to the score when the killer carries a PlayerManager; the base OnDead runs for
 * every death, whoever caused it.
 */
#include "missions/enemy_dead.hpp"

#include "missions/game_manager.hpp"
#include "missions/player_manager.hpp"

namespace heliops {

void EnemyDead::OnDead(hx::GameObject* killer) {
  if (killer && killer->GetComponent<PlayerManager>()) {
    if (auto* manager = hx::Engine::current().FindObjectOfType<GameManager>()) manager->AddScore(ScoreAdd);
  }
  FlightOnDead::OnDead(killer);
}

void EnemyDead::Describe(hx::Fields& f) { f.Field("ScoreAdd", ScoreAdd); }

}  // namespace heliops
