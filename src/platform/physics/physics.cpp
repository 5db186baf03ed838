// The physics world on top of Bullet.
//
// What Bullet does here: broadphase, narrowphase manifolds, the contact solver, position integration.
// What we do ourselves, and why:
// - Velocity integration (gravity, forces, drag): the game's drag rule is not Bullet's damping formula.
// - Pair filtering by group: Bullet drops kinematic-vs-static pairs, but a helicopter flown by transform
//   must still hit barriers and triggers.
// - Sweeps of fast bodies (continuous dynamic and kinematic): Bullet's own CCD skips compound shapes and
//   kinematic bodies, and reports the hit a step late. A fast body's broadphase box covers its whole
//   path, so the broadphase pairs are the sweep's candidates and no extra tree walk is needed.
// - Blocking of kinematic bodies by static ones (stopAtStatic): Bullet never moves a kinematic body, so
//   the sweep's first touch ends its move, the rest slides along the surface, and overlaps are pushed out.
// - Contact and trigger events, from the points the narrowphase finds in this step (a persistent
//   manifold keeps stale points of a body passing through another), diffed against the previous step.
// - Ray casts, exact against our shapes, ignoring colliders that contain the origin.
#include "platform/physics/physics.hpp"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkConvexCast.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <tuple>

#include "platform/physics/ray_shapes.hpp"

namespace hx::physics {
namespace {

// Bodies of a group pair only with the groups in its mask; static bodies never pair with each other.
constexpr int kGroupDynamic = btBroadphaseProxy::DefaultFilter;
constexpr int kGroupStatic = btBroadphaseProxy::StaticFilter;
constexpr int kGroupKinematic = btBroadphaseProxy::KinematicFilter;
constexpr int kMaskStatic = kGroupDynamic | kGroupKinematic;
constexpr int kMaskMoving = kGroupDynamic | kGroupStatic | kGroupKinematic;

// Narrowphase points closer than this count as touching (Bullet reports them up to ~0.02 apart).
constexpr float kContactOffset = 0.01f;
// Sizes below this are raised to it: Bullet's margins and GJK misbehave on flat shapes.
constexpr float kMinSize = 1e-3f;
// A sweep ignores surfaces it would enter by less than this (or by less than its own threshold).
constexpr float kSweepAllowedPenetration = 0.04f;
// A body is swept when it moves more than this fraction of its thinnest half-size in a step.
constexpr float kSweepFraction = 0.5f;
// A clamped dynamic body stops this short of the surface it hit, so the next step sees a clean contact.
constexpr float kSweepBackOff = 1e-3f;
// A blocked kinematic body slides along what it hit at most this many times per step (corners).
constexpr int kMaxSlides = 2;
// Push-outs of a blocked kinematic body per step: one per surface it is caught between.
constexpr int kMaxPushOuts = 4;

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Vec3 FromBt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
Quat FromBt(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }

bool Finite(float f) { return std::isfinite(f); }
bool Finite(Vec3 v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }
bool Finite(Quat q) { return Finite(q.x) && Finite(q.y) && Finite(q.z) && Finite(q.w); }

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

bool Contains(const btVector3& outerLo, const btVector3& outerHi, const btVector3& lo, const btVector3& hi) {
  for (int k = 0; k < 3; ++k)
    if (lo[k] < outerLo[k] || hi[k] > outerHi[k]) return false;
  return true;
}

// A collider after scaling, in the body's frame.
struct Collider {
  Shape shape = Shape::Box;
  Vec3 center{};
  Vec3 halfExtents{};     // box
  float radius = 0;       // sphere, capsule
  float halfSegment = 0;  // capsule: half the distance between the cap centres
  std::unique_ptr<btConvexShape> bt;
  // Heightfield: the grid (rows along z) and Bullet's shape over it, centred between its lowest and
  // highest point, which `center` accounts for; `fieldBase` is the grid's own origin from that centre.
  std::vector<float> heights;
  int cells = 0;
  float half = 0;
  float fieldBase = 0;
  detail::FieldPeaks peaks;  // for rays
  std::unique_ptr<btHeightfieldTerrainShape> field;
  btCollisionShape* Bt() const { return field ? static_cast<btCollisionShape*>(field.get()) : bt.get(); }
};

struct Body {
  uint32_t generation = 1;
  bool alive = false;
  bool enabled = true;
  BodyType type = BodyType::Static;
  bool trigger = false, useGravity = true, continuous = false;
  bool stopAtStatic = false;  // kinematic, solid: static bodies block its moves
  float invMass = 0, drag = 0;
  btVector3 force{0, 0, 0};
  uint64_t user = 0;
  float sweepThreshold = 0;
  btTransform sweepFrom = btTransform::getIdentity();  // pose the next sweep starts from
  bool sweeping = false;                               // moved fast enough this step to be swept
  btScalar motion2 = 0;                                // its squared travel this step, when sweeping
  // Declared before `rb` so the body goes first when a slot is cleared.
  std::vector<Collider> colliders;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rb;
};

// A touching pair, a.index < b.index.
struct PairKey {
  bool trigger;
  BodyId a, b;
  auto Tie() const { return std::tie(trigger, a.index, a.generation, b.index, b.generation); }
  bool operator<(const PairKey& o) const { return Tie() < o.Tie(); }
  bool operator==(const PairKey& o) const { return Tie() == o.Tie(); }
};

struct Touch {
  PairKey key;
  uint32_t seq;  // sweep hits first, then narrowphase points in the order found
  World::ContactPoint point;
};

struct PairSpan {
  PairKey key;
  uint32_t first, count;  // into the sorted touches
};

struct PendingEvent {
  World::Event::Kind kind;
  PairKey key;
  uint32_t first, count;
};

// Where the narrowphase's points go: body slots, a point between the surfaces, the normal from b to a.
struct TouchSink {
  virtual void Found(uint32_t slotA, uint32_t slotB, const btVector3& point, const btVector3& normalFromBToA) = 0;

