// An enemy's death hook: a kill by the player scores.
#pragma once
#include "flight/flight_on_dead.hpp"

namespace heliops {

class EnemyDead : public FlightOnDead {
  HX_COMPONENT(EnemyDead)
 public:
  int ScoreAdd = 250;
  void OnDead(hx::GameObject* killer) override;
  void Describe(hx::Fields& f) override;
};

}  // namespace heliops
