// The battle's weapons area: the commando walking in arms the enemies and records his weapons.
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

class PlayerWeaponsController : public hx::Component {
  HX_COMPONENT(PlayerWeaponsController)
 public:
  void OnTriggerEnter(hx::GameObject& other) override;
};

}  // namespace heliops