 protected:
  ~TouchSink() = default;
};

// Runs Bullet's narrowphase as usual and hands every point it finds in this step to the sink.
class Dispatcher : public btCollisionDispatcher {
 public:
  Dispatcher(btCollisionConfiguration* config, TouchSink& sink) : btCollisionDispatcher(config), sink_(sink) {
    setNearCallback(&Near);
  }

 private:
  static void Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  TouchSink& sink_;
  btManifoldArray manifolds_;
};

// Broadphase boxes are ours (World::Impl::UpdateBox): kept current at every pose change, and swept
// for fast bodies. Bullet's own update at the start of a step would undo the sweep and cost a tree walk.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void updateAabbs() override {}
};

}  // namespace

struct World::Impl final : TouchSink {
  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher{&config, *this};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  std::vector<Body> bodies;
  std::vector<uint32_t> freeSlots;
  btVector3 gravity{0, -9.81f, 0};
  std::string lastError;
  float stepDt = 0;  // the running step's, for the velocity of a blocked move

  // Step scratch, kept to avoid allocating every step.
  std::vector<std::pair<uint32_t, uint32_t>> sweepPairs;  // (fast body, candidate)
  std::vector<Touch> touches;
  std::vector<PairSpan> current;
  std::vector<PairKey> previous;
  std::vector<PendingEvent> pending;
  std::vector<Event> events;

  Impl() {
    world.setGravity(btVector3(0, 0, 0));  // gravity is applied in IntegrateVelocities
    // Between steps only rays read the broadphase, and they walk its trees: a moved box's pairs can
    // wait for the step's one search instead of a search of both trees at every move.
    broadphase.m_deferedcollide = true;
  }
  ~Impl() {
    // The bodies go before the Bullet world (members die in reverse order); take them out of it first.
    for (Body& b : bodies)
      if (b.alive && b.enabled) world.removeRigidBody(b.rb.get());
  }

  Body* Get(BodyId id) {
    if (!id || id.index >= bodies.size()) return nullptr;
    Body& b = bodies[id.index];
    return b.alive && b.generation == id.generation ? &b : nullptr;
  }
  const Body* Get(BodyId id) const { return const_cast<Impl*>(this)->Get(id); }
  BodyId IdOf(uint32_t slot) const { return {slot, bodies[slot].generation}; }

  void Refuse(std::string why) { lastError = std::move(why); }

  void AddToWorld(Body& b) {
    int group = b.type == BodyType::Dynamic     ? kGroupDynamic
                : b.type == BodyType::Kinematic ? kGroupKinematic
                                                : kGroupStatic;
    world.addRigidBody(b.rb.get(), group, b.type == BodyType::Static ? kMaskStatic : kMaskMoving);
    b.sweepFrom = b.rb->getWorldTransform();
    UpdateBox(b, nullptr);
  }

