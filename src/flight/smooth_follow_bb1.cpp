/*
 * Passes the transform, the target and the distance to FollowRigidly after each frame's updates,
 * and calls TargetLost when that returns false.
 */
#include "flight/smooth_follow_bb1.hpp"

#include "flight/smooth_follow_bb.hpp"

namespace heliops {

void SmoothFollowBB1::LateUpdate() {
  if (!FollowRigidly(transform(), target.get(), static_cast<float>(distance))) TargetLost(*this);
}

void SmoothFollowBB1::Describe(hx::Fields& f) {
  f.Field("target", target);
  f.Field("distance", distance);
}

}  // namespace heliops
