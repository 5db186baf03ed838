#include "flight/effects.hpp"

namespace heliops {

hx::GameObject* SpawnEffect(const std::string& prefab, hx::Vec3 position, hx::Quat rotation, float life) {
  hx::Engine& e = hx::Engine::current();
  if (prefab.empty() || !e.HasPrefab(prefab)) return nullptr;
  hx::GameObject* fx = e.Instantiate(prefab, position, rotation);
  if (fx && life > 0) e.Destroy(fx, life);
  return fx;
}

}  // namespace heliops