  // The body's broadphase box at its pose, grown over `alsoAt` (the other end of a sweep) when given,
  // and by Bullet's contact threshold so that manifolds start just before the surfaces meet. With
  // keepIfInside, a box that holds the new one and is hardly bigger stays: each broadphase move walks
  // the trees, and resting bodies would pay it every step.
  void UpdateBox(Body& b, const btTransform* alsoAt, bool keepIfInside = false) {
    const btCollisionShape* shape = b.rb->getCollisionShape();
    btVector3 lo, hi;
    shape->getAabb(b.rb->getWorldTransform(), lo, hi);
    if (alsoAt) {
      btVector3 lo2, hi2;
      shape->getAabb(*alsoAt, lo2, hi2);
      lo.setMin(lo2);
      hi.setMax(hi2);
    }
    btVector3 pad(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    lo -= pad;
    hi += pad;
    btBroadphaseProxy* proxy = b.rb->getBroadphaseHandle();
    if (keepIfInside && Contains(proxy->m_aabbMin, proxy->m_aabbMax, lo, hi) &&
        Contains(lo - pad, hi + pad, proxy->m_aabbMin, proxy->m_aabbMax))
      return;
    broadphase.setAabb(proxy, lo, hi, &dispatcher);
  }
  bool MovesFast(const Body& b, const btTransform& from, const btTransform& to) const {
    return (to.getOrigin() - from.getOrigin()).length2() > btScalar(b.sweepThreshold * b.sweepThreshold);
  }

  void IntegrateVelocities(float dt);
  void UpdateMovedBoxes();
  void SweepFastBodies();
  struct SweepHit {
    btScalar fraction = 1;
    uint32_t other = 0;
    btVector3 point, normal, motion;
  };
  // Earliest hits of body `slot`'s colliders moved by `motion` to end at `to`, against the candidates
  // sweepPairs[begin, end): any of them in `hit`, static ones also in `block` when it stops at them.
  void Cast(uint32_t slot, size_t begin, size_t end, const btTransform& to, const btVector3& motion, bool staticOnly,
            SweepHit& hit, SweepHit& block);
  // Ends a stopAtStatic body's move at the first static touch, slides the rest, pushes it out.
  void Block(uint32_t slot, size_t begin, size_t end, const SweepHit& hit, const SweepHit& block);
  bool Blocks(const Body& mover, const Body& other) const {
    return mover.stopAtStatic && other.type == BodyType::Static && !other.trigger;
  }
  void CollectTouches();
  void BuildEvents();
  // Sweep hits go first among a pair's points, then the narrowphase's in the order found.
  void AddTouch(uint32_t slotA, uint32_t slotB, const btVector3& point, const btVector3& normalFromBToA, bool swept);
  uint32_t sweptTouches = 0, foundTouches = 0;
  void Found(uint32_t slotA, uint32_t slotB, const btVector3& point, const btVector3& normalFromBToA) override {
    AddTouch(slotA, slotB, point, normalFromBToA, false);
  }
};

namespace {

// Scales a desc's shape; false (with a reason) when the numbers are unusable.
bool MakeCollider(const ShapeDesc& s, Vec3 scale, Collider& out, std::string& why) {
  if (!Finite(s.center) || !Finite(s.halfExtents) || !Finite(s.radius) || !Finite(s.height)) {
    why = "a shape has a NaN or infinite number";
    return false;
  }
  Vec3 k = Abs(scale);
  out.shape = s.shape;
  out.center = Scale(s.center, scale);
  switch (s.shape) {
    case Shape::Box: {
      if (s.halfExtents.x < 0 || s.halfExtents.y < 0 || s.halfExtents.z < 0) {
        why = "a box has a negative half extent";
        return false;
      }
      Vec3 h = Scale(s.halfExtents, k);
      out.halfExtents = {std::max(h.x, kMinSize), std::max(h.y, kMinSize), std::max(h.z, kMinSize)};
      out.bt = std::make_unique<btBoxShape>(ToBt(out.halfExtents));
      return true;
    }
    case Shape::Sphere:
      if (s.radius < 0) {
        why = "a sphere has a negative radius";
        return false;
      }
      out.radius = std::max(s.radius * std::max({k.x, k.y, k.z}), kMinSize);
      out.bt = std::make_unique<btSphereShape>(out.radius);
      return true;
    case Shape::Heightfield: {
      const int n = s.cells;
      if (n < 1 || n > 4096 || s.heights.size() != size_t(n + 1) * size_t(n + 1) || !Finite(s.half) || s.half <= 0) {
        why = "a heightfield needs cells >= 1, (cells + 1)^2 heights and a half size > 0";
        return false;
      }
      out.cells = n;
      out.half = s.half * std::max(k.x, k.z);
      out.heights.resize(s.heights.size());
      float lo = INFINITY, hi = -INFINITY;
      for (size_t i = 0; i < s.heights.size(); ++i) {
        if (!Finite(s.heights[i])) {
          why = "a heightfield has a NaN or infinite height";
          return false;
        }
        out.heights[i] = s.heights[i] * k.y;
        lo = std::min(lo, out.heights[i]);
        hi = std::max(hi, out.heights[i]);
      }
      out.peaks = detail::FieldPeaks(out.heights, n);
      if (hi - lo < kMinSize) hi = lo + kMinSize;
      // Bullet centres the grid between its lowest and highest point.
      out.fieldBase = -(lo + hi) * 0.5f;
      out.center = out.center + Vec3{0, (lo + hi) * 0.5f, 0};
      out.field = std::make_unique<btHeightfieldTerrainShape>(n + 1, n + 1, out.heights.data(), btScalar(1),
                                                              btScalar(lo), btScalar(hi), 1, PHY_FLOAT, false);
      const float step = 2 * out.half / float(n);
      out.field->setLocalScaling(btVector3(step, 1, step));
      return true;
    }
    case Shape::Capsule: {
      if (s.radius < 0 || s.height < 0) {
        why = "a capsule has a negative radius or height";
        return false;
      }
      out.radius = std::max(s.radius * std::max(k.x, k.z), kMinSize);
      out.halfSegment = std::max(0.0f, s.height * k.y * 0.5f - out.radius);
      if (out.halfSegment > 0) {
        out.bt = std::make_unique<btCapsuleShape>(out.radius, out.halfSegment * 2);
      } else {
        out.shape = Shape::Sphere;  // too short for its radius
        out.bt = std::make_unique<btSphereShape>(out.radius);
      }
      return true;
    }
  }
  why = "a shape has an unknown kind";
  return false;
}

float ThinnestHalfSize(const Collider& c) {
  if (c.shape == Shape::Heightfield) return INFINITY;  // static only: never swept itself
  return c.shape == Shape::Box ? std::min({c.halfExtents.x, c.halfExtents.y, c.halfExtents.z}) : c.radius;
}

// Calls f(triangle) for the heightfield's triangles that overlap the world box, each as a convex shape
// in the heightfield's frame, `fieldWorld` being that frame.
template <class F>
void ForEachTriangle(const Collider& c, const btTransform& fieldWorld, const btVector3& lo, const btVector3& hi, F f) {
  struct Each : btTriangleCallback {
    F& f;
    explicit Each(F& fn) : f(fn) {}
    void processTriangle(btVector3* t, int, int) override {
      btTriangleShape tri(t[0], t[1], t[2]);
      tri.setMargin(0);
      f(tri);
    }
  } each(f);
  // The world box in the field's frame: its eight corners, bounded.
  btTransform inv = fieldWorld.inverse();
  btVector3 a(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), b(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
  for (int k = 0; k < 8; ++k) {
    btVector3 p = inv(btVector3(k & 1 ? hi.x() : lo.x(), k & 2 ? hi.y() : lo.y(), k & 4 ? hi.z() : lo.z()));
    a.setMin(p);
    b.setMax(p);
  }
  c.field->processAllTriangles(&each, a, b);
}

}  // namespace

World::World() : impl_(std::make_unique<Impl>()) {}
World::~World() = default;
World::World(World&&) noexcept = default;
World& World::operator=(World&&) noexcept = default;

BodyId World::Create(const BodyDesc& d) {
  Impl& w = *impl_;
  std::string why;
  if (d.shapes.empty())
    why = "no shapes";
  else if (!Finite(d.position) || !Finite(d.rotation) || !Finite(d.scale))
    why = "NaN or infinite pose or scale";
  else if (d.type == BodyType::Dynamic && !(Finite(d.mass) && d.mass > 0))
    why = "a dynamic body needs a mass > 0";
  else if (!Finite(d.drag) || d.drag < 0)
    why = "drag must be >= 0";
  else if (d.type != BodyType::Static && d.type != BodyType::Dynamic && d.type != BodyType::Kinematic)
    why = "unknown body type";
  for (const ShapeDesc& sd : d.shapes)
    if (why.empty() && sd.shape == Shape::Heightfield && (d.type != BodyType::Static || d.trigger))
      why = "a heightfield must be a solid static body";
  std::vector<Collider> colliders(d.shapes.size());
  for (size_t i = 0; why.empty() && i < d.shapes.size(); ++i)
    if (!MakeCollider(d.shapes[i], d.scale, colliders[i], why)) why = "shape " + std::to_string(i) + ": " + why;
  if (!why.empty()) {
    w.Refuse("physics: body refused: " + why);
    return {};
  }

  uint32_t slot;
  if (!w.freeSlots.empty()) {
    slot = w.freeSlots.back();
    w.freeSlots.pop_back();
  } else {
    slot = uint32_t(w.bodies.size());
    w.bodies.emplace_back();
  }
  Body& b = w.bodies[slot];
  b.alive = true;
  b.enabled = true;
  b.type = d.type;
  b.trigger = d.trigger;
  b.useGravity = d.useGravity;
  b.continuous = d.continuous && d.type == BodyType::Dynamic;
  b.stopAtStatic = d.stopAtStatic && d.type == BodyType::Kinematic && !d.trigger;
  b.invMass = d.type == BodyType::Dynamic ? 1.0f / d.mass : 0.0f;
  b.drag = d.drag;
  b.force = btVector3(0, 0, 0);
  b.user = d.user;
  b.colliders = std::move(colliders);
  b.sweepThreshold = INFINITY;
  for (const Collider& c : b.colliders)
    b.sweepThreshold = std::min(b.sweepThreshold, ThinnestHalfSize(c) * kSweepFraction);

  // One centred shape goes in as it is; anything else becomes a compound around the body's origin.
  btCollisionShape* shape;
  if (b.colliders.size() == 1 && b.colliders[0].center == Vec3{}) {
    shape = b.colliders[0].Bt();
  } else {
    b.compound = std::make_unique<btCompoundShape>(true, int(b.colliders.size()));
    for (const Collider& c : b.colliders)
      b.compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(c.center)), c.Bt());
    shape = b.compound.get();
  }

