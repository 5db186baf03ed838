/*
 * Turns a collision with an object carrying the tag into one damage call on this aircraft, naming
 * no attacker, unless it is already dead.
 */
#include "arcade/crash_on_contact.hpp"

#include "flight/damage_manager.hpp"

namespace heliops {

void CrashOnContact::OnCollisionEnter(const hx::Collision& c) {
  hx::GameObject* other = c.other();
  if (!other || !other->CompareTag(Tag)) return;
  if (auto* damage = gameObject().GetComponent<DamageManager>(); damage && !damage->dead)
    damage->ApplyDamage(Damage, nullptr);
}

void CrashOnContact::Describe(hx::Fields& f) {
  f.Field("Tag", Tag);
  f.Field("Damage", Damage);
}

}  // namespace heliops
