/*
 * Turns component data into numbers a front end can draw: screen positions, ground heights,
 * particle states and primitive meshes. Terrain is filled by Ridges, which sets the grid size and
 * the heights together, and HeightAt later samples that grid. For particles, Start mixes the
 * object's position into the seed and fires the opening bursts, then Update hands the frame time
 * to Step, which ages, moves and removes particles before emitting the trail. Bursts and trail
 * both go through Emit, which draws its random numbers from the system's own seed and stops at
 * maxParticles.
 */
#include "platform/engine/render.hpp"

#include <algorithm>
#include <cmath>

#include "platform/input/input.hpp"

namespace hx {

Camera* Camera::main() {
  for (GameObject* o : Engine::current().FindGameObjectsWithTag("MainCamera")) {
    for (const auto& c : o->components())
      if (auto* cam = ComponentCast<Camera>(c.get()); cam && cam->enabled()) return cam;
    return nullptr;  // only the first active object tagged "MainCamera" counts
  }
  return nullptr;
}

// Undoes the camera's position and rotation, but not its scale, then projects by the vertical
// field of view. With 60 degrees on a 1280x720 screen, f is about 1.732, so a point 1 up and 10
// ahead has ndcY 0.173 and lands at about (640, 422). Behind the camera the division by a negative
// z mirrors x and y, so callers must check the returned z first.
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Transform& t = transform();
  Vec3 local = t.rotation().inverse() * (world - t.position());
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  float z = local.z;
  // Keeps the division finite for a point in the camera's own plane; the returned z is still the
  // true one.
  if (std::fabs(z) < 1e-6f) z = 1e-6f;
  float f = 1.0f / std::tan(fieldOfView * 0.5f * kDeg2Rad);
  float aspect = h > 0 ? w / h : 1.0f;
  float ndcX = local.x * f / aspect / z, ndcY = local.y * f / z;
  return {(ndcX + 1) * 0.5f * w, (ndcY + 1) * 0.5f * h, local.z};
}

void Camera::Describe(Fields& f) {
  f.Field("fieldOfView", fieldOfView);
  f.Field("farClipPlane", farClipPlane);
}

void MeshRenderer::Describe(Fields& f) { f.Field("size", size); }

// ---- terrain ----------------------------------------------------------------------------

float Terrain::HeightAt(float x, float z) const {
  const int n = cells;
  // Heights that don't match the grid count as flat ground, which keeps the indexing below within
  // the vector.
  if (n <= 0 || half <= 0 || heights.size() != static_cast<std::size_t>((n + 1) * (n + 1))) return 0;
  float gx = (x + half) / (2 * half) * static_cast<float>(n), gz = (z + half) / (2 * half) * static_cast<float>(n);
  // Written as a negated test so that a NaN coordinate also ends here, before the casts to int.
  if (!(gx >= 0 && gz >= 0 && gx <= static_cast<float>(n) && gz <= static_cast<float>(n))) return 0;
  // On the far edge gx equals n, which would name a cell past the last; the clamp uses the last
  // cell with fx = 1 instead.
  int ix = std::min(n - 1, static_cast<int>(gx)), iz = std::min(n - 1, static_cast<int>(gz));
  float fx = gx - static_cast<float>(ix), fz = gz - static_cast<float>(iz);
  auto at = [&](int cx, int cz) { return heights[static_cast<std::size_t>(cz * (n + 1) + cx)]; };
  // The same split of each cell into two triangles as the drawn and the solid grid.
  if (fx + fz <= 1) return at(ix, iz) + (at(ix + 1, iz) - at(ix, iz)) * fx + (at(ix, iz + 1) - at(ix, iz)) * fz;
  // Measures back from the far corner, so both formulas agree along the diagonal. With fx 0.75 and
  // fz 0.5, the far corner's height gets a quarter of the step along x and half of the step along
  // z.
  return at(ix + 1, iz + 1) + (at(ix, iz + 1) - at(ix + 1, iz + 1)) * (1 - fx) +
         (at(ix + 1, iz) - at(ix + 1, iz + 1)) * (1 - fz);
}

// Starts from 0, so an empty grid or one wholly below the object gives 0.
float Terrain::maxHeight() const {
  float m = 0;
  for (float h : heights) m = std::max(m, h);
  return m;
}

