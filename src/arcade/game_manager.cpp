/*
 * Keeps the score and kill count that GameUI draws, one kill for each AddScore call, and ends the
 * game by setting GameUI's Mode, which OnGUI then acts on.
 */
#include "arcade/game_manager.hpp"

#include "arcade/game_ui.hpp"

namespace heliops {

void GameManager::Start() {
  Score = 0;
  Killed = 0;
}

void GameManager::AddScore(int score) {
  Score += score;
  Killed += 1;
}

void GameManager::GameOver() {
  if (auto* ui = hx::Engine::current().FindObjectOfType<GameUI>()) ui->Mode = GameUI::kGameOver;
}

void GameManager::Operations(hx::Ops& ops) {
  ops.Add("AddScore", &GameManager::AddScore);
  ops.Add("GameOver", &GameManager::GameOver);
}

void GameManager::Describe(hx::Fields& f) {
  f.Field("Score", Score);
  f.Field("Killed", Killed);
}

}  // namespace heliops