  float mass = d.type == BodyType::Dynamic ? d.mass : 0.0f;
  btVector3 inertia(0, 0, 0);
  if (mass > 0) shape->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
  info.m_startWorldTransform = btTransform(ToBt(d.rotation.normalized()), ToBt(d.position));
  info.m_linearDamping = 0;       // drag is ours
  info.m_angularDamping = 0.05f;  // keeps tumbling wrecks from spinning forever
  b.rb = std::make_unique<btRigidBody>(info);
  b.rb->setUserIndex(int(slot));
  int flags = b.rb->getCollisionFlags();
  if (d.type == BodyType::Kinematic) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.rb->setActivationState(DISABLE_DEACTIVATION);  // moved from outside; Bullet must never put it to sleep
  }
  if (d.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  b.rb->setCollisionFlags(flags);
  w.AddToWorld(b);
  return w.IdOf(slot);
}

void World::Destroy(BodyId id) {
  Impl& w = *impl_;
  Body* b = w.Get(id);
  if (!b) return;
  if (b->enabled) w.world.removeRigidBody(b->rb.get());
  b->rb.reset();
  b->compound.reset();
  b->colliders.clear();
  b->alive = false;
  if (++b->generation == 0) b->generation = 1;  // 0 means none
  w.freeSlots.push_back(id.index);
}

bool World::Valid(BodyId id) const { return impl_->Get(id) != nullptr; }

uint64_t World::User(BodyId id) const {
  const Body* b = impl_->Get(id);
  return b ? b->user : 0;
}

void World::SetEnabled(BodyId id, bool enabled) {
  Impl& w = *impl_;
  Body* b = w.Get(id);
  if (!b || b->enabled == enabled) return;
  b->enabled = enabled;
  if (enabled) {
    // Whatever happened while it was off is a teleport, not a motion to sweep or to push with.
    b->rb->setInterpolationWorldTransform(b->rb->getWorldTransform());
    w.AddToWorld(*b);
    if (b->type != BodyType::Kinematic) b->rb->activate(true);
  } else {
    w.world.removeRigidBody(b->rb.get());
  }
}

bool World::Enabled(BodyId id) const {
  const Body* b = impl_->Get(id);
  return b && b->enabled;
}

void World::SetPose(BodyId id, Vec3 position, Quat rotation) {
  Impl& w = *impl_;
  Body* b = w.Get(id);
  if (!b) return;
  if (!Finite(position) || !Finite(rotation)) {
    w.Refuse("physics: SetPose refused a NaN or infinite pose");
    return;
  }
  btTransform t(ToBt(rotation.normalized()), ToBt(position));
  btRigidBody& rb = *b->rb;
  rb.setWorldTransform(t);
  if (b->type == BodyType::Kinematic) {
    // The interpolation transform keeps the previous pose: Bullet derives the velocity from the two.
  } else {
    rb.setInterpolationWorldTransform(t);
    if (b->type == BodyType::Dynamic) rb.activate(true);
  }
  // Rays see the new pose at once; a kinematic body's box covers its path since the last step.
  if (b->enabled) w.UpdateBox(*b, b->type == BodyType::Kinematic ? &b->sweepFrom : nullptr);
}

Vec3 World::Position(BodyId id) const {
  const Body* b = impl_->Get(id);
  return b ? FromBt(b->rb->getWorldTransform().getOrigin()) : Vec3{};
}

