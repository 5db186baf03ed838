/*
 * Turns box and heightfield triangles into a Recast/Detour navigation mesh, answers path queries
 * on it and steers a crowd of agents over it. Geometry collects the triangles, Build voxelises
 * them and packs the result into one Detour tile, and queries first snap world points to that
 * tile's polygons. A Crowd uses the same dtNavMesh by pointer, so the NavMesh must outlive it.
 * Each tick the caller runs Update, reads Velocity, moves its character and reports the real
 * position through Sync, which the next Update starts from. Handles name slots rather than Detour
 * agents, because Sync may replace the agent behind one.
 */
#include "platform/navigation/navigation.hpp"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace hx::nav {

namespace {

// Bounds the stack buffers of Path and Clear, in polygons and in corners. A longer route is cut at
// this many polygons, and Path then heads for the point of the last one nearest the goal.
constexpr int kMaxPath = 512;
constexpr float kTeleport = 3;  // a character this far from its agent was put somewhere, not walked

void Copy(float* out, Vec3 v) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
Vec3 ToVec(const float* p) { return {p[0], p[1], p[2]}; }

// Frees what Recast allocated when the build leaves, whichever way.
struct RecastParts {
  // Null until its stage of Build has run. The rcFree functions accept null, so Build can return
  // early after any stage.
  rcHeightfield* hf = nullptr;
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* cset = nullptr;
  rcPolyMesh* pmesh = nullptr;
  ~RecastParts() {
    rcFreeHeightField(hf);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
  }
};

}  // namespace

// Corner i + 4 lies straight above corner i, and each ring of four goes round in the same
// direction. The face table in AddCorners depends on this order.
const Vec3 kUnitBoxCorners[8] = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f},
                                 {-0.5f, 0.5f, -0.5f},  {0.5f, 0.5f, -0.5f},  {0.5f, 0.5f, 0.5f},  {-0.5f, 0.5f, 0.5f}};

// --- Geometry ----------------------------------------------------------------------------

void Geometry::AddCorners(const Vec3 (&c)[8]) {
  // Taken before the insert, so the new indices point at this shape's own corners: a second box
  // added to an empty soup starts at 8.
  const int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), std::begin(c), std::end(c));
  // Bottom 0-3, top 4-7; each face wound so its normal points out.
  static constexpr int kFaces[12][3] = {{0, 1, 2}, {0, 2, 3}, {4, 6, 5}, {4, 7, 6}, {0, 4, 5}, {0, 5, 1},
                                        {1, 5, 6}, {1, 6, 2}, {2, 6, 7}, {2, 7, 3}, {3, 7, 4}, {3, 4, 0}};
  for (const auto& f : kFaces)
    for (int i : f) triangles.push_back(base + i);
}

void Geometry::AddBox(Vec3 center, Vec3 size, float yawDegrees) {
  const float a = yawDegrees * kDeg2Rad, c = std::cos(a), s = std::sin(a);
  Vec3 corners[8];
  for (int i = 0; i < 8; ++i) {
    // The unit corners are at 0.5 either side, so `size` is the full extent: a size of 2 gives
    // corners at -1 and 1.
    const Vec3 l{kUnitBoxCorners[i].x * size.x, kUnitBoxCorners[i].y * size.y, kUnitBoxCorners[i].z * size.z};
    // A turn about y by `a`, as the engine turns objects (x to -z at +90).
    corners[i] = center + Vec3{l.x * c + l.z * s, l.y, -l.x * s + l.z * c};
  }
  AddCorners(corners);
}

