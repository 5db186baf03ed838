// Wakes a dormant computer-flown aircraft when the player's helicopter comes near.
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

class HeliActivation : public hx::Component {
  HX_COMPONENT(HeliActivation)
 public:
  hx::Ref<hx::GameObject> target;
  float ActivationDistance = 500;
  bool chk = false;

  void Start() override;
  void LateUpdate() override;
  void Describe(hx::Fields& f) override;
};

}  // namespace heliops
