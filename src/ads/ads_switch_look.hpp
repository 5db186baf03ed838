// Shows which of the settings panel's "Ads on" and "Ads off" holds: the active one takes the
// highlight colour, the other its own. Polled every frame, so a switch made anywhere (the
// options screen, the settings file at start) shows at once.
#pragma once
#include "platform/engine/engine.hpp"
#include "platform/ui/ui.hpp"

namespace heliops {

class AdsSwitchLook : public hx::Component {
  HX_COMPONENT(AdsSwitchLook)
 public:
  hx::Ref<hx::Image> adson, adsoff;
  hx::Color active{0.42f, 0.78f, 0.36f, 1};

  void Start() override;
  void LateUpdate() override;

 private:
  hx::Color idleOn_{}, idleOff_{};  // the buttons' own colours
};

}  // namespace heliops
