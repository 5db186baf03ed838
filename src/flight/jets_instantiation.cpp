/*
 * Creates jets at random points above and around a carrier on a repeating timer; with the default
 * Quantity they come 2, 42 and 82 seconds after Start if the carrier exists each time.
 */
#include "flight/jets_instantiation.hpp"

namespace heliops {

void jetsInstantiation::Start() {
  i = 0;
  InvokeRepeating("instan", 2, 40);
}

// The timer keeps running after the last jet and does nothing more.
void jetsInstantiation::instan() {
  if (i >= Quantity) return;
  hx::GameObject* c = carrier.get();
  // The count i stays as it is, so a tick without a carrier uses up no jet and a later tick can
  // still send it.
  if (!c) {
    hx::Debug("jetsInstantiation: no carrier");
    return;
  }
  const hx::Vec3 at = c->transform().position() + hx::Vec3{static_cast<float>(hx::Random::Range(-2000, 2000)),
                                                           static_cast<float>(hx::Random::Range(400, 600)),
                                                           static_cast<float>(hx::Random::Range(-2000, 2000))};
  hx::Instantiate(F16, at, hx::Quat::identity());
  ++i;
}

void jetsInstantiation::Describe(hx::Fields& f) {
  f.Field("F16", F16);
  f.Field("carrier", carrier);
  f.Field("i", i);
  f.Field("Quantity", Quantity);
}

}  // namespace heliops
