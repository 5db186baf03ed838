// Keyboard and pointer flying of the player's aircraft: pointer axes steer, A/D turn, W boosts,
// "Fire1" fires the current weapon, R switches to the next.
#pragma once
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/kits/flight_combat/flight_combat.hpp"

namespace heliops {

class PlayerController : public hx::Component {
  HX_COMPONENT(PlayerController)
 public:
  bool Active = true;
  // The jet's keys, from the settings ("input.jet.*"), read again whenever they change.
  std::string turnLeftKey = "A", turnRightKey = "D", boostKey = "W", switchWeaponKey = "R";

  void Start() override;
  void Update() override;
  void Describe(hx::Fields& f) override;

 private:
  hx::Ref<hx::kits::FlightSystem> flight;
  unsigned keysRevision_ = 0;
  bool keysRead_ = false;
};

}  // namespace heliops
