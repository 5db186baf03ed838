// A softened rig that eases onto one of several targets, level, facing the target's heading.
// Which target: a process-wide number the commando side sets when the soldier boards.
#pragma once
#include <vector>

#include "platform/engine/engine.hpp"

namespace heliops {

class FollowTargetCamera : public hx::Component {
  HX_COMPONENT(FollowTargetCamera)
 public:
  std::vector<hx::Ref<hx::GameObject>> Target;
  float PositionFolowForce = 5;
  float RotationFolowForce = 5;
  static int HelicopterNumber;

  void FixedUpdate() override;
  void Describe(hx::Fields& f) override;
};

}  // namespace heliops
