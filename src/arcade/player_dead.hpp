// The player's death hook: the game is over.
#pragma once
#include "flight/flight_on_dead.hpp"

namespace heliops {

class PlayerDead : public FlightOnDead {
  HX_COMPONENT(PlayerDead)
 public:
  void OnDead(hx::GameObject* killer) override;
};

}  // namespace heliops
