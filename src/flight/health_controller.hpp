// The cockpit: a ten-segment health bar for the player's helicopter, the cash display,
// tilt calibration at mission start and on a button, and a way back to the main menu.
#pragma once
#include <array>

#include "platform/engine/engine.hpp"
#include "platform/ui/ui.hpp"

namespace heliops {

class HealthController : public hx::Component {
  HX_COMPONENT(HealthController)
 public:
  hx::Ref<hx::Image> I1, I2, I3, I4, I5, I6, I7, I8, I9, I10;
  hx::Sprite Empty;
  hx::Ref<hx::GameObject> Heli;
  float TotalHealth = 0;
  hx::Ref<hx::Text> dollars;
  hx::Ref<hx::GameObject> CalliberateButton;

  void Start() override;
  void Update() override;
  void Calliberate();
  void back();

  void Operations(hx::Ops& ops) override;
  void Describe(hx::Fields& f) override;

  // How many segments, counted from I10 down, the health percentage p empties.
  static int SegmentsEmptied(float p);

 private:
  std::array<hx::Ref<hx::Image>*, 10> Segments();
  void EmptyFromTop(int count);
};

}  // namespace heliops
