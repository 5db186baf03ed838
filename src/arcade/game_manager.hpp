// The arcade score keeper: the player's kills and their score; ends the game.
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

class GameManager : public hx::Component {
  HX_COMPONENT(GameManager)
 public:
  int Score = 0;
  int Killed = 0;

  void Start() override;
  void AddScore(int score);
  void GameOver();

  void Operations(hx::Ops& ops) override;
  void Describe(hx::Fields& f) override;
};

}  // namespace heliops