Quat World::Rotation(BodyId id) const {
  const Body* b = impl_->Get(id);
  return b ? FromBt(b->rb->getWorldTransform().getRotation()) : Quat{};
}

Vec3 World::Velocity(BodyId id) const {
  const Body* b = impl_->Get(id);
  return b && b->type != BodyType::Static ? FromBt(b->rb->getLinearVelocity()) : Vec3{};
}

void World::SetVelocity(BodyId id, Vec3 v) {
  Impl& w = *impl_;
  Body* b = w.Get(id);
  if (!b || b->type != BodyType::Dynamic) return;
  if (!Finite(v)) {
    w.Refuse("physics: SetVelocity refused a NaN or infinite velocity");
    return;
  }
  b->rb->setLinearVelocity(ToBt(v));
  b->rb->activate(true);
}

void World::SetDrag(BodyId id, float drag) {
  Impl& w = *impl_;
  Body* b = w.Get(id);
  if (!b || b->type != BodyType::Dynamic) return;
  if (!Finite(drag) || drag < 0) {
    w.Refuse("physics: SetDrag refused a negative, NaN or infinite drag");
    return;
  }
  b->drag = drag;
}

void World::AddForce(BodyId id, Vec3 f) {
  Impl& w = *impl_;
  Body* b = w.Get(id);
  if (!b || b->type != BodyType::Dynamic) return;
  if (!Finite(f)) {
    w.Refuse("physics: AddForce refused a NaN or infinite force");
    return;
  }
  b->force += ToBt(f);
  b->rb->activate(true);
}

void World::SetGravity(Vec3 g) {
  Impl& w = *impl_;
  if (!Finite(g)) {
    w.Refuse("physics: SetGravity refused a NaN or infinite gravity");
    return;
  }
  w.gravity = ToBt(g);
  for (Body& b : w.bodies)  // sleeping bodies must notice that down has changed
    if (b.alive && b.enabled && b.type == BodyType::Dynamic) b.rb->activate(true);
}

Vec3 World::Gravity() const { return FromBt(impl_->gravity); }

const std::vector<World::Event>& World::Events() const { return impl_->events; }
const std::string& World::LastError() const { return impl_->lastError; }

void World::Step(float dt) {
  Impl& w = *impl_;
  if (!(dt > 0) || !Finite(dt)) {
    w.Refuse("physics: Step refused a time step that is not a positive number");
    w.events.clear();
    return;
  }
  w.stepDt = dt;
  w.IntegrateVelocities(dt);
  w.world.stepSimulation(dt, 0, dt);  // exactly one step of dt
  // The sweeps below read the pairs of the boxes they move, so those are found at once.
  w.broadphase.m_deferedcollide = false;
  w.UpdateMovedBoxes();
  w.SweepFastBodies();
  w.broadphase.m_deferedcollide = true;
  w.CollectTouches();
  w.BuildEvents();
}

void World::Impl::IntegrateVelocities(float dt) {
  for (Body& b : bodies) {
    if (!b.alive || !b.enabled) continue;
    if (b.type == BodyType::Dynamic) {
      btRigidBody& rb = *b.rb;
      if (rb.isActive()) {  // a sleeping body rests on something; gravity would only pile up
        btVector3 a = b.force * b.invMass + (b.useGravity ? gravity : btVector3(0, 0, 0));
        btVector3 v = (rb.getLinearVelocity() + a * dt) * std::max(0.0f, 1.0f - b.drag * dt);
        rb.setLinearVelocity(v);
      }
      b.force.setZero();
      b.sweepFrom = rb.getWorldTransform();
    }
  }
}

void World::Impl::UpdateMovedBoxes() {
  for (Body& b : bodies) {
    if (!b.alive || !b.enabled) continue;
    const btTransform& now = b.rb->getWorldTransform();
    if (b.type == BodyType::Kinematic) {
      b.sweeping = MovesFast(b, b.sweepFrom, now);  // its box already covers the path (SetPose)
    } else if (b.type == BodyType::Dynamic && b.rb->isActive()) {
      b.sweeping = b.continuous && MovesFast(b, b.sweepFrom, now);
      // A new box finds its pairs at once, so the sweep's candidates hold all along the path.
      UpdateBox(b, b.sweeping ? &b.sweepFrom : nullptr, true);
    }
    b.motion2 = (now.getOrigin() - b.sweepFrom.getOrigin()).length2();
  }
}

void World::Impl::SweepFastBodies() {
  // Candidates are the broadphase pairs of fast bodies with solid ones (triggers stop nothing). When
  // both are fast, the pair is swept once, by their relative motion, from the faster one.
  sweepPairs.clear();
  btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    auto* o0 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    uint32_t s0 = uint32_t(o0->getUserIndex()), s1 = uint32_t(o1->getUserIndex());
    const Body &b0 = bodies[s0], &b1 = bodies[s1];
    // A blocked body also keeps its static pairs when slow: they are what it may be pushed out of.
    bool first = (b0.sweeping && o1->hasContactResponse()) || Blocks(b0, b1);
    bool second = (b1.sweeping && o0->hasContactResponse()) || Blocks(b1, b0);
    if (first && second) (std::tie(b0.motion2, s1) > std::tie(b1.motion2, s0) ? second : first) = false;
    if (first) sweepPairs.emplace_back(s0, s1);
    if (second) sweepPairs.emplace_back(s1, s0);
  }
  std::sort(sweepPairs.begin(), sweepPairs.end());  // the pair cache's order is a hash order

  for (size_t i = 0; i < sweepPairs.size();) {
    const uint32_t slot = sweepPairs[i].first;
    const size_t begin = i;
    while (i < sweepPairs.size() && sweepPairs[i].first == slot) ++i;
    Body& b = bodies[slot];
    btRigidBody& rb = *b.rb;
    const btTransform to = rb.getWorldTransform();
    SweepHit hit, block;
    Cast(slot, begin, i, to, to.getOrigin() - b.sweepFrom.getOrigin(), false, hit, block);
    if (b.stopAtStatic) {
      Block(slot, begin, i, hit, block);
      continue;
    }
    if (hit.fraction >= 1) continue;

    AddTouch(slot, hit.other, hit.point, hit.normal, true);
    if (b.type == BodyType::Dynamic && !b.trigger) {
      // Stop at the surface; the next step's contact takes the velocity off.
      btScalar f = std::max<btScalar>(0, hit.fraction - kSweepBackOff / hit.motion.length());
      btTransform clamped(to.getBasis(), to.getOrigin() - hit.motion * (1 - f));
      rb.setWorldTransform(clamped);
      rb.setInterpolationWorldTransform(clamped);
      UpdateBox(b, nullptr);
    }
  }

  for (Body& b : bodies) {
    b.sweeping = false;
    if (b.alive && b.type == BodyType::Kinematic) b.sweepFrom = b.rb->getWorldTransform();
  }
}

