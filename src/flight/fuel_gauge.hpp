// The cockpit's fuel readout: the flying time left, so the limit never ends a mission unseen.
// It turns amber in the last minute and red in the last 20 seconds.
#pragma once
#include <string>

#include "flight/fuel_controler.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/ui.hpp"

namespace heliops {

class FuelGauge : public hx::Component {
  HX_COMPONENT(FuelGauge)
 public:
  hx::Ref<fuelControler> fuel;
  hx::Ref<hx::Text> FuelText;

  // "FUEL 9:05" for 545 seconds left; rounded up, so 0:00 shows only when the time is out.
  static std::string Format(float secondsLeft);

  void Update() override;
  void Describe(hx::Fields& f) override;
};

}  // namespace heliops
