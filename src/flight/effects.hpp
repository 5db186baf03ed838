// Short-lived effect objects (explosions, wrecks) copied from registered templates.
#pragma once
#include <string>

#include "platform/engine/engine.hpp"

namespace heliops {

// A copy of the template at the point, removed after `life` seconds (kept when life <= 0).
// A template that is not registered creates nothing.
hx::GameObject* SpawnEffect(const std::string& prefab, hx::Vec3 position, hx::Quat rotation, float life);

}  // namespace heliops
