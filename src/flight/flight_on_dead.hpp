// A death hook beside a DamageManager: variants react to the object's death.
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

class FlightOnDead : public hx::Component {
  HX_COMPONENT(FlightOnDead)
 public:
  virtual void OnDead(hx::GameObject* killer) { (void)killer; }
};

}  // namespace heliops