void World::Impl::Cast(uint32_t slot, size_t begin, size_t end, const btTransform& to, const btVector3& motion,
                       bool staticOnly, SweepHit& hit, SweepHit& block) {
  const Body& b = bodies[slot];
  btVoronoiSimplexSolver simplex;
  for (size_t i = begin; i < end; ++i) {
    const uint32_t otherSlot = sweepPairs[i].second;
    const Body& o = bodies[otherSlot];
    const bool blocks = Blocks(b, o);
    if (staticOnly && !blocks) continue;
    if (!b.sweeping && !blocks) continue;  // kept for the push-out only
    const btTransform& ot = o.rb->getWorldTransform();
    // Motion relative to the other body, which stays at its end pose: shots flying side by side, or a
    // bullet chasing a helicopter, are swept by what they gain on each other.
    btVector3 rel = motion;
    if (o.type != BodyType::Static) rel -= ot.getOrigin() - o.sweepFrom.getOrigin();
    if (rel.length2() <= btScalar(b.sweepThreshold * b.sweepThreshold)) continue;  // the step's own test will do
    btTransform start(to.getBasis(), to.getOrigin() - rel);  // each collider sweeps at the end rotation
    SweepHit& best = blocks ? block : hit;
    for (const Collider& c : b.colliders) {
      btTransform local(btQuaternion::getIdentity(), ToBt(c.center));
      for (const Collider& oc : o.colliders) {
        // A linear GJK cast: no rotation to follow, and it ignores shapes that overlap at the start.
        btTransform target = ot * btTransform(btQuaternion::getIdentity(), ToBt(oc.center));
        auto castAgainst = [&](const btConvexShape* other) {
          btGjkConvexCast cast(c.bt.get(), other, &simplex);
          btConvexCast::CastResult r;
          // Grazing or leaving surfaces are no hit; shallow ones are left to the step's own test.
          r.m_allowedPenetration = std::min(kSweepAllowedPenetration, b.sweepThreshold);
          if (!cast.calcTimeOfImpact(start * local, to * local, target, target, r) || !(r.m_fraction < best.fraction))
            return;
          best = {r.m_fraction, otherSlot, r.m_hitPoint, r.m_normal, rel};
        };
        if (!oc.field) {
          castAgainst(oc.bt.get());
          continue;
        }
        // Against a heightfield: each triangle under the swept path.
        btVector3 lo0, hi0, lo1, hi1;
        c.bt->getAabb(start * local, lo0, hi0);
        c.bt->getAabb(to * local, lo1, hi1);
        lo0.setMin(lo1);
        hi0.setMax(hi1);
        ForEachTriangle(oc, target, lo0, hi0, [&](const btTriangleShape& tri) { castAgainst(&tri); });
      }
    }
  }
  if (block.fraction < hit.fraction) hit = block;
}

