/*
 * Turns a scene's still colliders into a navigation mesh and moves one shared crowd over it.
 * Ensure does the work once: CollectGeometry gathers solid shapes and cover candidates, MeshFor
 * builds or finds the mesh, and a crowd is made on it. Join calls Ensure itself, while Step and
 * Leave do nothing until a crowd exists. OnDisable replaces this state, so handles and pointers
 * taken from it end there; the mesh cache belongs to the process and stays.
 */
#include "platform/kits/shooter/navigation_area.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/physics_bridge.hpp"

namespace hx::kits {

namespace {

// A Rigidbody on any ancestor counts too: a moving object baked into the mesh would leave its
// obstacle behind.
bool MovesOnItsOwn(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p->GetComponent<Rigidbody>()) return true;
  return false;
}

// A few meshes kept by what they were built from: the commando scenes' reloads find theirs.
struct CachedMesh {
  uint64_t key = 0;
  std::shared_ptr<const nav::NavMesh> mesh;
};
std::vector<CachedMesh>& Cache() {
  static std::vector<CachedMesh> cache;
  return cache;
}
constexpr std::size_t kCachedMeshes = 4;

uint64_t Mix(uint64_t h, const void* data, std::size_t n) {
  const auto* b = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;  // FNV-1a
  return h;
}

uint64_t KeyOf(const nav::Geometry& g, const nav::BuildSettings& s) {
  uint64_t h = 14695981039346656037ull;
  h = Mix(h, g.vertices.data(), g.vertices.size() * sizeof(Vec3));
  h = Mix(h, g.triangles.data(), g.triangles.size() * sizeof(int));
  // Only the values listed here tell two settings apart. A new setting that affects the build must
  // join them, or a mesh built with another value would be returned.
  const float f[] = {s.min.x,    s.min.y,      s.min.z,       s.max.x,       s.max.y,      s.max.z,
                     s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentClimb, s.maxSlope};
  return Mix(h, f, sizeof f);
}

}  // namespace

std::shared_ptr<const nav::NavMesh> NavigationArea::MeshFor(const nav::Geometry& g, const nav::BuildSettings& s) {
  const uint64_t key = KeyOf(g, s);
  auto& cache = Cache();
  for (const CachedMesh& c : cache)
    if (c.key == key) return c.mesh;
  std::shared_ptr<const nav::NavMesh> mesh = nav::NavMesh::Build(g, s);
  // The mesh built first goes first, as a hit does not reorder the list: with four kept, a fifth
  // build drops the first. Areas still using it share its ownership.
  if (cache.size() == kCachedMeshes) cache.erase(cache.begin());
  cache.push_back({key, mesh});  // none is kept too: nothing walkable stays so
  return mesh;
}

void NavigationArea::ForgetMeshes() { Cache().clear(); }

NavigationArea* NavigationArea::Current() { return Engine::current().FindObjectOfType<NavigationArea>(); }

nav::Geometry NavigationArea::CollectGeometry(Engine& e, Vec3 min, Vec3 max, std::vector<Vec3>* cover) {
  nav::Geometry g;
  for (Collider* c : e.FindObjectsOfType<Collider>()) {
    GameObject& o = c->gameObject();
    if (c->isTrigger || !o.activeInHierarchy() || MovesOnItsOwn(o)) continue;
    const Transform& t = o.transform();
    for (const ColliderShape& s : c->shapes) {
      if (s.kind == ColliderShape::Kind::Heightfield) {
        // Terrain hands over its heights with the area's bounds and offers no cover points.
        g.AddHeightfield(t.TransformPoint(s.center), s.half, s.cells, s.heights, min, max);
        continue;
      }
      Vec3 size = s.size;
      // Round shapes enter as their enclosing boxes: a capsule of radius 0.5 and height 2 becomes
      // 1 x 2 x 1.
      if (s.kind == ColliderShape::Kind::Sphere) size = Vec3{2, 2, 2} * s.radius;
      if (s.kind == ColliderShape::Kind::Capsule) size = {2 * s.radius, s.height, 2 * s.radius};
      Vec3 corners[8];
      for (int i = 0; i < 8; ++i) {
        const Vec3 k = nav::kUnitBoxCorners[i];
        corners[i] = t.TransformPoint(s.center + Vec3{k.x * size.x, k.y * size.y, k.z * size.z});
      }
      const Vec3 mid = t.TransformPoint(s.center);
      if (mid.x < min.x - size.x || mid.x > max.x + size.x || mid.z < min.z - size.z || mid.z > max.z + size.z)
        continue;
      g.AddCorners(corners);
      // Cover: beside what is at least waist high and small enough to get round.
      const Vec3 world = Vec3{size.x, size.y, size.z} * 1.0f;
      const Vec3 scale = t.lossyScale();
      const float h = world.y * scale.y, wx = world.x * scale.x, wz = world.z * scale.z;
      if (cover && h >= 1 && h <= 6 && std::max(wx, wz) <= 20) {
        for (Vec3 side : {Vec3{0.5f, 0, 0}, {-0.5f, 0, 0}, {0, 0, 0.5f}, {0, 0, -0.5f}}) {
          const Vec3 local{side.x * size.x, 0, side.z * size.z};
          const Vec3 out = t.TransformDirection(Vec3{side.x, 0, side.z}).normalized();
          Vec3 p = t.TransformPoint(s.center + local) + out * 1.0f;
          // The point stands one unit out from the face, at the height of the base. An unrotated,
          // unscaled cube of size 2 centred at x 10, y 1 gives x 12, y 0 on its right side.
          p.y = mid.y - h * 0.5f;
          cover->push_back(p);
        }
      }
    }
  }
  return g;
}

