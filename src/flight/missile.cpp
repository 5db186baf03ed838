/*
 * Blows a missile up at its first hit on anything not tagged "arms", or when its three seconds run
 * out. Start takes a snapshot of the blocks, which an impact then tests by distance; a timed-out
 * missile destroys none.
 */
#include "flight/missile.hpp"

#include "flight/effects.hpp"

namespace heliops {

void missile::Start() {
  cubes.clear();
  for (hx::GameObject* o : hx::FindGameObjectsWithTag("cub")) cubes.emplace_back(o);
  Invoke("FinalExplosion", 3.0f);
  hx::Destroy(&gameObject(), 3.0f);
}

void missile::FinalExplosion() { SpawnEffect(maxExplosion, transform().position(), transform().rotation(), 1.0f); }

void missile::OnCollisionEnter(const hx::Collision& c) {
  hx::Debug("collision");
  hx::GameObject* other = c.other();
  // Touching an "arms" object changes nothing: the missile flies on with its timer running.
  if (!other || other->CompareTag("arms")) return;
  hx::Vec3 point = c.contacts.empty() ? transform().position() : c.contacts.front().point;
  SpawnEffect(maxExplosion, point, transform().rotation(), 1.0f);
  if (other->CompareTag("cub")) {
    hx::Destroy(other);
  } else {
    for (const auto& ref : cubes) {
      hx::GameObject* block = ref.get();
      // A block 19.9 units from the impact goes after 0.45 s; one at exactly 20 stays.
      if (block && hx::Distance(block->transform().position(), point) < kBlastRadius) hx::Destroy(block, kBlockDelay);
    }
  }
  // Gone at the end of this frame: its pending FinalExplosion dies with it.
  hx::Destroy(&gameObject());
}

void missile::Describe(hx::Fields& f) {
  f.Field("maxExplosion", maxExplosion);
  f.List("cubes", cubes);
}

}  // namespace heliops
