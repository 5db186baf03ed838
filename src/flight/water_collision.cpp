#include "flight/water_collision.hpp"

namespace heliops {

void WaterCollision::OnCollisionEnter(const hx::Collision& c) {
  hx::GameObject* other = c.other();
  if (!other || !other->CompareTag("water")) return;
  // The splash stays: it removes itself, or the scene does.
  const hx::Vec3 at = c.contacts.empty() ? transform().position() : c.contacts.front().point;
  if (!Effect.empty()) hx::Instantiate(Effect, at, hx::Quat::identity());
  hx::Destroy(&gameObject());
}

}  // namespace heliops