void Geometry::AddHeightfield(Vec3 origin, float half, int cells, const std::vector<float>& heights, Vec3 min, Vec3 max,
                              int step) {
  // A grid of 4 cells needs 25 heights. On a mismatch nothing is added, since the row stride below
  // would read the wrong values or run past the end.
  if (cells <= 0 || heights.size() != static_cast<std::size_t>((cells + 1) * (cells + 1))) return;
  step = std::max(step, 1);
  const float cell = 2 * half / static_cast<float>(cells);
  // The grid line at or below a world coordinate, clamped so that areas reaching past the grid use
  // its edge lines.
  auto index = [&](float world, float o) {
    return std::clamp(static_cast<int>(std::floor((world - o + half) / cell)), 0, cells);
  };
  const int i0 = index(min.x, origin.x) / step * step, i1 = std::min(cells, index(max.x, origin.x) + step);
  const int j0 = index(min.z, origin.z) / step * step, j1 = std::min(cells, index(max.z, origin.z) + step);
  const int base = static_cast<int>(vertices.size());
  std::vector<int> column;
  for (int i = i0; i <= i1; i += step) column.push_back(i);
  if (column.back() != i1) column.push_back(i1);
  std::vector<int> row;
  for (int j = j0; j <= j1; j += step) row.push_back(j);
  if (row.back() != j1) row.push_back(j1);
  for (int j : row)
    for (int i : column)
      vertices.push_back({origin.x - half + static_cast<float>(i) * cell,
                          origin.y + heights[static_cast<std::size_t>(j * (cells + 1) + i)],
                          origin.z - half + static_cast<float>(j) * cell});
  const int w = static_cast<int>(column.size());
  for (int r = 0; r + 1 < static_cast<int>(row.size()); ++r)
    for (int q = 0; q + 1 < w; ++q) {
      // a and b are neighbours along x, c and d the same pair one row further along z. The order
      // a, c, b makes the normal point up, which Recast requires before it marks a triangle
      // walkable.
      const int a = base + r * w + q, b = a + 1, c = a + w, d = c + 1;
      for (int v : {a, c, b, b, c, d}) triangles.push_back(v);
    }
}

// --- NavMesh -------------------------------------------------------------------------------

struct NavMesh::Impl {
  // Owns the tile data too, through the flag passed to init in Build.
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  ~Impl() {
    // The query holds a pointer to the mesh, so it goes first.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
  // Finds the polygon nearest `p` in a box reaching `reach` sideways and 4 up and down. Returns 0
  // when there is none, and `out` is then not to be read.
  dtPolyRef Snap(Vec3 p, float reach, float* out) const {
    const float ext[3] = {reach, 4, reach};
    float at[3];
    Copy(at, p);
    dtPolyRef ref = 0;
    if (dtStatusFailed(query->findNearestPoly(at, ext, &filter, &ref, out))) return 0;
    return ref;
  }
};

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::Build(const Geometry& g, const BuildSettings& s) {
  // Written as !(x > 0) so that NaN is refused along with zero and negative sizes, before anything
  // divides by them.
  if (g.triangles.empty() || !(s.cellSize > 0) || !(s.cellHeight > 0)) return nullptr;
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  // Sizes become voxel counts, rounded against the agent: height and radius up, climb down. With
  // the defaults, 1.8 / 0.2 gives 9, 0.4 / 0.2 gives 2, and 0.4 / 0.5 gives 1 cell of clearance.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Counted in cells, so the real area changes with cellSize: 64 cells of 0.5 by 0.5 are 16 square
  // units. Isolated patches smaller than this are dropped.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  // Detour's own limit (DT_VERTS_PER_POLYGON); dtCreateNavMeshData refuses more.
  cfg.maxVertsPerPoly = 6;
  Copy(cfg.bmin, s.min);
  Copy(cfg.bmax, s.max);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  if (cfg.width <= 0 || cfg.height <= 0) return nullptr;

  rcContext ctx(false);
  RecastParts r;
  const auto* verts = reinterpret_cast<const float*>(g.vertices.data());
  // The cast above reads the Vec3 array as packed floats, which holds only while Vec3 has no
  // padding or extra members.
  static_assert(sizeof(Vec3) == 3 * sizeof(float));
  const int nv = static_cast<int>(g.vertices.size());
  const int nt = static_cast<int>(g.triangles.size() / 3);
  // Starts at 0, not walkable, because the marking call only sets triangles that are flat enough.
  // Steep ones are still rasterised, so walls take up space.
  std::vector<unsigned char> areas(static_cast<std::size_t>(nt), 0);
  r.hf = rcAllocHeightfield();
  if (!r.hf || !rcCreateHeightfield(&ctx, *r.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return nullptr;
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, g.triangles.data(), nt, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts, nv, g.triangles.data(), areas.data(), nt, *r.hf, cfg.walkableClimb))
    return nullptr;
  // Must come before the ledge filter: it makes low obstacles walkable again and would otherwise
  // undo spans the ledge filter had ruled out.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.hf);
  r.chf = rcAllocCompactHeightfield();
  if (!r.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.hf, *r.chf)) return nullptr;
  // Pulls the mesh back from walls by the agent's radius, so that queries can treat the agent as a
  // point.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.chf)) return nullptr;
  // Monotone regions: the quickest partition, good enough for open ground with a few walls.
  if (!rcBuildRegionsMonotone(&ctx, *r.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return nullptr;
  r.cset = rcAllocContourSet();
  if (!r.cset || !rcBuildContours(&ctx, *r.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.cset)) return nullptr;
  r.pmesh = rcAllocPolyMesh();
  if (!r.pmesh || !rcBuildPolyMesh(&ctx, *r.cset, cfg.maxVertsPerPoly, *r.pmesh)) return nullptr;
  // No detail mesh: the ground is flat where it is walked, and Detour takes heights from the polygons.
  if (r.pmesh->npolys == 0) return nullptr;
  // Flag 1 is what the query filter set at the end of Build includes. A polygon with flag 0 is
  // skipped by Snap, Path and Clear.
  for (int i = 0; i < r.pmesh->npolys; ++i) r.pmesh->flags[i] = r.pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

  dtNavMeshCreateParams p{};
  p.verts = r.pmesh->verts;
  p.vertCount = r.pmesh->nverts;
  p.polys = r.pmesh->polys;
  p.polyAreas = r.pmesh->areas;
  p.polyFlags = r.pmesh->flags;
  p.polyCount = r.pmesh->npolys;
  p.nvp = r.pmesh->nvp;
  // World units here, unlike the voxel counts in cfg.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentClimb;
  rcVcopy(p.bmin, r.pmesh->bmin);
  rcVcopy(p.bmax, r.pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) return nullptr;

  auto impl = std::make_unique<Impl>();
  impl->mesh = dtAllocNavMesh();
  // DT_TILE_FREE_DATA hands `data` to the mesh, which frees it with the tile. If no mesh was
  // allocated, the buffer is still ours to free.
  if (!impl->mesh || dtStatusFailed(impl->mesh->init(data, size, DT_TILE_FREE_DATA))) {
    if (!impl->mesh) dtFree(data);
    return nullptr;
  }
  impl->query = dtAllocNavMeshQuery();
  // The limit on nodes in one search. A search that runs out gives a route to the best place it
  // reached, which Path accepts as a partial way.
  if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh, 2048))) return nullptr;
  impl->filter.setIncludeFlags(1);
  impl->filter.setExcludeFlags(0);
  // The constructor is private, so make_unique cannot call it.
  return std::unique_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