void World::Impl::Block(uint32_t slot, size_t begin, size_t end, const SweepHit& hit, const SweepHit& block) {
  Body& b = bodies[slot];
  btRigidBody& rb = *b.rb;
  // Whatever moving thing it met before the wall is reported as usual; what lies past the wall is not.
  if (hit.fraction < block.fraction) AddTouch(slot, hit.other, hit.point, hit.normal, true);
  btTransform pose = rb.getWorldTransform();
  bool moved = false;
  SweepHit stop = block;
  for (int slide = 0; stop.fraction < 1; ++slide) {
    AddTouch(slot, stop.other, stop.point, stop.normal, true);
    btScalar f = std::max<btScalar>(0, stop.fraction - kSweepBackOff / stop.motion.length());
    const btVector3 rest = stop.motion * (1 - f);
    pose.setOrigin(pose.getOrigin() - rest);
    moved = true;
    if (slide == kMaxSlides || stop.normal.fuzzyZero()) break;
    // Slide: what is left of the move, less its part into the surface.
    const btVector3 n = stop.normal.normalized();
    const btVector3 along = rest - n * std::min<btScalar>(0, rest.dot(n));
    if (along.length2() <= btScalar(1e-12)) break;
    const btTransform slid(pose.getBasis(), pose.getOrigin() + along);
    SweepHit none;
    stop = {};
    Cast(slot, begin, end, slid, along, true, none, stop);
    pose = slid;
  }

  // Push out of what it overlaps, deepest first, to just off the surface.
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver epa;
  for (int k = 0; k < kMaxPushOuts; ++k) {
    btScalar deepest = 0;
    btVector3 normal(0, 0, 0);
    for (size_t i = begin; i < end; ++i) {
      const Body& o = bodies[sweepPairs[i].second];
      if (!Blocks(b, o)) continue;
      const btTransform& ot = o.rb->getWorldTransform();
      for (const Collider& c : b.colliders) {
        for (const Collider& oc : o.colliders) {
          btGjkPairDetector::ClosestPointInput in;
          in.m_transformA = pose * btTransform(btQuaternion::getIdentity(), ToBt(c.center));
          in.m_transformB = ot * btTransform(btQuaternion::getIdentity(), ToBt(oc.center));
          btVector3 lo, hi;
          c.bt->getAabb(in.m_transformA, lo, hi);
          // Shapes whose boxes are apart cannot overlap: no closest points to look for.
          auto against = [&](const btConvexShape* other, const btVector3& otherLo, const btVector3& otherHi) {
            if (!TestAabbAgainstAabb2(lo, hi, otherLo, otherHi)) return;
            btGjkPairDetector gjk(c.bt.get(), other, &simplex, &epa);
            btPointCollector out;
            gjk.getClosestPoints(in, out, nullptr);
            // The normal points from the static body out towards this one.
            if (out.m_hasResult && out.m_distance < deepest && !out.m_normalOnBInWorld.fuzzyZero()) {
              deepest = out.m_distance;
              normal = out.m_normalOnBInWorld;
            }
          };
          if (!oc.field) {
            btVector3 otherLo, otherHi;
            oc.bt->getAabb(in.m_transformB, otherLo, otherHi);
            against(oc.bt.get(), otherLo, otherHi);
            continue;
          }
          ForEachTriangle(oc, in.m_transformB, lo, hi, [&](const btTriangleShape& tri) {
            btVector3 otherLo = in.m_transformB(tri.m_vertices1[0]), otherHi = otherLo;
            for (int v = 1; v < 3; ++v) {
              otherLo.setMin(in.m_transformB(tri.m_vertices1[v]));
              otherHi.setMax(in.m_transformB(tri.m_vertices1[v]));
            }
            against(&tri, otherLo, otherHi);
          });
        }
      }
    }
    if (deepest >= 0) break;
    pose.setOrigin(pose.getOrigin() + normal.normalized() * (kSweepBackOff - deepest));
    moved = true;
  }

  if (!moved) return;
  rb.setWorldTransform(pose);
  rb.setInterpolationWorldTransform(pose);  // the next step's velocity starts from where it is
  rb.setLinearVelocity((pose.getOrigin() - b.sweepFrom.getOrigin()) / stepDt);
  UpdateBox(b, nullptr);
}

void World::Impl::AddTouch(uint32_t slotA, uint32_t slotB, const btVector3& point, const btVector3& normalFromBToA,
                           bool swept) {
  btVector3 n = normalFromBToA;
  if (slotA > slotB) {
    std::swap(slotA, slotB);
    n = -n;
  }
  PairKey key{bodies[slotA].trigger || bodies[slotB].trigger, IdOf(slotA), IdOf(slotB)};
  uint32_t seq = swept ? sweptTouches++ : 0x80000000u + foundTouches++;
  touches.push_back({key, seq, {FromBt(point), FromBt(n).normalized()}});
}

namespace {

// Keeps the points the narrowphase reports in this step, before the manifold merges them with old ones.
struct FreshResult : btManifoldResult {
  TouchSink& sink;
  FreshResult(TouchSink& s, const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b)
      : btManifoldResult(a, b), sink(s) {}
  void addContactPoint(const btVector3& normalOnB, const btVector3& pointOnB, btScalar depth) override {
    // Normal and point follow the manifold's body order, which may differ from this result's.
    if (depth <= kContactOffset && m_manifoldPtr)
      sink.Found(uint32_t(m_manifoldPtr->getBody0()->getUserIndex()),
                 uint32_t(m_manifoldPtr->getBody1()->getUserIndex()), pointOnB + normalOnB * (depth * 0.5f), normalOnB);
    btManifoldResult::addContactPoint(normalOnB, pointOnB, depth);
  }
};

}  // namespace

// Bullet's default near callback, with our result. A pair of two sleeping bodies is not processed; neither
// has moved, so its manifold's points are still true and stand in for fresh ones.
void Dispatcher::Near(btBroadphasePair& pair, btCollisionDispatcher& base, const btDispatcherInfo& info) {
  auto& dispatcher = static_cast<Dispatcher&>(base);
  auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!dispatcher.needsCollision(o0, o1)) {
    if (o0->isActive() || o1->isActive()) return;  // filtered out, not asleep
    if (!pair.m_algorithm) {
      // A new pair of two resting bodies: a static body was moved onto a sleeper. Wake it for the next step.
      for (btCollisionObject* o : {o0, o1})
        if (!o->isStaticOrKinematicObject()) o->activate(true);
      return;
    }
    btManifoldArray& manifolds = dispatcher.manifolds_;
    manifolds.resizeNoInitialize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i) {
      const btPersistentManifold* m = manifolds[i];
      for (int p = 0; p < m->getNumContacts(); ++p) {
        const btManifoldPoint& pt = m->getContactPoint(p);
        if (pt.getDistance() > kContactOffset) continue;
        dispatcher.sink_.Found(uint32_t(m->getBody0()->getUserIndex()), uint32_t(m->getBody1()->getUserIndex()),
                               (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f, pt.m_normalWorldOnB);
        return;  // resting pairs cannot be new, so one point is enough
      }
    }
    return;
  }
  btCollisionObjectWrapper wrap0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(), -1, -1);
  btCollisionObjectWrapper wrap1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(), -1, -1);
  if (!pair.m_algorithm)
    pair.m_algorithm = dispatcher.findAlgorithm(&wrap0, &wrap1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
  if (!pair.m_algorithm) return;
  FreshResult result(dispatcher.sink_, &wrap0, &wrap1);
  pair.m_algorithm->processCollision(&wrap0, &wrap1, info, &result);
}