void Terrain::Ridges(float flatRadius, float peak, uint32_t seed, int gridCells) {
  cells = std::clamp(gridCells, 2, 512);
  const int n = cells;
  heights.assign(static_cast<std::size_t>((n + 1) * (n + 1)), 0.0f);
  // A few sine waves with seeded phases make hills that differ from scene to scene.
  auto hash = [](uint32_t v) {
    // Scrambles the bits so that neighbouring inputs give unrelated results, then scales the low
    // 16 bits to 0..1.
    v ^= v >> 16;
    v *= 0x7feb352du;
    v ^= v >> 15;
    v *= 0x846ca68bu;
    v ^= v >> 16;
    return static_cast<float>(v & 0xffffu) / 65535.0f;
  };
  float ph[6];
  // Multiplying the seed by 6 gives neighbouring seeds separate runs of inputs; each result
  // becomes a phase within one full turn.
  for (int i = 0; i < 6; ++i) ph[i] = hash(seed * 6u + static_cast<uint32_t>(i)) * 6.2831853f;
  flatRadius = std::clamp(flatRadius, 0.0f, half);
  for (int iz = 0; iz <= n; ++iz)
    for (int ix = 0; ix <= n; ++ix) {
      float x = -half + 2 * half * static_cast<float>(ix) / static_cast<float>(n);
      float z = -half + 2 * half * static_cast<float>(iz) / static_cast<float>(n);
      // Distance to the square's edge decides the rise, so the corners are not flatter.
      float r = std::max(std::fabs(x), std::fabs(z));
      // The floor of 1 avoids dividing by zero when the flat part reaches the edge.
      float t = std::clamp((r - flatRadius) / std::max(1.0f, half - flatRadius), 0.0f, 1.0f);
      // Smoothstep: the slope is zero at both ends, so the hills leave the flat part without a
      // crease. With half 1000 and flatRadius 200, r = 600 gives t = 0.5 and a rise of 0.5.
      float rise = t * t * (3 - 2 * t);
      float k = 6.2831853f / half;
      // The weights add up to 0.45 around 0.55, so the wave stays within about 0.1 to 1 and peak
      // is the upper limit of the height.
      float wave = 0.55f + 0.25f * std::sin(x * k * 1.3f + ph[0]) * std::cos(z * k * 1.1f + ph[1]) +
                   0.15f * std::sin(x * k * 3.7f + z * k * 2.3f + ph[2]) +
                   0.05f * std::sin(x * k * 9.1f + ph[3]) * std::sin(z * k * 8.3f + ph[4]);
      heights[static_cast<std::size_t>(iz * (n + 1) + ix)] = peak * rise * std::max(0.1f, wave);
    }
  ++version;
}

void Terrain::Describe(Fields& f) {
  f.Field("half", half);
  f.Field("cells", cells);
}

// ---- particles --------------------------------------------------------------------------

float ParticleSystem::Particle::size() const {
  // A particle without a positive life counts as finished, which also avoids the division.
  float t = life > 0 ? std::clamp(age / life, 0.0f, 1.0f) : 1.0f;
  return size0 + (size1 - size0) * t;
}

Color ParticleSystem::Particle::color() const {
  float t = life > 0 ? std::clamp(age / life, 0.0f, 1.0f) : 1.0f;
  return {color0.r + (color1.r - color0.r) * t, color0.g + (color1.g - color0.g) * t,
          color0.b + (color1.b - color0.b) * t, color0.a + (color1.a - color0.a) * t};
}

float ParticleSystem::Next() {
  // A linear congruential step that relies on unsigned wraparound. Its low bits are the least
  // random, so the top 24 are used; they fit a float exactly and keep the result below 1.
  seed_ = seed_ * 1664525u + 1013904223u;
  return static_cast<float>(seed_ >> 8) / 16777216.0f;
}

