// The running cost of the ammunition the player's helicopter used in this mission.
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

class AmmoUsedCost : public hx::Component {
  HX_COMPONENT(AmmoUsedCost)
 public:
  int AmmoUsedPrice = 0;
  void Start() override { AmmoUsedPrice = 0; }
  void Describe(hx::Fields& f) override { f.Field("AmmoUsedPrice", AmmoUsedPrice); }
};

}  // namespace heliops
