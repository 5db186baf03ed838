// Charges the player's ammunition account once for each object carrying it (each shot fired).
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

class ammocontroller : public hx::Component {
  HX_COMPONENT(ammocontroller)
 public:
  int ammoPrice = 0;
  void Start() override;
  void Describe(hx::Fields& f) override { f.Field("ammoPrice", ammoPrice); }
};

}  // namespace heliops