void World::Impl::CollectTouches() {
  // `touches` holds this step's narrowphase points and sweep hits.
  std::sort(touches.begin(), touches.end(),
            [](const Touch& x, const Touch& y) { return std::tie(x.key, x.seq) < std::tie(y.key, y.seq); });
  current.clear();
  for (uint32_t i = 0; i < touches.size(); ++i) {
    if (current.empty() || !(current.back().key == touches[i].key)) current.push_back({touches[i].key, i, 0});
    ++current.back().count;
  }
}

void World::Impl::BuildEvents() {
  // Merge this step's pairs with the last step's, both sorted by key.
  pending.clear();
  size_t i = 0, j = 0;
  while (i < current.size() || j < previous.size()) {
    bool takeCurrent = j == previous.size() || (i < current.size() && current[i].key < previous[j]);
    bool takePrevious = i == current.size() || (j < previous.size() && previous[j] < current[i].key);
    if (takeCurrent) {
      const PairSpan& c = current[i++];
      pending.push_back({c.key.trigger ? Event::TriggerEnter : Event::ContactEnter, c.key, c.first, c.count});
    } else if (takePrevious) {
      const PairKey& p = previous[j++];
      pending.push_back({p.trigger ? Event::TriggerExit : Event::ContactExit, p, 0, 0});
    } else {  // in both
      const PairSpan& c = current[i++];
      ++j;
      if (c.key.trigger) pending.push_back({Event::TriggerStay, c.key, 0, 0});
    }
  }
  std::sort(pending.begin(), pending.end(), [](const PendingEvent& x, const PendingEvent& y) {
    return std::tie(x.kind, x.key) < std::tie(y.kind, y.key);
  });

  // Refill in place so the point lists keep their capacity from step to step.
  events.resize(pending.size());
  for (size_t k = 0; k < pending.size(); ++k) {
    const PendingEvent& p = pending[k];
    Event& e = events[k];
    e.kind = p.kind;
    e.a = p.key.a;
    e.b = p.key.b;
    e.points.clear();
    if (p.kind == Event::ContactEnter)
      for (uint32_t t = p.first; t < p.first + p.count; ++t) e.points.push_back(touches[t].point);
  }

  previous.clear();
  for (const PairSpan& c : current) previous.push_back(c.key);
  touches.clear();
  sweptTouches = foundTouches = 0;
}

namespace {

// Nearest hit of a ray among the bodies whose boxes the broadphase finds along it.
struct RayCallback : btBroadphaseRayCallback {
  const std::vector<Body>& bodies;
  Vec3 origin, dir;
  float maxT;
  bool hitTriggers;
  std::optional<World::RayHit> best;

  RayCallback(const std::vector<Body>& b, Vec3 o, Vec3 d, float len, bool triggers)
      : bodies(b), origin(o), dir(d), maxT(len), hitTriggers(triggers) {
    btVector3 bd = ToBt(d);
    for (int k = 0; k < 3; ++k) {
      m_rayDirectionInverse[k] = bd[k] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / bd[k];
      m_signs[k] = m_rayDirectionInverse[k] < 0;
    }
    m_lambda_max = len;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    uint32_t slot = uint32_t(obj->getUserIndex());
    const Body& b = bodies[slot];
    if (b.trigger && !hitTriggers) return true;
    const btTransform& t = obj->getWorldTransform();
    Quat rot = FromBt(t.getRotation());
    Quat inv = rot.inverse();
    Vec3 pos = FromBt(t.getOrigin());
    Vec3 ld = inv * dir;
    float limit = best ? best->distance : maxT;
    for (const Collider& c : b.colliders) {
      Vec3 lo = inv * (origin - pos) - c.center;
      std::optional<detail::LocalRayHit> h;
      switch (c.shape) {
        case Shape::Box:
          h = detail::RayBox(lo, ld, c.halfExtents, limit);
          break;
        case Shape::Sphere:
          h = detail::RaySphere(lo, ld, c.radius, limit);
          break;
        case Shape::Capsule:
          h = detail::RayCapsule(lo, ld, c.radius, c.halfSegment, limit);
          break;
        case Shape::Heightfield:
          h = detail::RayHeightfield(lo - Vec3{0, c.fieldBase, 0}, ld, c.heights, c.cells, c.half, limit, &c.peaks);
          break;
      }
      if (!h || (best && h->t >= best->distance)) continue;
      best = World::RayHit{{slot, b.generation}, origin + dir * h->t, rot * h->normal, h->t};
      limit = h->t;
    }
    // The broadphase's other tree is walked only as far as the nearest hit so far: nothing
    // beyond it could be nearer.
    if (best) m_lambda_max = std::min(m_lambda_max, best->distance);
    return true;
  }
};

}  // namespace

std::optional<World::RayHit> World::Raycast(Vec3 origin, Vec3 direction, float maxDistance, bool hitTriggers) const {
  Impl& w = *impl_;  // Bullet's broadphase walk is not const, though it changes nothing we can see
  Vec3 dir = direction.normalized();
  if (!Finite(origin) || !Finite(direction) || dir == Vec3{} || std::isnan(maxDistance) || maxDistance <= 0)
    return std::nullopt;
  // An unlimited ray ends just past the farthest corner of everything in the world.
  btVector3 lo, hi;
  w.broadphase.getBroadphaseAabb(lo, hi);
  float reach = 1;
  for (int k = 0; k < 8; ++k) {
    Vec3 corner{float(k & 1 ? hi.x() : lo.x()), float(k & 2 ? hi.y() : lo.y()), float(k & 4 ? hi.z() : lo.z())};
    reach = std::max(reach, Distance(origin, corner) + 1);
  }
  float len = std::min(maxDistance, reach);
  RayCallback cb(w.bodies, origin, dir, len, hitTriggers);
  w.broadphase.rayTest(ToBt(origin), ToBt(origin + dir * len), cb);
  return cb.best;
}

}  // namespace hx::physics
