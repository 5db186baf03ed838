/*
 * Enables an aircraft's flight, hit reaction and pilot components once the object tagged Player is
 * closer than ActivationDistance. The chk flag makes this happen a single time, and flying away
 * again does not undo it.
 */
#include "flight/heli_activation.hpp"

#include "platform/kits/flight_combat/flight_combat.hpp"

namespace heliops {

void HeliActivation::Start() { target = hx::FindWithTag("Player"); }

void HeliActivation::LateUpdate() {
  hx::GameObject* tgt = target.get();
  if (!tgt || chk) return;
  // Strictly closer: at exactly 500 units the aircraft stays dormant.
  if (!(hx::Distance(transform().position(), tgt->transform().position()) < ActivationDistance)) return;
  if (auto* c = gameObject().GetComponent<hx::kits::FlightSystem>()) c->setEnabled(true);
  if (auto* c = gameObject().GetComponent<hx::kits::HitReaction>()) c->setEnabled(true);
  if (auto* c = gameObject().GetComponent<hx::kits::AIPilot>()) c->setEnabled(true);
  chk = true;
}

void HeliActivation::Describe(hx::Fields& f) {
  f.Field("target", target);
  f.Field("ActivationDistance", ActivationDistance);
  f.Field("chk", chk);
}

}  // namespace heliops
