// The physics world on top of Bullet.
//
// What Bullet does here: broadphase, narrowphase manifolds, the contact solver, position integration.
// What we do ourselves, and why:
// - Velocity integration (gravity, forces, drag): the game's drag rule is not Bullet's damping formula.
// - Pair filtering by group: Bullet drops kinematic-vs-static pairs, but a helicopter flown by transform
//   must still hit barriers and triggers.
// - Sweeps of fast bodies (continuous dynamic and kinematic): Bullet's own CCD skips compound shapes and
//   kinematic bodies, and reports the hit a step late.
// - Contact and trigger events, from the manifolds, diffed against the previous step.
// - Ray casts, exact against our shapes, ignoring colliders that contain the origin.
#include "platform/physics/physics.hpp"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>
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

// Manifold points closer than this count as touching (Bullet keeps points up to ~0.02 apart).
constexpr float kContactOffset = 0.01f;
// Sizes below this are raised to it: Bullet's margins and GJK misbehave on flat shapes.
constexpr float kMinSize = 1e-3f;
// A sweep ignores surfaces it would enter by less than this (sliding along or leaving them).
constexpr float kSweepAllowedPenetration = 0.04f;
// A body is swept when it moves more than this fraction of its thinnest half-size in a step.
constexpr float kSweepFraction = 0.5f;
// A clamped dynamic body stops this short of the surface it hit, so the next step sees a clean contact.
constexpr float kSweepBackOff = 1e-3f;

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Vec3 FromBt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
Quat FromBt(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }

bool Finite(float f) { return std::isfinite(f); }
bool Finite(Vec3 v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }
bool Finite(Quat q) { return Finite(q.x) && Finite(q.y) && Finite(q.z) && Finite(q.w); }

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// A collider after scaling, in the body's frame.
struct Collider {
  Shape shape;
  Vec3 center;
  Vec3 halfExtents;   // box
  float radius;       // sphere, capsule
  float halfSegment;  // capsule: half the distance between the cap centres
  std::unique_ptr<btConvexShape> bt;
};

struct Body {
  uint32_t generation = 1;
  bool alive = false;
  bool enabled = true;
  BodyType type = BodyType::Static;
  bool trigger = false, useGravity = true, continuous = false;
  float invMass = 0, drag = 0;
  btVector3 force{0, 0, 0};
  uint64_t user = 0;
  float sweepThreshold = 0;
  btTransform sweepFrom = btTransform::getIdentity();  // pose the next sweep starts from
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
  uint32_t seq;  // keeps the sweep's point first and the rest in manifold order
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

// Nearest solid surface that a moving shape would enter.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  const btCollisionObject* self;
  btVector3 motion;
  SweepCallback(const btCollisionObject* me, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self(me), motion(to - from) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
    auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return other != self && other->hasContactResponse();  // triggers stop nothing
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.dot(motion) >= -kSweepAllowedPenetration) return 1;  // leaving or sliding along it
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

}  // namespace

struct World::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  std::vector<Body> bodies;
  std::vector<uint32_t> freeSlots;
  btVector3 gravity{0, -9.81f, 0};
  std::string lastError;

  // Step scratch, kept to avoid allocating every step.
  std::vector<Touch> touches;
  std::vector<PairSpan> current;
  std::vector<PairKey> previous, nextPrevious;
  std::vector<PendingEvent> pending;
  std::vector<Event> events;

  Impl() {
    world.setGravity(btVector3(0, 0, 0));  // gravity is applied in IntegrateVelocities
    world.setForceUpdateAllAabbs(false);   // static bodies update their box when SetPose moves them
  }
  ~Impl() {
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

  bool Refuse(std::string why) {
    lastError = std::move(why);
    return false;
  }

  void AddToWorld(Body& b) {
    int group = b.type == BodyType::Dynamic ? kGroupDynamic
                : b.type == BodyType::Kinematic ? kGroupKinematic : kGroupStatic;
    world.addRigidBody(b.rb.get(), group, b.type == BodyType::Static ? kMaskStatic : kMaskMoving);
    b.sweepFrom = b.rb->getWorldTransform();
  }

  void IntegrateVelocities(float dt);
  void SweepFastBodies();
  void CollectTouches();
  void BuildEvents();
  void AddTouch(uint32_t slotA, uint32_t slotB, const btVector3& point, const btVector3& normalFromBToA);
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
  return c.shape == Shape::Box ? std::min({c.halfExtents.x, c.halfExtents.y, c.halfExtents.z}) : c.radius;
}

}  // namespace

World::World() : impl_(std::make_unique<Impl>()) {}
World::~World() = default;

