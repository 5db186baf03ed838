/*
 * Counts frames and, once too few tagged objects remain and the frame limit is reached,
 * instantiates one copy at a random offset 20 above its own position.
 */
#include "flight/spawner.hpp"

#include "platform/engine/render.hpp"

namespace heliops {

// The spawn point is invisible in play.
void Spawner::Start() {
  if (auto* r = gameObject().GetComponent<hx::MeshRenderer>()) r->setEnabled(false);
}

void Spawner::Update() {
  const auto n = static_cast<float>(hx::FindGameObjectsWithTag("Enemy").size());
  timeSpawn += 1;  // frames, not seconds
  // The frame count has already gone up, so it keeps growing while enough enemies exist; a loss
  // after a long wait is then replaced at once.
  if (enemyCount <= n) return;
  const float limit = timeSpawnMax > 0 ? static_cast<float>(timeSpawnMax) : 10.0f;
  if (timeSpawn < limit) return;
  const hx::Vec3 at = transform().position() + hx::Vec3{static_cast<float>(hx::Random::Range(-radiun, radiun)), 20,
                                                        static_cast<float>(hx::Random::Range(-radiun, radiun))};
  if (hx::GameObject* copy = hx::Instantiate(Objectman, at, hx::Quat::identity())) {
    hx::Transform& tr = copy->transform();
    // Read before the scale is overwritten: y and z both take the copy's old x.
    const float x = tr.localScale().x;
    tr.SetLocalScale({static_cast<float>(hx::Random::Range(5, 20)), x, x});
  }
  timeSpawn = 0;
}

void Spawner::Describe(hx::Fields& f) {
  f.Field("Objectman", Objectman);
  f.Field("timeSpawn", timeSpawn);
  f.Field("timeSpawnMax", timeSpawnMax);
  f.Field("enemyCount", enemyCount);
  f.Field("radiun", radiun);
}

}  // namespace heliops
