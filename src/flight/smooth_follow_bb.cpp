/*
 * Keeps a rig at a fixed offset from a tagged target, and hands over to TargetLost on the first
 * frame the target handle is empty, including when Start found none.
 */
#include "flight/smooth_follow_bb.hpp"

#include "platform/engine/render.hpp"

namespace heliops {

bool FollowRigidly(hx::Transform& self, hx::GameObject* target, float offset) {
  if (!target) return false;
  const hx::Transform& t = target->transform();
  self.SetPosition(t.position() + t.forward().normalized() * offset);
  // Needs the new position set first, since the view direction runs from there to the target.
  self.LookAt(t.position());
  return true;
}

void TargetLost(hx::Component& rig) {
  if (rig.gameObject().GetComponent<hx::Camera>())
    hx::Engine::current().Destroy(&rig);
  else
    hx::Destroy(&rig.gameObject());
}

void SmoothFollowBB::Start() { target = hx::FindWithTag("Camhelper"); }

// After all updates, so the view sees the helicopter's final pose of the frame.
void SmoothFollowBB::LateUpdate() {
  // Negative because the offset runs along the target's forward axis: a distance of 20 puts the
  // rig 20 units behind.
  if (!FollowRigidly(transform(), target.get(), -static_cast<float>(distance))) TargetLost(*this);
}

void SmoothFollowBB::Describe(hx::Fields& f) {
  f.Field("target", target);
  f.Field("distance", distance);
}

}  // namespace heliops