BodyId World::Create(const BodyDesc& d) {
  Impl& w = *impl_;
  std::string why;
  if (d.shapes.empty()) why = "no shapes";
  else if (!Finite(d.position) || !Finite(d.rotation) || !Finite(d.scale)) why = "NaN or infinite pose or scale";
  else if (d.type == BodyType::Dynamic && !(Finite(d.mass) && d.mass > 0)) why = "a dynamic body needs a mass > 0";
  else if (!Finite(d.drag) || d.drag < 0) why = "drag must be >= 0";
  else if (d.type != BodyType::Static && d.type != BodyType::Dynamic && d.type != BodyType::Kinematic)
    why = "unknown body type";
  std::vector<Collider> colliders(d.shapes.size());
  for (size_t i = 0; why.empty() && i < d.shapes.size(); ++i) MakeCollider(d.shapes[i], d.scale, colliders[i], why);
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
  b.invMass = d.type == BodyType::Dynamic ? 1.0f / d.mass : 0.0f;
  b.drag = d.drag;
  b.force = btVector3(0, 0, 0);
  b.user = d.user;
  b.colliders = std::move(colliders);
  b.sweepThreshold = INFINITY;
  for (const Collider& c : b.colliders) b.sweepThreshold = std::min(b.sweepThreshold, ThinnestHalfSize(c) * kSweepFraction);

  // One centred shape goes in as it is; anything else becomes a compound around the body's origin.
  btCollisionShape* shape;
  if (b.colliders.size() == 1 && b.colliders[0].center == Vec3{}) {
    shape = b.colliders[0].bt.get();
  } else {
    b.compound = std::make_unique<btCompoundShape>(true, int(b.colliders.size()));
    for (const Collider& c : b.colliders)
      b.compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(c.center)), c.bt.get());
    shape = b.compound.get();
  }

  float mass = d.type == BodyType::Dynamic ? d.mass : 0.0f;
  btVector3 inertia(0, 0, 0);
  if (mass > 0) shape->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
  info.m_startWorldTransform = btTransform(ToBt(d.rotation.normalized()), ToBt(d.position));
  info.m_linearDamping = 0;      // drag is ours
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
  if (b->enabled) w.world.updateSingleAabb(&rb);  // rays and sweeps see the new pose at once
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
  w.IntegrateVelocities(dt);
  w.world.stepSimulation(dt, 0, dt);  // exactly one step of dt
  w.world.updateAabbs();              // moved dynamic bodies, for the sweeps and for rays until the next step
  w.SweepFastBodies();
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

void World::Impl::SweepFastBodies() {
  for (uint32_t slot = 0; slot < bodies.size(); ++slot) {
    Body& b = bodies[slot];
    if (!b.alive || !b.enabled || !(b.type == BodyType::Kinematic || b.continuous)) continue;
    btRigidBody& rb = *b.rb;
    const btTransform from = b.sweepFrom;
    const btTransform& to = rb.getWorldTransform();
    b.sweepFrom = to;
    btVector3 motion = to.getOrigin() - from.getOrigin();
    if (motion.length2() <= btScalar(b.sweepThreshold * b.sweepThreshold)) continue;

    // Each collider sweeps at the end rotation; the callback keeps the nearest hit of them all.
    SweepCallback hit(&rb, from.getOrigin(), to.getOrigin());
    hit.m_collisionFilterGroup = rb.getBroadphaseHandle()->m_collisionFilterGroup;
    hit.m_collisionFilterMask = rb.getBroadphaseHandle()->m_collisionFilterMask;
    for (const Collider& c : b.colliders) {
      btTransform local(btQuaternion::getIdentity(), ToBt(c.center));
      btTransform start(to.getBasis(), from.getOrigin());
      world.convexSweepTest(c.bt.get(), start * local, to * local, hit);
    }
    if (!hit.hasHit() || !hit.m_hitCollisionObject) continue;

    uint32_t other = uint32_t(hit.m_hitCollisionObject->getUserIndex());
    AddTouch(slot, other, hit.m_hitPointWorld, hit.m_hitNormalWorld);
    if (b.type == BodyType::Dynamic && !b.trigger) {
      // Stop at the surface; the next step's contact takes the velocity off.
      btScalar len = motion.length();
      btScalar f = std::max<btScalar>(0, hit.m_closestHitFraction - kSweepBackOff / len);
      btTransform clamped(to.getBasis(), from.getOrigin() + motion * f);
      rb.setWorldTransform(clamped);
      rb.setInterpolationWorldTransform(clamped);
      world.updateSingleAabb(&rb);
      b.sweepFrom = clamped;
    }
  }
}

void World::Impl::AddTouch(uint32_t slotA, uint32_t slotB, const btVector3& point, const btVector3& normalFromBToA) {
  btVector3 n = normalFromBToA;
  if (slotA > slotB) {
    std::swap(slotA, slotB);
    n = -n;
  }
  PairKey key{bodies[slotA].trigger || bodies[slotB].trigger, IdOf(slotA), IdOf(slotB)};
  touches.push_back({key, uint32_t(touches.size()), {FromBt(point), FromBt(n).normalized()}});
}

void World::Impl::CollectTouches() {
  // `touches` already holds this step's sweep hits.
  for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    uint32_t s0 = uint32_t(m->getBody0()->getUserIndex()), s1 = uint32_t(m->getBody1()->getUserIndex());
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      if (pt.getDistance() > kContactOffset) continue;
      AddTouch(s0, s1, (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f, pt.m_normalWorldOnB);
    }
  }
  std::sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) {
    return std::tie(x.key, x.seq) < std::tie(y.key, y.seq);
  });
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
        case Shape::Box: h = detail::RayBox(lo, ld, c.halfExtents, limit); break;
        case Shape::Sphere: h = detail::RaySphere(lo, ld, c.radius, limit); break;
        case Shape::Capsule: h = detail::RayCapsule(lo, ld, c.radius, c.halfSegment, limit); break;
      }
      if (!h || (best && h->t >= best->distance)) continue;
      best = World::RayHit{{slot, b.generation}, origin + dir * h->t, rot * h->normal, h->t};
      limit = h->t;
    }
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
