// Removes its object a while after it comes to life: explosions and smoke on effect templates.
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

class TimedRemoval : public hx::Component {
  HX_COMPONENT(TimedRemoval)
 public:
  float life = 2;
  void Start() override {
    if (life > 0) hx::Destroy(&gameObject(), life);
  }
  void Describe(hx::Fields& f) override { f.Field("life", life); }
};

}  // namespace heliops
