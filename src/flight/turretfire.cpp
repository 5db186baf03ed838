#include "flight/turretfire.hpp"

#include "platform/engine/physics_bridge.hpp"

namespace heliops {

namespace {
// The first thing a sight line meets. Shots in flight are not in the way: they fly in the sight
// line themselves, and a turret must not lose its target behind its own missile.
hx::GameObject* Sight(hx::Vec3 from, hx::Vec3 dir) {
  for (int i = 0; i < 8; ++i) {
    auto hit = hx::Physics::Raycast(from, dir);
    if (!hit) return nullptr;
    hx::GameObject* seen = hit->other();
    if (!seen || !seen->GetComponent<hx::kits::Projectile>()) return seen;
    from = hit->point + dir * 0.01f;  // inside the shot: the next ray sees past it
  }
  return nullptr;
}
}  // namespace

void Turretfire::Start() {
  t = static_cast<float>(hx::Time::time());
  target = hx::FindWithTag("Player");
}

void Turretfire::FixedUpdate() {
  hx::GameObject* tgt = target.get();
  if (!tgt) return;
  hx::Transform& self = transform();
  hx::Vec3 d = tgt->transform().position() - self.position();
  self.SetRotation(hx::Quat::Lerp(self.rotation(), hx::Quat::LookRotation(d, hx::Vec3::up()), 5.0f * hx::Time::deltaTime()));
  float r = d.magnitude();
  hx::Vec3 dir = d.normalized();
  if (hx::GameObject* seen = Sight(self.position(), dir)) fire = seen->CompareTag("Player");
  if (!(r < static_cast<float>(Range))) return;
  if (!fire) return;
  if (!(hx::Dot(dir, self.forward()) > 0.9f)) return;
  hx::kits::WeaponLauncher* w = weapon.get();
  if (!w) return;
  float now = static_cast<float>(hx::Time::time());
  if (now < t + delay) return;
  w->Shoot();
  t = now;
}

void Turretfire::Describe(hx::Fields& f) {
  f.Field("target", target);
  f.Field("Range", Range);
  f.Field("weapon", weapon);
  f.Field("delay", delay);
  f.Field("t", t);
  f.Field("fire", fire);
}

}  // namespace heliops
