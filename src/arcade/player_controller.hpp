// Keyboard and pointer flying of the player's aircraft: pointer axes steer, A/D turn, W boosts,
// "Fire1" fires the current weapon, R switches to the next.
#pragma once
#include "platform/engine/engine.hpp"
#include "platform/kits/flight_combat/flight_combat.hpp"

namespace heliops {

class PlayerController : public hx::Component {
  HX_COMPONENT(PlayerController)
 public:
  bool Active = true;

  void Start() override;
  void Update() override;
  void Describe(hx::Fields& f) override;

 private:
  hx::Ref<hx::kits::FlightSystem> flight;
};

}  // namespace heliops
