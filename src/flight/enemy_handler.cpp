/*
 * Enter and stay show the enemy group and exit hides it, for objects tagged "Player" only.
 */
#include "flight/enemy_handler.hpp"

namespace heliops {

// Hidden enemies keep their state until shown again.
void EnemyHandler::Show(bool on) {
  if (hx::GameObject* g = Enemies.get()) g->SetActive(on);
}

void EnemyHandler::OnTriggerEnter(hx::GameObject& other) {
  if (other.CompareTag("Player")) Show(true);
}

void EnemyHandler::OnTriggerStay(hx::GameObject& other) {
  if (!other.CompareTag("Player")) return;
  // Repeated on stay, so a group hidden meanwhile comes back while the player is inside.
  Show(true);
  hx::Debug(gameObject().name);
}

void EnemyHandler::OnTriggerExit(hx::GameObject& other) {
  if (other.CompareTag("Player")) Show(false);
}

}  // namespace heliops
