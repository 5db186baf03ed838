// The chase rig mirrored: a fixed distance in front of its target, looking back at it.
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

class SmoothFollowBB1 : public hx::Component {
  HX_COMPONENT(SmoothFollowBB1)
 public:
  hx::Ref<hx::GameObject> target;
  int distance = 20;

  void LateUpdate() override;
  void Describe(hx::Fields& f) override;
};

}  // namespace heliops
