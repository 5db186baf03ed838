// Spins a rotor at a constant rate about one of its own axes.
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

class TigerRotorRotation : public hx::Component {
  HX_COMPONENT(TigerRotorRotation)
 public:
  int speed = 900;  // degrees per second
  bool x = false;
  bool y = true;  // not consulted: y is the fallback when neither z nor x is set
  bool z = false;

  void Update() override;
  void Describe(hx::Fields& f) override;
};

}  // namespace heliops
