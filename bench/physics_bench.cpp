// One physics step of a mission-sized world: 300 bodies, 50 of them fast projectiles in flight.
#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

#include "platform/engine/render.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/ray_shapes.hpp"

namespace {

using namespace hx;
using namespace hx::physics;

constexpr float kDt = 0.02f;
constexpr float kShotSpeed = 300;

ShapeDesc Box(Vec3 half) {
  ShapeDesc s;
  s.halfExtents = half;
  return s;
}
ShapeDesc Sphere(float r) {
  ShapeDesc s;
  s.shape = Shape::Sphere;
  s.radius = r;
  return s;
}
BodyDesc Desc(BodyType type, Vec3 pos, std::vector<ShapeDesc> shapes) {
  BodyDesc d;
  d.type = type;
  d.position = pos;
  d.shapes = std::move(shapes);
  return d;
}

// A base: ground, 197 buildings and blocks, 20 turrets and zones, 30 loose crates, 2 helicopters,
// 25 dynamic (continuous) shells and 25 kinematic bullets.
struct Mission {
  World world;
  std::vector<BodyId> shells, bullets;
  std::vector<Vec3> bulletPos, bulletDir;
  int shots = 0;

  Mission() {
    world.Create(Desc(BodyType::Static, {0, -1, 0}, {Box({500, 1, 500})}));
    for (int i = 0; i < 197; ++i) {
      float x = float(i % 20) * 20 - 200, z = float(i / 20) * 20 - 100;
      world.Create(Desc(BodyType::Static, {x, 4, z}, {Box({3, 4, 3})}));
    }
    for (int i = 0; i < 20; ++i) {
      BodyDesc d = Desc(BodyType::Static, {float(i) * 15 - 150, 2, 120}, {Box({4, 2, 4})});
      d.trigger = i % 2 == 0;
      world.Create(d);
    }
    for (int i = 0; i < 30; ++i)
      world.Create(Desc(BodyType::Dynamic, {float(i) * 3 - 45, 0.5f, 150}, {Box({0.5f, 0.5f, 0.5f})}));
    BodyDesc heli = Desc(BodyType::Kinematic, {0, 30, 0}, {Box({1.5f, 1, 4}), Sphere(1)});
    heli.shapes[1].center = {0, 0, -5};
    world.Create(heli);
    heli.position = {50, 40, 50};
    world.Create(heli);
    for (int i = 0; i < 25; ++i) {
      BodyDesc d = Desc(BodyType::Dynamic, {}, {Sphere(0.1f)});
      d.continuous = true;
      d.useGravity = false;
      shells.push_back(world.Create(d));
      Launch(shells.back());
    }
    for (int i = 0; i < 25; ++i) {
      bullets.push_back(world.Create(Desc(BodyType::Kinematic, {}, {Sphere(0.05f)})));
      bulletPos.push_back({});
      bulletDir.push_back({});
      Fire(i);
    }
    // Let the crates settle so the timed steps see a steady world.
    for (int i = 0; i < 100; ++i) Step();
  }

  // Shots fly level from above the streets; the low ones hit buildings, the rest leave the town.
  Vec3 Muzzle(int i) const { return {float(i % 5) * 30 - 60, 3 + float(i % 7) * 3, float(i % 4) * 25 - 50}; }
  Vec3 Heading(int i) const { return Quat::Euler(0, float(i % 360 * 37 % 360), 0).forward(); }

  void Launch(BodyId shell) {
    int i = shots++;  // every shot its own muzzle and heading, so shells do not fly in trains
    world.SetPose(shell, Muzzle(i), {});
    world.SetVelocity(shell, Heading(i) * kShotSpeed);
  }
  void Fire(int i) {
    // A spent bullet goes back to its muzzle as a new shot: off, moved, on (no sweep across the map).
    world.SetEnabled(bullets[size_t(i)], false);
    int k = shots++;
    bulletPos[size_t(i)] = Muzzle(k + 3);
    bulletDir[size_t(i)] = Heading(k + 11);
    world.SetPose(bullets[size_t(i)], bulletPos[size_t(i)], {});
    world.SetEnabled(bullets[size_t(i)], true);
  }

