#include "flight/follow_target_camera.hpp"

namespace heliops {

int FollowTargetCamera::HelicopterNumber = 0;

void FollowTargetCamera::FixedUpdate() {
  if (HelicopterNumber < 0 || static_cast<std::size_t>(HelicopterNumber) >= Target.size()) return;
  hx::GameObject* t = Target[static_cast<std::size_t>(HelicopterNumber)].get();
  if (!t) return;
  const hx::Transform& tt = t->transform();
  hx::Vec3 h = tt.forward();
  h.y = 0;
  const float len = h.magnitude();
  // Not exactly 0: a nose pointing straight down leaves rounding noise of either sign, which
  // would flip the view around; treat it as no heading at all.
  h = len > 1e-5f ? h / len : hx::Vec3::forward();
  const float dt = hx::Time::deltaTime();
  hx::Transform& me = transform();
  me.SetPosition(hx::Lerp(me.position(), tt.position(), PositionFolowForce * dt));
  me.SetRotation(hx::Quat::Slerp(me.rotation(), hx::Quat::LookRotation(h, hx::Vec3::up()), RotationFolowForce * dt));
}

void FollowTargetCamera::Describe(hx::Fields& f) {
  f.List("Target", Target);
  f.Field("PositionFolowForce", PositionFolowForce);
  f.Field("RotationFolowForce", RotationFolowForce);
  f.Field("HelicopterNumber", HelicopterNumber);
}

}  // namespace heliops
