// The mission's fuel: after a fixed flying time of game time the mission is abandoned.
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

class fuelControler : public hx::Component {
  HX_COMPONENT(fuelControler)
 public:
  float t1 = 600;  // flying time, seconds

  // Seconds of flying left on the mission's clock (all of t1 before the first frame).
  float Remaining() const;

  void Start() override;
  void Update() override;
  void Describe(hx::Fields& f) override;

 private:
  double t = 0;  // engine time at the first frame
  bool started_ = false;
};

}  // namespace heliops
