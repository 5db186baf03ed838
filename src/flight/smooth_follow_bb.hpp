// A rigid chase view a fixed distance behind the helicopter's camera marker, looking at it.
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

class SmoothFollowBB : public hx::Component {
  HX_COMPONENT(SmoothFollowBB)
 public:
  hx::Ref<hx::GameObject> target;  // the object tagged "Camhelper"
  int distance = 20;

  void Start() override;
  void LateUpdate() override;
  void Describe(hx::Fields& f) override;
};

// Places `self` at target + unit(target forward) x offset and turns it to the target;
// false when the target is gone.
bool FollowRigidly(hx::Transform& self, hx::GameObject* target, float offset);
// The target is gone: a rig that holds a camera stops where it is, still looking at the wreck
// (removing it would leave the screen dark); any other rig's object goes.
void TargetLost(hx::Component& rig);

}  // namespace heliops
