// Colliders and rigid bodies on scene objects, kept in step with the physics world.
// Each fixed step: transform-driven motion is pushed into the world, the world steps,
// dynamic bodies (and kinematic ones blocked by static colliders) write their poses back, then contacts
// and triggers are delivered.
#pragma once
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"

namespace hx {

namespace physics {
class World;
}

struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Heightfield } kind = Kind::Box;
  Vec3 center{};
  Vec3 size{1, 1, 1};   // box: full size
  float radius = 0.5f;  // sphere, capsule
  float height = 2.0f;  // capsule, along local y
  // Heightfield (on a collider without a rigidbody): heights ((cells + 1)^2, rows along z) above
  // `center` over a square of side 2 * half, each cell split along its (x+, z-)–(x-, z+) diagonal.
  float half = 0;
  int cells = 0;
  std::vector<float> heights;
};

// One body: several shapes make a compound collider for a model.
class Collider : public Component {
  HX_COMPONENT(Collider)
 public:
  std::vector<ColliderShape> shapes{ColliderShape{}};
  bool isTrigger = false;
  static ColliderShape Box(Vec3 size, Vec3 center = {});
  static ColliderShape Sphere(float radius, Vec3 center = {});
  static ColliderShape Capsule(float radius, float height, Vec3 center = {});
  static ColliderShape Heightfield(float half, int cells, std::vector<float> heights, Vec3 center = {});
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Describe(Fields& f) override;

 private:
  friend class PhysicsBridge;
  friend class Rigidbody;
  uint32_t body_ = 0, bodyGen_ = 0;  // a body exists while bodyGen_ != 0 (index 0 is a valid body)
  uint32_t pushedVersion_ = 0;
  float pushedDrag_ = 0;
  bool registered_ = false;
};

class Rigidbody final : public Component {
  HX_COMPONENT(Rigidbody)
 public:
  float mass = 1;
  float drag = 0;
  bool useGravity = true;
  bool isKinematic = false;
  bool continuous = false;  // swept collision for fast bodies
  // Kinematic only: static colliders stop the moves made through the transform, which then ends
  // where the body was stopped or pushed out to.
  bool blockedByStatic = false;

  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  // Applied over the next physics step: velocity change = force / mass x step.
  void AddForce(Vec3 force);
  void Describe(Fields& f) override;

 private:
  friend class PhysicsBridge;
  Vec3 pendingVelocity_{};
  bool hasPendingVelocity_ = false;
  Vec3 pendingForce_{};
};

struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Ref<GameObject> gameObject;
  GameObject* other() const { return gameObject.get(); }
};

struct Physics {
  static std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction,
                                           float maxDistance = std::numeric_limits<float>::infinity());
  static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity());
};

class PhysicsBridge {
 public:
  PhysicsBridge();
  ~PhysicsBridge();
  void Register(Collider& c);
  void Unregister(Collider& c);  // disabled: the body stops colliding
  void Drop(Collider& c);        // destroyed: the body goes
  // The bodies of `root` and its descendants jump to their objects' poses now, without sweeping
  // the path (a kinematic body would otherwise be stopped on the way or push what lies there).
  void Teleport(GameObject& root);
  // One fixed step of the world, after the components' physics steps.
  void Step(float dt);
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance);
  physics::World& world();
  std::size_t bodyCount() const;

 private:
  void EnsureBody(Collider& c);
  void MakePendingBodies();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace hx