int NavMesh::PolygonCount() const {
  const dtNavMesh* m = impl_->mesh;
  int n = 0;
  for (int i = 0; i < m->getMaxTiles(); ++i)
    if (const dtMeshTile* t = m->getTile(i); t && t->header) n += t->header->polyCount;
  return n;
}

std::optional<Vec3> NavMesh::Nearest(Vec3 p, float reach) const {
  float out[3];
  if (!impl_->Snap(p, reach, out)) return std::nullopt;
  return ToVec(out);
}

std::vector<Vec3> NavMesh::Path(Vec3 from, Vec3 to) const {
  float a[3], b[3];
  // The goal may lie further off the mesh than the start: a target 3 units inside a wall can still
  // be snapped, while a walker that far out gets no path.
  const dtPolyRef ra = impl_->Snap(from, 2, a);
  const dtPolyRef rb = impl_->Snap(to, 4, b);
  if (!ra || !rb) return {};
  dtPolyRef polys[kMaxPath];
  int n = 0;
  if (dtStatusFailed(impl_->query->findPath(ra, rb, a, b, &impl_->filter, polys, &n, kMaxPath)) || n == 0) return {};
  if (polys[n - 1] != rb) impl_->query->closestPointOnPoly(polys[n - 1], b, b, nullptr);  // as near as it goes
  float straight[kMaxPath * 3];
  int ns = 0;
  // Reduces the polygon corridor to the corners where the route bends. The first point is the
  // snapped start, not `from` itself.
  if (dtStatusFailed(impl_->query->findStraightPath(a, b, polys, n, straight, nullptr, nullptr, &ns, kMaxPath)))
    return {};
  std::vector<Vec3> out;
  out.reserve(static_cast<std::size_t>(ns));
  for (int i = 0; i < ns; ++i) out.push_back(ToVec(straight + 3 * i));
  return out;
}

bool NavMesh::Clear(Vec3 from, Vec3 to) const {
  float a[3], b[3];
  const dtPolyRef ra = impl_->Snap(from, 2, a);
  if (!ra) return false;
  // `to` is not snapped: the ray ignores its height, and a point off the mesh makes the ray hit a
  // border, giving false.
  Copy(b, to);
  float t = 0, normal[3];
  dtPolyRef polys[kMaxPath];
  int n = 0;
  if (dtStatusFailed(impl_->query->raycast(ra, a, b, &impl_->filter, &t, normal, polys, &n, kMaxPath))) return false;
  // Detour sets t to FLT_MAX when the ray reaches its end without meeting a border; a hit gives a
  // fraction of the way.
  return t == FLT_MAX;
}

