/*
 * Copies effect templates into the scene and builds the particle settings such templates carry.
 * SpawnEffect works from a registered prefab name, while the Add functions attach a ParticleSystem
 * to the object they are given, fill it in and return it for further tuning. Particles come either
 * from onStart bursts or from a trail paced by trailRate. Sizes largely scale from the one radius
 * or size argument, so an effect grows as a whole.
 */
#include "flight/effects.hpp"

#include <algorithm>

namespace heliops {

hx::GameObject* SpawnEffect(const std::string& prefab, hx::Vec3 position, hx::Quat rotation, float life) {
  hx::Engine& e = hx::Engine::current();
  // A missing template costs only the effect, but callers must expect null.
  if (prefab.empty() || !e.HasPrefab(prefab)) return nullptr;
  hx::GameObject* fx = e.Instantiate(prefab, position, rotation);
  // Removal is booked right at creation, so the returned pointer is good only until `life` seconds
  // have passed.
  if (fx && life > 0) e.Destroy(fx, life);
  return fx;
}

hx::ParticleSystem* AddExplosionParticles(hx::GameObject* o, float radius) {
  auto* ps = o->AddComponent<hx::ParticleSystem>();
  // The floor keeps very small explosions visible: radius 0.1 gives r = 0.3, and the flash then
  // swells from 0.66 to 0.96.
  const float r = std::max(0.3f, radius);
  using Burst = hx::ParticleSystem::Burst;
  // The lives set the order of fading: flash 0.18 s, sparks 0.5, fireball 0.7, smoke 2.2. With r =
  // 2 the sparks leave at speed 14 and the smoke swells from 2 to 6.
  ps->onStart = {
      // The flash: a few big, short glows.
      Burst{.count = 3,
            .speed = r * 0.5f,
            .life = 0.18f,
            .size0 = r * 2.2f,
            .size1 = r * 3.2f,
            .color0 = {1, 0.9f, 0.6f, 0.9f},
            .color1 = {1, 0.5f, 0.1f, 0},
            .drag = 4,
            .glow = true},
      // The fireball: glows that swell, cool and rise.
      Burst{.count = 14,
            .speed = r * 2.2f,
            .radius = r * 0.3f,
            .life = 0.7f,
            .size0 = r * 0.9f,
            .size1 = r * 1.8f,
            .color0 = {1, 0.62f, 0.18f, 0.85f},
            .color1 = {0.6f, 0.12f, 0.02f, 0},
            .drag = 3,
            .lift = r * 0.8f,
            .glow = true},
      // Sparks thrown out.
      Burst{.count = 10,
            .speed = r * 7,
            .life = 0.5f,
            .size0 = std::max(0.25f, r * 0.18f),
            .size1 = 0.1f,
            .color0 = {1, 0.85f, 0.4f, 1},
            .color1 = {1, 0.4f, 0.1f, 0},
            .drag = 1.5f,
            .lift = -9.8f,
            .glow = true},
      // Smoke that outlives the fire.
      Burst{.count = 10,
            .speed = r * 1.2f,
            .radius = r * 0.5f,
            .life = 2.2f,
            .size0 = r * 1.0f,
            .size1 = r * 3.0f,
            .color0 = {0.22f, 0.2f, 0.19f, 0.55f},
            .color1 = {0.45f, 0.44f, 0.43f, 0},
            .drag = 1.2f,
            .lift = r * 0.5f},
  };
  return ps;
}

hx::ParticleSystem* AddBurningParticles(hx::GameObject* o, float size) {
  // The trail is added to the explosion's own system, so one component does both. The explosion
  // raises sizes below 0.3, the trail uses `size` as given.
  auto* ps = AddExplosionParticles(o, size);
  ps->trail = {.speed = 1.5f,
               .spread = 0.3f,
               .radius = size * 0.3f,
               .life = 1.6f,
               .size0 = size * 0.6f,
               .size1 = size * 2.0f,
               .color0 = {0.2f, 0.19f, 0.18f, 0.6f},
               .color1 = {0.4f, 0.4f, 0.4f, 0},
               .drag = 0.8f,
               .lift = 3};
  ps->trailRate = 14;
  return ps;
}

hx::ParticleSystem* AddSmokeTrail(hx::GameObject* o, float size) {
  auto* ps = o->AddComponent<hx::ParticleSystem>();
  // Few, broad puffs: every rocket in the air steps its own, and a fight has dozens.
  ps->trail = {.speed = 0.6f,
               .life = 0.8f,
               .size0 = size * 1.4f,
               .size1 = size * 5,
               .color0 = {0.85f, 0.84f, 0.82f, 0.45f},
               .color1 = {0.7f, 0.7f, 0.7f, 0},
               .drag = 1,
               .lift = 0.8f};
  ps->trailRate = 18;
  // Bounds the cost of a long flight: 30 rockets hold at most 720 puffs.
  ps->maxParticles = 24;
  return ps;
}

hx::ParticleSystem* AddMuzzleFlash(hx::GameObject* o, float size) {
  auto* ps = o->AddComponent<hx::ParticleSystem>();
  // A life of 0.07 s is about four frames at 60 frames a second.
  ps->onStart = {hx::ParticleSystem::Burst{.count = 2,
                                           .speed = 0.5f,
                                           .life = 0.07f,
                                           .size0 = size,
                                           .size1 = size * 1.4f,
                                           .color0 = {1, 0.85f, 0.45f, 0.95f},
                                           .color1 = {1, 0.5f, 0.1f, 0},
                                           .drag = 5,
                                           .glow = true}};
  ps->maxParticles = 4;
  return ps;
}

}  // namespace heliops
