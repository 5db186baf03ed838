// Marks its aircraft as the player's (its kills score) and gives the camera switcher its cockpit view.
#pragma once
#include "arcade/player_controller.hpp"
#include "platform/engine/engine.hpp"
#include "platform/kits/flight_combat/flight_combat.hpp"

namespace heliops {

class PlayerManager : public hx::Component {
  HX_COMPONENT(PlayerManager)
 public:
  hx::Ref<PlayerController> PlayerControl;
  hx::Ref<hx::kits::Indicator> Indicate;

  void Awake() override;
  void Start() override;
  void Describe(hx::Fields& f) override;
};

}  // namespace heliops
