/*
 * Turns one impact into damage on a list of victims. DeliverImpact finds the direct victim by
 * climbing from the struck object, adds those within the blast, and only then starts to react and
 * apply damage. Shooter and victims are compared by root object, which is how a whole aircraft
 * counts as one tree.
 */
#include "platform/kits/damageable.hpp"

#include <cmath>

namespace hx::kits {

namespace {
Damageable* OwnDamageable(GameObject& o) {
  for (const auto& c : o.components()) {
    if (c->handleGeneration() == 0) continue;  // being destroyed
    if (auto* d = hx::ComponentCast<Damageable>(c.get())) return d;
  }
  return nullptr;
}

GameObject* Root(GameObject* o) {
  while (o && o->parent()) o = o->parent();
  return o;
}

GameObject* DamageableObject(GameObject& o) {
  for (GameObject* p = &o; p; p = p->parent())
    if (OwnDamageable(*p)) return p;
  return nullptr;
}

void React(GameObject& hit, GameObject* killer) {
  // Climbs to the root without stopping at the first listener, so ancestors hear of the hit too.
  for (GameObject* p = &hit; p; p = p->parent())
    if (auto* r = p->GetComponent<HitListener>()) {
      if (auto* c = dynamic_cast<Component*>(r); c && c->isActiveAndEnabled()) r->OnHit(killer);
    }
}
}  // namespace

Damageable* FindDamageable(GameObject& o) {
  GameObject* d = DamageableObject(o);
  return d ? OwnDamageable(*d) : nullptr;
}

int BlastDamage(int damage, float distance, float radius) {
  // The negated tests also turn away NaN, and the first keeps the division below from a zero
  // radius.
  if (!(radius > 0) || !(distance < radius)) return 0;
  // With damage 100 and radius 20, distance 5 gives 75, while 19.9 gives 0.5, rounded down to 0.
  return static_cast<int>(std::floor(static_cast<float>(damage) * (1.0f - distance / radius)));
}

void DeliverImpact(GameObject* struck, Vec3 point, int damage, float radius, GameObject* killer) {
  Engine& e = Engine::current();
  Ref<GameObject> killerRef = killer ? killer->ref() : Ref<GameObject>{};
  GameObject* killerRoot = Root(killer);
  GameObject* direct = struck ? DamageableObject(*struck) : nullptr;
  if (direct && Root(direct) == killerRoot) direct = nullptr;

  // Gather the blast's victims first: damage may destroy or create objects.
  std::vector<std::pair<Ref<GameObject>, int>> victims;
  if (direct) victims.emplace_back(direct->ref(), damage);
  if (radius > 0) {
    e.ForEachObject(
        [&](GameObject& o) {
          // The direct victim already has its full damage and must not take a blast share as well.
          if (&o == direct || !o.activeInHierarchy() || !OwnDamageable(o)) return;
          if (killerRoot && Root(&o) == killerRoot) return;
          int d = BlastDamage(damage, Distance(o.transform().position(), point), radius);
          if (d > 0) victims.emplace_back(o.ref(), d);
        },
        false);
  }
  for (auto& [ref, amount] : victims) {
    GameObject* o = ref.get();
    // Damage to an earlier victim may have destroyed this one.
    if (!o) continue;
    React(*o, killerRef.get());
    if (Damageable* d = OwnDamageable(*o)) d->ApplyDamage(amount, killerRef.get());
  }
}

}  // namespace hx::kits