bool NavigationArea::Ensure() {
  Built& b = *state_.b;
  if (b.done) return b.mesh != nullptr;
  // Set before the build, so a failure is remembered as well: later calls return false without
  // collecting the scene again.
  b.done = true;
  std::vector<Vec3> cover;
  const nav::Geometry g = CollectGeometry(Engine::current(), Min, Max, &cover);
  nav::BuildSettings s;
  s.min = Min;
  s.max = Max;
  s.cellSize = CellSize;
  b.mesh = MeshFor(g, s);
  if (!b.mesh) {
    Debug("NavigationArea on '" + gameObject().path() + "': nothing walkable inside the area; soldiers walk straight");
    return false;
  }
  Polygons = b.mesh->PolygonCount();
  // A candidate with no walkable ground near it, such as one inside a neighbouring wall, is
  // dropped.
  for (const Vec3& p : cover)
    if (auto on = b.mesh->Nearest(p, 0.6f)) b.cover.push_back(*on);
  b.crowd = std::make_unique<nav::Crowd>(*b.mesh, MaxAgents, 1.0f);
  return true;
}

nav::AgentHandle NavigationArea::Join(GameObject& who, const nav::AgentParams& p) {
  if (!Ensure()) return {};
  Built& b = *state_.b;
  const nav::AgentHandle h = b.crowd->Add(who.transform().position(), p);
  // Step visits just these members, so an agent left out would never be synced to its character.
  if (h.valid()) b.members.push_back({who.ref(), h});
  return h;
}

void NavigationArea::Leave(nav::AgentHandle h) {
  Built& b = *state_.b;
  if (!b.crowd) return;
  b.crowd->Remove(h);
  b.members.erase(
      std::remove_if(b.members.begin(), b.members.end(), [&](const Member& m) { return m.agent.index == h.index; }),
      b.members.end());
}

void NavigationArea::Step() {
  Built& b = *state_.b;
  // Each soldier may call this; the first call in a frame does the work and the rest return, so
  // the crowd does not advance several times.
  if (!b.crowd || b.steppedFrame == Time::frameCount()) return;
  b.steppedFrame = Time::frameCount();
  for (std::size_t i = 0; i < b.members.size();) {
    GameObject* o = b.members[i].who.get();
    if (!o || !o->activeInHierarchy()) {
      b.crowd->Remove(b.members[i].agent);
      // The index stays put here, because the next member has moved into this slot.
      b.members.erase(b.members.begin() + static_cast<std::ptrdiff_t>(i));  // order kept: steps stay the same
      continue;
    }
    // Agents take their characters' real positions before the update, so the crowd does not plan
    // from where it expected them to be.
    b.crowd->Sync(b.members[i].agent, o->transform().position());
    ++i;
  }
  b.crowd->Update(Time::deltaTime());
}

void NavigationArea::Start() { Ensure(); }

void NavigationArea::OnDisable() {
  // The fresh state has done false, so the next Ensure, from Join for example, collects and builds
  // again.
  state_.b = std::make_unique<Built>();
  Polygons = 0;
}

void NavigationArea::Describe(Fields& f) {
  f.Field("Min", Min);
  f.Field("Max", Max);
  f.Field("CellSize", CellSize);
  f.Field("Polygons", Polygons);
}

}  // namespace hx::kits
