// Placeholder until the flight controller lands: the loadout writes speedmax.
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

class HeliController : public hx::Component {
  HX_COMPONENT(HeliController)
 public:
  float speedmax = 60;
  void Describe(hx::Fields& f) override { f.Field("speedmax", speedmax); }
};

}  // namespace heliops
