// Flies an ambient aircraft round and round a closed loop in view of the hangar door: an ellipse
// about `centre`, rising and dipping twice a lap, banked into the turn, facing where it goes.
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

class FlybyLoop : public hx::Component {
  HX_COMPONENT(FlybyLoop)
 public:
  hx::Vec3 centre{};
  float radiusX = 60, radiusZ = 30;  // the ellipse's half axes
  float height = 10;                 // above the centre
  float wave = 1.5f;                 // rise and dip
  float period = 10;                 // seconds a lap
  float bank = 25;                   // degrees, into the turn
  float phase = 0;                   // where on the loop it starts, 0..1

  void Start() override;
  void Update() override;
  void Describe(hx::Fields& f) override;

 private:
  void Place();
  float angle_ = 0;
};

}  // namespace heliops