// --- Crowd -------------------------------------------------------------------------------

struct Crowd::Impl {
  dtCrowd* crowd = nullptr;
  struct Slot {
    int agent = -1;  // the crowd's index, -1 when free
    // Goes up when the slot loses its agent, so old handles stop matching: {3, 1} is dead once
    // slot 3 is at 2, even after the slot is reused.
    uint32_t generation = 1;
    bool hasTarget = false;
    Vec3 target{};
  };
  // Slots are reused but never erased, so an index stays valid. Add may grow the vector, so don't
  // keep a Slot pointer across it.
  std::vector<Slot> slots;
  ~Impl() { dtFreeCrowd(crowd); }

  Slot* At(AgentHandle h) {
    if (h.index < 0 || h.index >= static_cast<int>(slots.size())) return nullptr;
    Slot& s = slots[static_cast<std::size_t>(h.index)];
    return s.agent >= 0 && s.generation == h.generation ? &s : nullptr;
  }
  const Slot* At(AgentHandle h) const { return const_cast<Impl*>(this)->At(h); }

  // Only files the request; the path itself is worked out during later Updates. False when no
  // polygon lies within 4 units on each axis.
  bool Request(int agent, Vec3 target) {
    const dtNavMeshQuery* q = crowd->getNavMeshQuery();
    float at[3], out[3];
    Copy(at, target);
    const float ext[3] = {4, 4, 4};
    dtPolyRef ref = 0;
    if (dtStatusFailed(q->findNearestPoly(at, ext, crowd->getFilter(0), &ref, out)) || !ref) return false;
    return crowd->requestMoveTarget(agent, ref, out);
  }
};

Crowd::Crowd(const NavMesh& mesh, int maxAgents, float maxRadius) : impl_(std::make_unique<Impl>()) {
  impl_->crowd = dtAllocCrowd();
  impl_->crowd->init(std::max(maxAgents, 1), maxRadius, mesh.impl_->mesh);
  dtObstacleAvoidanceParams p;
  // Starts from Detour's current values so that only the four below change. They go back into set
  // 0, the one Add selects with obstacleAvoidanceType.
  std::memcpy(&p, impl_->crowd->getObstacleAvoidanceParams(0), sizeof p);
  p.velBias = 0.5f;
  p.adaptiveDivs = 5;
  p.adaptiveRings = 2;
  p.adaptiveDepth = 1;
  impl_->crowd->setObstacleAvoidanceParams(0, &p);
}

Crowd::~Crowd() = default;

AgentHandle Crowd::Add(Vec3 at, const AgentParams& params) {
  dtCrowdAgentParams ap{};
  ap.radius = params.radius;
  ap.height = params.height;
  ap.maxAcceleration = params.maxAcceleration;
  ap.maxSpeed = params.maxSpeed;
  // Ranges grow with the body: a radius of 0.4 looks 4.8 units round for neighbours and 12 along
  // its path for shortcuts.
  ap.collisionQueryRange = params.radius * 12;
  ap.pathOptimizationRange = params.radius * 30;
  ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                   DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  ap.obstacleAvoidanceType = 0;
  ap.separationWeight = params.separation;
  float p[3];
  Copy(p, at);
  const int agent = impl_->crowd->addAgent(p, &ap);
  if (agent < 0) return {};
  const dtCrowdAgent* ag = impl_->crowd->getAgent(agent);
  // addAgent gives an index even off the mesh and only marks the agent invalid, so it is taken out
  // again before a slot is used.
  if (!ag->partial && ag->state == DT_CROWDAGENT_STATE_INVALID) {  // nowhere on the mesh
    impl_->crowd->removeAgent(agent);
    return {};
  }
  std::size_t i = 0;
  while (i < impl_->slots.size() && impl_->slots[i].agent >= 0) ++i;
  if (i == impl_->slots.size()) impl_->slots.emplace_back();
  Impl::Slot& s = impl_->slots[i];
  s.agent = agent;
  s.hasTarget = false;
  return {static_cast<int>(i), s.generation};
}

void Crowd::Remove(AgentHandle h) {
  Impl::Slot* s = impl_->At(h);
  if (!s) return;
  impl_->crowd->removeAgent(s->agent);
  s->agent = -1;
  ++s->generation;
}

bool Crowd::Alive(AgentHandle h) const { return impl_->At(h) != nullptr; }

