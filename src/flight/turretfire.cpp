/*
 * Aims a turret at the player and fires its launcher once every check passes. Start finds the
 * target and starts the delay clock. FixedUpdate then turns the turret, looks along the sight line
 * and tests range, sight, aim, launcher and delay in that order; a shot restarts the clock.
 */
#include "flight/turretfire.hpp"

#include "platform/engine/physics_bridge.hpp"

namespace heliops {

namespace {
// The first thing a sight line meets, whatever it is.
hx::GameObject* Sight(hx::Vec3 from, hx::Vec3 dir) {
  auto hit = hx::Physics::Raycast(from, dir);
  return hit ? hit->other() : nullptr;
}
}  // namespace

void Turretfire::Start() {
  t = hx::Time::time();
  target = hx::FindWithTag("Player");
}

void Turretfire::FixedUpdate() {
  hx::GameObject* tgt = target.get();
  if (!tgt) return;
  hx::Transform& self = transform();
  hx::Vec3 d = tgt->transform().position() - self.position();
  self.SetRotation(
      hx::Quat::Lerp(self.rotation(), hx::Quat::LookRotation(d, hx::Vec3::up()), 5.0f * hx::Time::deltaTime()));
  float r = d.magnitude();
  hx::Vec3 dir = d.normalized();
  // A ray that meets nothing leaves the previous answer in place.
  if (hx::GameObject* seen = Sight(self.position(), dir)) fire = seen->CompareTag("Player");
  if (!(r < static_cast<float>(Range))) return;
  if (!fire) return;
  // 0.9 is the cosine of about 26 degrees, the widest aiming error allowed.
  if (!(hx::Dot(dir, self.forward()) > 0.9f)) return;
  hx::kits::WeaponLauncher* w = weapon.get();
  if (!w) return;
  if (!hx::Time::Passed(t, delay)) return;
  w->Shoot();
  t = hx::Time::time();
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
