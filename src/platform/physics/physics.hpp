// The physics world: rigid bodies, colliders, contacts, triggers and ray casts.
// A standalone world keyed by handles. Bullet lives behind it (physics.cpp) and nowhere else.
//
// Frame contract, per fixed step:
//   push poses of transform-moved bodies (SetPose) -> Step(dt) -> read poses of dynamic bodies -> Events().
// Contacts found in a step are those at the poses the step started from, plus the swept paths of fast
// bodies (see BodyDesc::continuous and Kinematic), so a hit is reported in the step it happens.
#pragma once
#include <cmath>  // INFINITY
#include <cstdint>
#include <memory>  // the hidden world
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math.hpp"  // Vec3, Quat

namespace hx::physics {

// Reads as none ({0, 0}) when default-made; a destroyed body's handle never matches a later body.
struct BodyId {
  uint32_t index = 0, generation = 0;
  explicit operator bool() const { return generation != 0; }
  bool operator==(const BodyId&) const = default;
};

// Static: never moves by itself, never pairs with other static bodies. SetPose teleports it.
// Dynamic: simulated (gravity, forces, drag, contacts). SetPose teleports it.
// Kinematic: moved only by SetPose; the move is the body's motion for the next step (it pushes dynamic
//            bodies, and the path from its pose at the previous step is swept for thin obstacles).
//            With BodyDesc::stopAtStatic, static bodies stop that motion.
enum class BodyType { Static, Dynamic, Kinematic };
enum class Shape { Box, Sphere, Capsule, Heightfield };

// One collider in the body's local frame, before the body's scale. A capsule lies along local y and
// `height` includes both caps (a height below 2 * radius is a sphere).
// A heightfield (static bodies only) is a square of side 2 * `half` centred on `center` in x and z, with
// `heights` ((cells + 1)^2, rows along z) above center.y; each cell is split along its (x+, z-)–(x-, z+)
// diagonal. Scale multiplies `half` by the larger of x and z and the heights by y.
struct ShapeDesc {
  Shape shape = Shape::Box;
  Vec3 center{};
  Vec3 halfExtents{0.5f, 0.5f, 0.5f};
  float radius = 0.5f;
  float height = 2.0f;
  float half = 0;
  int cells = 0;
  std::vector<float> heights;
};

// Several shapes make a compound body. Scale multiplies centers and sizes: boxes per axis, sphere radius
// by the largest axis, capsule radius by the larger of x and z and height by y (signs are ignored).
struct BodyDesc {
  BodyType type = BodyType::Static;
  std::vector<ShapeDesc> shapes;
  bool trigger = false;  // reports TriggerEnter/Stay/Exit and never pushes or stops anything
  float mass = 1;        // dynamic bodies only, > 0
  float drag = 0;        // each step: velocity *= max(0, 1 - drag * dt)
  bool useGravity = true;
  bool continuous = false;  // dynamic bodies: sweep the step's motion so fast bodies stop at thin walls
  // Kinematic, non-trigger bodies: solid static bodies block the moves given by SetPose. The step's path
  // is swept against them; the body ends at the first touch and slides along that surface with the rest
  // of its move, and a body found overlapping one is pushed out along the contact normal. Position()
  // tells where it really ended; contacts are reported as without it. Other bodies never block it.
  bool stopAtStatic = false;
  Vec3 position{};
  Quat rotation{};
  Vec3 scale{1, 1, 1};
  uint64_t user = 0;  // the owner's tag for this body, returned by User()
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  World(World&&) noexcept;  // handles stay valid in the new owner; the old one may only be dropped
  World& operator=(World&&) noexcept;

  // Validates the desc once (NaN or infinite numbers, negative sizes, no shapes, mass <= 0 for a dynamic
  // body, negative drag): a refused desc returns none and LastError() says why.
  BodyId Create(const BodyDesc& desc);
  // Its pairs end with ContactExit/TriggerExit in the next Step, carrying the now invalid handle.
  void Destroy(BodyId id);
  bool Valid(BodyId id) const;
  uint64_t User(BodyId id) const;  // 0 for an invalid handle
  // Disabled bodies neither collide, nor report, nor are hit by rays; their pairs exit in the next Step.
  void SetEnabled(BodyId id, bool enabled);
  bool Enabled(BodyId id) const;

  // Teleport (static, dynamic) or move by transform (kinematic: the motion of the next step; the path
  // from its pose at the last step is swept, so to teleport a kinematic body, disable it, set the pose,
  // enable it). A NaN or infinite pose is refused.
  void SetPose(BodyId id, Vec3 position, Quat rotation);
  Vec3 Position(BodyId id) const;
  Quat Rotation(BodyId id) const;
  // Kinematic bodies report the velocity of their last move; static bodies zero.
  Vec3 Velocity(BodyId id) const;
  void SetVelocity(BodyId id, Vec3 velocity);  // dynamic bodies only
  void SetDrag(BodyId id, float drag);         // dynamic bodies only; a negative or NaN drag is refused
  // Applied over the next step only: acceleration = force / mass. Forces add up until then.
  void AddForce(BodyId id, Vec3 force);
  void SetGravity(Vec3 gravity);  // default (0, -9.81, 0)
  Vec3 Gravity() const;

  // One fixed step. Each dynamic body: v = (v + (gravity + force / mass) * dt) * max(0, 1 - drag * dt),
  // then contacts, then position += v * dt.
  void Step(float dt);

  struct ContactPoint {
    Vec3 point;   // world space, between the two surfaces
    Vec3 normal;  // unit, points from b towards a (flip it for b's side)
  };
  struct Event {
    enum Kind { ContactEnter, ContactExit, TriggerEnter, TriggerStay, TriggerExit } kind;
    BodyId a, b;                       // a.index < b.index; either may be invalid by now (Destroy)
    std::vector<ContactPoint> points;  // ContactEnter only; the first point is the first touch
  };
  // Produced by the last Step, sorted by (kind, a, b). A trigger pair reports Enter in its first step,
  // Stay in every later step while it overlaps, Exit once. The list stays untouched until the next Step,
  // so Destroy/SetEnabled may be called while walking it.
  const std::vector<Event>& Events() const;

  struct RayHit {
    BodyId body;
    Vec3 point;
    Vec3 normal;
    float distance;
  };
  // Nearest hit along the ray. The length may be unlimited (INFINITY). Colliders that contain the origin
  // are not hit (a ray cast from inside an object sees past it). Disabled bodies are never hit.
  std::optional<RayHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = INFINITY,
                                bool hitTriggers = false) const;

  // Why the last refused call (bad desc, bad pose, bad dt) was refused.
  const std::string& LastError() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace hx::physics
