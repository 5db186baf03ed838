// Spins a showcase helicopter about the vertical axis while a finger drags sideways, and
// lets the spin coast to a stop after the finger lifts.
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

class ScrollHorizontal : public hx::Component {
  HX_COMPONENT(ScrollHorizontal)
 public:
  hx::Ref<hx::GameObject> target;  // the object that spins
  float rotationSpeed = 5;         // degrees per frame per unit of drag
  float lerpSpeed = 2;             // decay of the coasting spin, per second

  void Update() override;
  void Describe(hx::Fields& f) override;

 private:
  float speed = 0;
  float holdTimer = 0;  // counts held frames, not seconds
  float xAxis = 0;
};

}  // namespace heliops