void ParticleSystem::Emit(const Burst& b) {
  const Transform& t = transform();
  Vec3 origin = t.position();
  Quat rot = t.rotation();
  Vec3 dir = (rot * b.direction).normalized();
  // A direction that didn't normalize to about unit length is unusable, so the burst goes straight
  // up.
  if (dir.sqrMagnitude() < 0.5f) dir = {0, 1, 0};
  // Particles beyond maxParticles are dropped, not kept for later.
  for (int i = 0; i < b.count && static_cast<int>(particles.size()) < maxParticles; ++i) {
    // A direction within the spread: a random unit vector pulled towards `dir`.
    Vec3 r{Next() * 2 - 1, Next() * 2 - 1, Next() * 2 - 1};
    if (r.sqrMagnitude() > 1e-6f) r = r.normalized();
    Vec3 d = (dir * (1 - b.spread) + r * b.spread);
    // At spread 0.5 a random vector opposite to dir cancels it out, leaving nothing to normalize.
    if (d.sqrMagnitude() < 1e-6f) d = dir;
    d = d.normalized();
    Particle p;
    // Scatters along r, not d, so births surround the origin even when spread is 0.
    p.position = origin + r * (b.radius * Next());
    p.velocity = d * (b.speed * (1 + b.speedJitter * (Next() * 2 - 1)));
    // The minimum keeps life positive whatever the jitter; life 1 with jitter 0.3 gives 0.7 to 1.3
    // seconds.
    p.life = std::max(0.05f, b.life * (1 + b.lifeJitter * (Next() * 2 - 1)));
    p.size0 = b.size0;
    p.size1 = b.size1;
    p.color0 = b.color0;
    p.color1 = b.color1;
    p.drag = b.drag;
    p.lift = b.lift;
    p.glow = b.glow;
    particles.push_back(p);
  }
}

void ParticleSystem::Step(float dt) {
  // Rejects NaN as well as zero and negative steps.
  if (!(dt > 0)) return;
  for (Particle& p : particles) {
    p.age += dt;
    // Strong drag over a long step stops the particle; without the floor at 0 it would fly
    // backwards.
    p.velocity = p.velocity * std::max(0.0f, 1 - p.drag * dt);
    p.velocity.y += p.lift * dt;
    p.position = p.position + p.velocity * dt;
  }
  // Done before the trail is emitted, so the freed places can be filled in the same step.
  std::erase_if(particles, [](const Particle& p) { return p.age >= p.life; });
  if (trailRate > 0 && maxParticles > 0) {
    // Never more owed than the system can hold, so a huge rate cannot overflow the count.
    trailDebt_ = std::min(trailDebt_ + trailRate * dt, static_cast<float>(maxParticles));
    Burst one = trail;
    // Emits the whole part and carries the fraction over: at 30 a second and steps of 0.05, 1.5 is
    // owed, so 1 goes out now and 2 the next time. The trail's own count is replaced and has no
    // effect.
    one.count = static_cast<int>(trailDebt_);
    trailDebt_ -= static_cast<float>(one.count);
    if (one.count > 0) Emit(one);
  }
}

void ParticleSystem::Start() {
  // Each copy gets its own sequence, from where it starts.
  Vec3 p = transform().position();
  // Counts in sevenths of a unit, so copies closer than that may share a sequence. The clamp keeps
  // the value within int32_t range for the cast.
  auto cell = [](float v) { return static_cast<uint32_t>(static_cast<int32_t>(std::clamp(v * 7.0f, -1e8f, 1e8f))); };
  seed_ ^= cell(p.x) * 73856093u ^ cell(p.y) * 19349663u ^ cell(p.z) * 83492791u;
  for (const Burst& b : onStart) Emit(b);
}

void ParticleSystem::Update() { Step(Time::deltaTime()); }

void ParticleSystem::Describe(Fields& f) {
  int n = static_cast<int>(particles.size());
  f.Field("particles", n);
}

// Placement goes into the mesh itself, leaving the object's transform and its other meshes
// untouched.
MeshRenderer* AddMeshTo(GameObject* o, MeshRenderer::Primitive p, Vec3 size, Vec3 offset, Color color,
                        Vec3 localEuler) {
  auto* m = o->AddComponent<MeshRenderer>();
  m->primitive = p;
  m->size = size;
  m->offset = offset;
  m->rotation = localEuler;
  m->color = color;
  return m;
}

// Here the position and angles go to the new child's transform, and the mesh keeps its default
// offset and rotation.
GameObject* AddMesh(Engine& e, GameObject* parent, std::string name, MeshRenderer::Primitive p, Vec3 size,
                    Vec3 localPos, Color color, Vec3 localEuler) {
  GameObject* o = e.CreateObject(std::move(name), parent);
  o->transform().SetLocalPosition(localPos);
  o->transform().SetLocalEulerAngles(localEuler);
  auto* m = o->AddComponent<MeshRenderer>();
  m->primitive = p;
  m->size = size;
  m->color = color;
  return o;
}

}  // namespace hx