  void Step() {
    for (size_t i = 0; i < bullets.size(); ++i) {
      bulletPos[i] += bulletDir[i] * (kShotSpeed * kDt);
      world.SetPose(bullets[i], bulletPos[i], {});
    }
    world.Step(kDt);
    // What the game does on a hit: the projectile is spent and fired again.
    for (const auto& e : world.Events()) {
      if (e.kind != World::Event::ContactEnter) continue;
      for (size_t i = 0; i < shells.size(); ++i)
        if (e.a == shells[i] || e.b == shells[i]) Launch(shells[i]);
      for (size_t i = 0; i < bullets.size(); ++i)
        if (e.a == bullets[i] || e.b == bullets[i]) Fire(int(i));
    }
    for (size_t i = 0; i < shells.size(); ++i)
      if (world.Position(shells[i]).sqrMagnitude() > 400 * 400) Launch(shells[i]);
    for (size_t i = 0; i < bullets.size(); ++i)
      if (bulletPos[i].sqrMagnitude() > 400 * 400) Fire(int(i));
  }
};

void BM_PhysicsStep300Bodies50Projectiles(benchmark::State& state) {
  Mission m;
  size_t events = 0;
  for (auto _ : state) {
    m.Step();
    events += m.world.Events().size();
  }
  state.counters["events/step"] = benchmark::Counter(double(events) / double(state.iterations()));
}
BENCHMARK(BM_PhysicsStep300Bodies50Projectiles)->Unit(benchmark::kMicrosecond);

void BM_PhysicsRaycastUnlimited(benchmark::State& state) {
  Mission m;
  int i = 0;
  for (auto _ : state) {
    auto hit = m.world.Raycast({0, 5, -150}, Quat::Euler(0, float(i++ % 90) - 45, 0).forward());
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_PhysicsRaycastUnlimited)->Unit(benchmark::kMicrosecond);

// Rays against a battle-sized terrain (flat play area, ridges at the rim) of N cells a side: a soldier's
// ground probe and a turret's 350 m sight line, both from random places. The same cost at every N is the
// point: a ray must not pay for the whole grid.
struct TerrainRays {
  Terrain terrain;
  physics::detail::FieldPeaks peaks;
  std::vector<Vec3> spots, looks;

  explicit TerrainRays(int cells) {
    terrain.half = 450;
    terrain.Ridges(160, 70, 9, cells);
    peaks = physics::detail::FieldPeaks(terrain.heights, terrain.cells);
    uint32_t v = 12345;
    auto next = [&] {
      v = v * 1664525u + 1013904223u;
      return float(v >> 8) / float(1 << 24) * 2 - 1;  // [-1, 1)
    };
    for (int i = 0; i < 256; ++i) {
      float x = 150 * next(), z = 150 * next();  // in the play area, where the soldiers are
      spots.push_back({x, physics::detail::FieldHeight(terrain.heights, terrain.cells, terrain.half, x, z), z});
      // Towards a point 350 m off, 30 m above its ground.
      Vec3 flat = Vec3{next(), 0, next()}.normalized() * 350;
      float tx = x + flat.x, tz = z + flat.z;
      float ty = physics::detail::FieldHeight(terrain.heights, terrain.cells, terrain.half, tx, tz) + 30;
      looks.push_back((Vec3{tx, ty, tz} - Vec3{x, spots.back().y + 1.6f, z}).normalized());
    }
  }
  std::optional<physics::detail::LocalRayHit> Cast(Vec3 o, Vec3 d, float len) const {
    return physics::detail::RayHeightfield(o, d, terrain.heights, terrain.cells, terrain.half, len, &peaks);
  }
};

void BM_HeightfieldGroundProbe(benchmark::State& state) {
  TerrainRays r(int(state.range(0)));
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    const Vec3& s = r.spots[i++ % r.spots.size()];
    auto h = r.Cast(s + Vec3{0, 1.2f, 0}, {0, -1, 0}, 3);
    hits += h.has_value();
    benchmark::DoNotOptimize(h);
  }
  state.counters["hit"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_HeightfieldGroundProbe)->RangeMultiplier(2)->Range(48, 384)->Unit(benchmark::kMicrosecond);

// A turret's sight line from the play area to a helicopter 350 m off and 30 m above its ground: over the
// flat middle it clears the ground, towards the ridges it may not.
void BM_HeightfieldSightRay350(benchmark::State& state) {
  TerrainRays r(int(state.range(0)));
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    size_t k = i++ % r.spots.size();
    Vec3 eye = r.spots[k] + Vec3{0, 1.6f, 0};
    auto h = r.Cast(eye, r.looks[k], 350);
    hits += h.has_value();
    benchmark::DoNotOptimize(h);
  }
  state.counters["hit"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_HeightfieldSightRay350)->RangeMultiplier(2)->Range(48, 384)->Unit(benchmark::kMicrosecond);

}  // namespace