bool Crowd::SetTarget(AgentHandle h, Vec3 target) {
  Impl::Slot* s = impl_->At(h);
  if (!s) return false;
  // On refusal the slot is untouched and the agent keeps walking to its earlier target.
  if (!impl_->Request(s->agent, target)) return false;
  s->hasTarget = true;
  // The raw point, not the snapped one, so that Sync can request it again for a replacement agent.
  s->target = target;
  return true;
}

void Crowd::Stop(AgentHandle h) {
  Impl::Slot* s = impl_->At(h);
  if (!s || !s->hasTarget) return;
  impl_->crowd->resetMoveTarget(s->agent);
  s->hasTarget = false;
}

void Crowd::SetMaxSpeed(AgentHandle h, float speed) {
  Impl::Slot* s = impl_->At(h);
  if (!s) return;
  dtCrowdAgentParams p = impl_->crowd->getAgent(s->agent)->params;
  if (p.maxSpeed == speed) return;
  p.maxSpeed = speed;
  impl_->crowd->updateAgentParameters(s->agent, &p);
}

void Crowd::Sync(AgentHandle h, Vec3 at) {
  Impl::Slot* s = impl_->At(h);
  if (!s) return;
  dtCrowdAgent* ag = impl_->crowd->getEditableAgent(s->agent);
  const Vec3 was = ToVec(ag->npos);
  const float dx = at.x - was.x, dz = at.z - was.z;
  // Distance on the ground only; height does not count. Moving 2 by 2 gives 8 against 9 and is a
  // walk, 3 by 1 gives 10 and is a teleport.
  if (dx * dx + dz * dz > kTeleport * kTeleport) {
    // Put there: a fresh agent where it stands now, on its way to the same target.
    const dtCrowdAgentParams p = ag->params;
    impl_->crowd->removeAgent(s->agent);
    float pos[3];
    Copy(pos, at);
    s->agent = impl_->crowd->addAgent(pos, &p);
    // Without an agent the slot is free again, and the new generation kills the caller's handle
    // just as Remove does.
    if (s->agent < 0) {
      ++s->generation;
      return;
    }
    // The new agent knows no target, so the stored one is requested again. The caller's handle
    // stays the same throughout.
    if (s->hasTarget) impl_->Request(s->agent, s->target);
    return;
  }
  if (ag->state != DT_CROWDAGENT_STATE_WALKING) return;
  float pos[3];
  Copy(pos, at);
  // Slides the path's start over the mesh towards the character, so the agent stays on the mesh
  // and keeps its route even when the character stands slightly off it.
  ag->corridor.movePosition(pos, const_cast<dtNavMeshQuery*>(impl_->crowd->getNavMeshQuery()),
                            impl_->crowd->getFilter(ag->params.queryFilterType));
  dtVcopy(ag->npos, ag->corridor.getPos());
}

void Crowd::Update(float dt) {
  // Detour also moves its agents here by itself; Sync then replaces that guess with where the
  // character really went. A zero, negative or NaN step does nothing.
  if (dt > 0) impl_->crowd->update(dt, nullptr);
}

Vec3 Crowd::Velocity(AgentHandle h) const {
  const Impl::Slot* s = impl_->At(h);
  // Without a target the answer is zero, even if neighbours are pushing the agent.
  if (!s || !s->hasTarget) return {};
  const dtCrowdAgent* ag = impl_->crowd->getAgent(s->agent);
  return {ag->nvel[0], 0, ag->nvel[2]};
}

Vec3 Crowd::Position(AgentHandle h) const {
  const Impl::Slot* s = impl_->At(h);
  if (!s) return {};
  return ToVec(impl_->crowd->getAgent(s->agent)->npos);
}

bool Crowd::Moving(AgentHandle h, float reach) const {
  const Impl::Slot* s = impl_->At(h);
  if (!s || !s->hasTarget) return false;
  const dtCrowdAgent* ag = impl_->crowd->getAgent(s->agent);
  // No corners yet: it counts as moving only while its path request is still being handled.
  if (ag->ncorners == 0)
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
  const float* end = &ag->cornerVerts[(ag->ncorners - 1) * 3];
  const float dx = end[0] - ag->npos[0], dz = end[2] - ag->npos[2];
  // Only the next few corners are known, so the last one is the goal only if flagged as the end.
  // With a reach of 0.5, a flagged end 0.3 away (0.09 against 0.25) means arrived.
  return dx * dx + dz * dz > reach * reach || !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
}

int Crowd::Count() const {
  int n = 0;
  for (const auto& s : impl_->slots) n += s.agent >= 0;
  return n;
}

}  // namespace hx::nav
