/*
 * Ends the bullet at its first collision with an object not tagged "arms".
 */
#include "flight/bullet.hpp"

#include "flight/effects.hpp"

namespace heliops {

void Bullet::OnCollisionEnter(const hx::Collision& c) {
  hx::Debug("collision");
  hx::GameObject* other = c.other();
  if (!other || other->CompareTag("arms")) return;
  // A collision without contact points uses the bullet's own position.
  hx::Vec3 point = c.contacts.empty() ? transform().position() : c.contacts.front().point;
  SpawnEffect(miniExplosion, point, transform().rotation(), 1.0f);
  if (other->CompareTag("cub")) hx::Destroy(other);
  hx::Destroy(&gameObject());
}

}  // namespace heliops
