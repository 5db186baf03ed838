// The carrier's route, extended: once the carrier comes within DropDistance of its second route
// point, the commando is dropped (once).
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

class CarrierDrop : public hx::Component {
  HX_COMPONENT(CarrierDrop)
 public:
  float DropDistance = 40;
  bool once = true;  // the automatic drop is still to come

  void Awake() override;
  void Describe(hx::Fields& f) override;
};

}  // namespace heliops
