// Walkable ground for characters: a navigation mesh built from triangles of solid geometry, path
// queries on it, and a crowd whose agents steer round walls and round each other.
// Recast and Detour stay inside this folder; callers see only these types.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/math.hpp"

namespace hx::nav {

// Solid geometry as a triangle soup, in world units, y up, counter-clockwise seen from outside.
struct Geometry {
  std::vector<Vec3> vertices;
  std::vector<int> triangles;  // three vertex indices each

  // An oriented box: its centre, full size, and turn about y in degrees.
  void AddBox(Vec3 center, Vec3 size, float yawDegrees = 0);
  // A box turned by any rotation (the eight corners in world space, in the order of `BoxCorners`).
  void AddCorners(const Vec3 (&corners)[8]);
  // A square grid of heights, rows along z: (cells + 1)^2 values above `origin`, side 2 * half.
  // Only the part inside [min, max] on x and z is added, every `step`-th grid line.
  void AddHeightfield(Vec3 origin, float half, int cells, const std::vector<float>& heights, Vec3 min, Vec3 max,
                      int step = 1);
};

// The corners of a unit box (-0.5..0.5): the order AddCorners expects.
extern const Vec3 kUnitBoxCorners[8];

struct BuildSettings {
  Vec3 min{-100, -5, -100}, max{100, 20, 100};  // the area covered
  float cellSize = 0.5f;                        // horizontal voxel size
  float cellHeight = 0.2f;
  float agentRadius = 0.4f;
  float agentHeight = 1.8f;
  float agentClimb = 0.4f;  // a step walked onto
  float maxSlope = 45;      // degrees
};

struct AgentHandle {
  int index = -1;
  uint32_t generation = 0;
  bool valid() const { return index >= 0; }
};

struct AgentParams {
  float radius = 0.4f;
  float height = 1.8f;
  float maxSpeed = 4;
  float maxAcceleration = 20;
  float separation = 2;  // how hard it keeps its distance from neighbours
};

class NavMesh {
 public:
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // None when nothing walkable came out of the geometry (a log line says why at the caller).
  static std::unique_ptr<NavMesh> Build(const Geometry& g, const BuildSettings& s);

  int PolygonCount() const;
  // The nearest point on the mesh within `reach` (horizontally; a few metres up and down).
  std::optional<Vec3> Nearest(Vec3 p, float reach = 2) const;
  // Corner points from `from` to `to` (both snapped to the mesh), `to` last; empty when no way.
  // A partial way (to the reachable point nearest `to`) counts as a way.
  std::vector<Vec3> Path(Vec3 from, Vec3 to) const;
  // Whether the straight walk from `from` to `to` stays on the mesh.
  bool Clear(Vec3 from, Vec3 to) const;

 private:
  friend class Crowd;
  struct Impl;
  explicit NavMesh(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Agents moving on one mesh, steered along their paths round each other. The caller moves its
// characters itself: it reads each agent's wanted velocity and reports where the character ended up.
class Crowd {
 public:
  Crowd(const NavMesh& mesh, int maxAgents, float maxRadius = 1);
  ~Crowd();
  Crowd(const Crowd&) = delete;
  Crowd& operator=(const Crowd&) = delete;

  // An agent at the mesh point nearest `at`; an invalid handle when `at` is off the mesh or the
  // crowd is full.
  AgentHandle Add(Vec3 at, const AgentParams& p);
  void Remove(AgentHandle h);
  bool Alive(AgentHandle h) const;
  // Walk to the mesh point nearest `target`; false when it is off the mesh.
  bool SetTarget(AgentHandle h, Vec3 target);
  void Stop(AgentHandle h);
  void SetMaxSpeed(AgentHandle h, float speed);
  // The character stands here now (it moved itself, or was put there).
  void Sync(AgentHandle h, Vec3 at);
  // Steers every agent one step.
  void Update(float dt);
  // The velocity the agent wants on the ground (y 0), after avoiding its neighbours.
  Vec3 Velocity(AgentHandle h) const;
  Vec3 Position(AgentHandle h) const;
  // Whether it has a target and is still on its way (not within `reach` of the path's end).
  bool Moving(AgentHandle h, float reach = 0.5f) const;
  int Count() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace hx::nav
