/*
 * Sets off a blast once, either when damage uses up the hit points or on a direct call. Detonate
 * works in two passes: it lists the victims with their amounts, then plays the effects, runs the
 * hook and deals the damage. The killer is passed on to each victim, so a chain of blasts is
 * credited to whoever started it.
 */
#include "platform/kits/shooter/explosive.hpp"

#include <utility>
#include <vector>

#include "platform/audio/audio.hpp"

namespace hx::kits {

namespace {
// Looks at the object's own components only, not its parents, so a child without one is no extra
// victim.
Damageable* OwnDamageable(GameObject& o) {
  for (const auto& c : o.components()) {
    if (c->handleGeneration() == 0) continue;
    if (auto* d = hx::ComponentCast<Damageable>(c.get())) return d;
  }
  return nullptr;
}
}  // namespace

void Explosive::ApplyDamage(int damage, GameObject* killer) {
  if (Detonated || damage <= 0) return;
  HitPoints = std::max(0, HitPoints - damage);
  if (HitPoints == 0) Detonate(killer);
}

void Explosive::Detonate(GameObject* killer) {
  if (Detonated) return;
  Detonated = true;  // first, so blasts that come back here through a chain find it spent
  HitPoints = 0;
  Engine& e = Engine::current();
  const Vec3 at = transform().position();
  Ref<GameObject> killerRef = killer ? killer->ref() : Ref<GameObject>{};

  // The victims are gathered first: damage may destroy objects or set off other explosives.
  std::vector<std::pair<Ref<GameObject>, int>> victims;
  if (Radius > 0 && Damage > 0) {
    e.ForEachObject(
        [&](GameObject& o) {
          if (&o == &gameObject() || !o.activeInHierarchy() || !OwnDamageable(o)) return;
          // Measured between object positions, not collider surfaces.
          const int d = BlastDamage(Damage, Distance(o.transform().position(), at), Radius);
          if (d > 0) victims.emplace_back(o.ref(), d);
        },
        false);
  }
  if (!Effect.empty()) {
    GameObject* fx = e.Instantiate(Effect, at, Quat::identity());
    if (fx && EffectLife > 0) e.Destroy(fx, EffectLife);
  }
  if (!Sound.empty()) PlayClipAtPoint(Sound, at);
  onDetonate(*this, killer);
  for (auto& [ref, amount] : victims)
    if (GameObject* o = ref.get())
      if (Damageable* d = OwnDamageable(*o)) d->ApplyDamage(amount, killerRef.get());
  // A negative delay leaves the spent object in the scene.
  if (DestroyDelay >= 0) e.Destroy(&gameObject(), DestroyDelay);
}

void Explosive::Operations(Ops& ops) { ops.Add("Detonate", &Explosive::DetonateOp); }

void Explosive::Describe(Fields& f) {
  f.Field("HitPoints", HitPoints);
  f.Field("Damage", Damage);
  f.Field("Radius", Radius);
  f.Field("isMissionExplosive", isMissionExplosive);
  f.Field("Detonated", Detonated);
  f.Field("Effect", Effect);
  f.Field("Sound", Sound);
  f.Field("DestroyDelay", DestroyDelay);
}

}  // namespace hx::kits
