// Short-lived effect objects (explosions, wrecks) copied from registered templates.
#pragma once
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/render.hpp"

namespace heliops {

// A copy of the template at the point, removed after `life` seconds (kept when life <= 0).
// A template that is not registered creates nothing.
hx::GameObject* SpawnEffect(const std::string& prefab, hx::Vec3 position, hx::Quat rotation, float life);

// The particles of the game's effects, put on an effect template's object.
// An explosion of about `radius`: a flash, a fireball, sparks and rising smoke.
hx::ParticleSystem* AddExplosionParticles(hx::GameObject* o, float radius);
// A burning wreck's fire and the smoke it trails while it lasts.
hx::ParticleSystem* AddBurningParticles(hx::GameObject* o, float size);
// The smoke a rocket leaves behind it in flight.
hx::ParticleSystem* AddSmokeTrail(hx::GameObject* o, float size);
// A short flash where a gun fires, left behind as the shot flies on.
hx::ParticleSystem* AddMuzzleFlash(hx::GameObject* o, float size);

}  // namespace heliops
