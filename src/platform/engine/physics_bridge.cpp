/*
 * Ties Collider and Rigidbody components to bodies in a physics world, one body per collider.
 * Enabling a collider only queues it; the body is made at the start of the next Step or Raycast.
 * Each body carries its collider's packed handle as user data, which is how events and ray hits
 * find their way back to game objects. Each collider in turn remembers the transform version last
 * exchanged with the world, so that Step can tell a move made by game code from one it wrote
 * itself.
 */
#include "platform/engine/physics_bridge.hpp"

#include <algorithm>

#include "platform/physics/physics.hpp"

namespace hx {

struct PhysicsBridge::Impl {
  physics::World world;
  std::vector<Ref<Collider>> colliders;  // registered, in registration order
  std::vector<Ref<Collider>> pending;    // enabled, body not made yet
  // Kept between steps so its memory is reused. Entries are raw pointers, refilled by each Step
  // before they are read.
  std::vector<Rigidbody*> own;           // Step's scratch: each collider's own Rigidbody, by list position
};

namespace {
// Generation goes in the high 32 bits and index in the low 32: index 5, generation 2 packs to
// 0x0000000200000005. The engine serial does not fit, so Unpack has to supply it.
uint64_t Pack(const Ref<Collider>& r) { return (static_cast<uint64_t>(r.generation) << 32) | r.index; }
Collider* Unpack(uint64_t u) {
  // Bodies are this engine's: the handle takes its serial.
  Ref<Collider> r;
  r.engine = Engine::current().serial();
  r.index = static_cast<uint32_t>(u & 0xffffffffu);
  r.generation = static_cast<uint32_t>(u >> 32);
  return r.get();
}
physics::BodyId Id(uint32_t index, uint32_t gen) { return physics::BodyId{index, gen}; }
}  // namespace

ColliderShape Collider::Box(Vec3 size, Vec3 center) {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.size = size;
  s.center = center;
  return s;
}
ColliderShape Collider::Sphere(float radius, Vec3 center) {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.radius = radius;
  s.center = center;
  return s;
}
ColliderShape Collider::Heightfield(float half, int cells, std::vector<float> heights, Vec3 center) {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Heightfield;
  s.half = half;
  s.cells = cells;
  s.heights = std::move(heights);
  s.center = center;
  return s;
}

ColliderShape Collider::Capsule(float radius, float height, Vec3 center) {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.radius = radius;
  s.height = height;
  s.center = center;
  return s;
}

void Collider::OnEnable() { Engine::current().physics().Register(*this); }
// Disabling keeps the body, switched off, so enabling again is cheap; only OnDestroy removes it
// from the world.
void Collider::OnDisable() { Engine::current().physics().Unregister(*this); }
void Collider::OnDestroy() { Engine::current().physics().Drop(*this); }
void Collider::Describe(Fields& f) { f.Field("isTrigger", isTrigger); }

Vec3 Rigidbody::velocity() const {
  // A velocity set since the last step is reported at once, before the world has seen it.
  // Otherwise the value comes from the body of a collider on this same object, and is zero when
  // there is none.
  if (hasPendingVelocity_) return pendingVelocity_;
  if (auto* c = gameObject().GetComponent<Collider>(); c && c->bodyGen_)
    return Engine::current().physics().world().Velocity(Id(c->body_, c->bodyGen_));
  return {};
}
void Rigidbody::SetVelocity(Vec3 v) {
  // The last call before a step wins, unlike AddForce, which sums: two forces of 10 up act as one
  // of 20.
  pendingVelocity_ = v;
  hasPendingVelocity_ = true;
}
void Rigidbody::AddForce(Vec3 force) { pendingForce_ += force; }
void Rigidbody::Describe(Fields& f) {
  f.Field("mass", mass);
  f.Field("isKinematic", isKinematic);
  f.Field("blockedByStatic", blockedByStatic);
}

PhysicsBridge::PhysicsBridge() : impl_(std::make_unique<Impl>()) {}
PhysicsBridge::~PhysicsBridge() = default;
physics::World& PhysicsBridge::world() { return impl_->world; }
// Counts the registered list, so disabled and still pending colliders are included.
std::size_t PhysicsBridge::bodyCount() const { return impl_->colliders.size(); }

void PhysicsBridge::Register(Collider& c) {
  // The flag stays set through disabling, so enabling again does not list the collider twice and
  // Step does not handle it twice.
  if (!c.registered_) {
    c.registered_ = true;
    impl_->colliders.push_back(c.ref<Collider>());
  }
  // The body itself is made at the next physics step or ray cast, so shapes and a rigid
  // body set up right after adding the collider count.
  if (c.bodyGen_)
    impl_->world.SetEnabled(Id(c.body_, c.bodyGen_), true);
  else
    impl_->pending.push_back(c.ref<Collider>());
}

void PhysicsBridge::MakePendingBodies() {
  if (impl_->pending.empty()) return;
  // Takes the whole queue first, leaving an empty one for later registrations. Colliders destroyed
  // or disabled while waiting are skipped; enabling one again queues it anew.
  auto pending = std::move(impl_->pending);
  impl_->pending.clear();
  for (const auto& r : pending)
    if (Collider* c = r.get(); c && c->isActiveAndEnabled()) EnsureBody(*c);
}

void PhysicsBridge::Unregister(Collider& c) {
  if (c.bodyGen_) impl_->world.SetEnabled(Id(c.body_, c.bodyGen_), false);
}

void PhysicsBridge::EnsureBody(Collider& c) {
  // A collider enabled, disabled and enabled again before its body exists is queued twice; this
  // makes the second entry do nothing.
  if (c.bodyGen_ && impl_->world.Valid(Id(c.body_, c.bodyGen_))) return;
  Transform& t = c.transform();
  physics::BodyDesc d;
  Rigidbody* rb = c.gameObject().GetComponentInParent<Rigidbody>();
  if (rb) {
    d.type = rb->isKinematic ? physics::BodyType::Kinematic : physics::BodyType::Dynamic;
    d.mass = rb->mass;
    d.drag = rb->drag;
    d.useGravity = rb->useGravity;
    d.continuous = rb->continuous;
    d.stopAtStatic = rb->blockedByStatic;
  }
  d.trigger = c.isTrigger;
  d.position = t.position();
  d.rotation = t.rotation();
  d.scale = t.lossyScale();
  d.user = Pack(c.ref<Collider>());
  for (const ColliderShape& s : c.shapes) {
    physics::ShapeDesc sd;
    sd.center = s.center;
    switch (s.kind) {
      case ColliderShape::Kind::Box:
        sd.shape = physics::Shape::Box;
        // Shapes store the full size and the world takes half: a box 2 wide gets a half extent of
        // 1.
        sd.halfExtents = s.size * 0.5f;
        break;
      case ColliderShape::Kind::Sphere:
        sd.shape = physics::Shape::Sphere;
        sd.radius = s.radius;
        break;
      case ColliderShape::Kind::Capsule:
        sd.shape = physics::Shape::Capsule;
        sd.radius = s.radius;
        sd.height = s.height;
        break;
      case ColliderShape::Kind::Heightfield:
        sd.shape = physics::Shape::Heightfield;
        sd.half = s.half;
        sd.cells = s.cells;
        sd.heights = s.heights;
        break;
    }
    d.shapes.push_back(sd);
  }
  physics::BodyId id = impl_->world.Create(d);
  // A refused collider keeps bodyGen_ at 0, so Step and Teleport pass over it.
  if (!id) {
    Debug("Collider on '" + c.gameObject().path() + "' refused: " + impl_->world.LastError());
    return;
  }
  c.body_ = id.index;
  c.bodyGen_ = id.generation;
  // The body was created at this pose, so the next Step need not push it again unless the
  // transform changes.
  c.pushedVersion_ = t.version();
  c.pushedDrag_ = d.drag;
}

void PhysicsBridge::Drop(Collider& c) {
  if (c.bodyGen_) impl_->world.Destroy(Id(c.body_, c.bodyGen_));
  // Generation 0 marks the body as gone, so later calls leave the old id alone.
  c.body_ = c.bodyGen_ = 0;
}

void PhysicsBridge::Teleport(GameObject& root) {
  physics::World& w = impl_->world;
  for (const auto& r : impl_->colliders) {
    Collider* c = r.get();
    if (!c || !c->bodyGen_) continue;
    bool inTree = false;
    // Walks up from the collider's object, so a collider on `root` itself counts too.
    for (const GameObject* o = &c->gameObject(); o && !inTree; o = o->parent()) inTree = o == &root;
    if (!inTree) continue;
    physics::BodyId id = Id(c->body_, c->bodyGen_);
    Transform& t = c->transform();
    // Taken out and put back, the body starts its next sweep at the new pose.
    const bool on = w.Enabled(id);
    if (on) w.SetEnabled(id, false);
    w.SetPose(id, t.position(), t.rotation());
    if (on) w.SetEnabled(id, true);
    // Without this the next Step would see a changed version and push the pose again as ordinary
    // motion.
    c->pushedVersion_ = t.version();
  }
}

void PhysicsBridge::Step(float dt) {
  auto& list = impl_->colliders;
  // Drop colliders that are gone; their bodies with them.
  list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Collider>& r) { return !r; }), list.end());
  physics::World& w = impl_->world;
  // Comes before the loops so that new bodies take part in this very step.
  MakePendingBodies();

  // Transform-driven motion into the world, pending velocities and forces. The world's step runs no
  // game code, so the Rigidbodies found here still hold when its poses come back.
  auto& own = impl_->own;
  // Runs parallel to `list`; a null entry means nothing is written back for that collider.
  own.assign(list.size(), nullptr);
  for (std::size_t i = 0; i < list.size(); ++i) {
    Collider* c = list[i].get();
    if (!c || !c->bodyGen_ || !c->isActiveAndEnabled()) continue;
    physics::BodyId id = Id(c->body_, c->bodyGen_);
    Transform& t = c->transform();
    if (t.version() != c->pushedVersion_) {
      w.SetPose(id, t.position(), t.rotation());
      c->pushedVersion_ = t.version();
    }
    GameObject& o = c->gameObject();
    own[i] = o.GetComponent<Rigidbody>();
    Rigidbody* rb = own[i];
    // A collider without its own Rigidbody takes drag, velocity and force from the nearest
    // ancestor that has one. `own` stays null for it, so its pose is never written back.
    for (const GameObject* p = o.parent(); !rb && p; p = p->parent()) rb = p->GetComponent<Rigidbody>();
    if (rb) {
      // Drag may change while the body lives (a parachute opening).
      if (rb->drag != c->pushedDrag_) {
        w.SetDrag(id, rb->drag);
        c->pushedDrag_ = rb->drag;
      }
      if (rb->hasPendingVelocity_) {
        w.SetVelocity(id, rb->pendingVelocity_);
        rb->hasPendingVelocity_ = false;
      }
      // The force is cleared once handed over, so it acts for one step only. While no enabled body
      // is there to take it, it stays pending.
      if (rb->pendingForce_.sqrMagnitude() > 0) {
        w.AddForce(id, rb->pendingForce_);
        rb->pendingForce_ = {};
      }
    }
  }

  w.Step(dt);

  // Simulated bodies move their objects; so do blocked kinematic ones, where a static collider stopped
  // them. Blocking only ever moves them, never turns them, and the rotation read back would not be the
  // exact one pushed, so only their position goes back.
  for (std::size_t i = 0; i < list.size(); ++i) {
    Collider* c = list[i].get();
    if (!c || !c->bodyGen_ || !c->isActiveAndEnabled()) continue;
    Rigidbody* rb = own[i];
    if (!rb || (rb->isKinematic && !rb->blockedByStatic)) continue;
    physics::BodyId id = Id(c->body_, c->bodyGen_);
    Transform& t = c->transform();
    if (rb->isKinematic) {
      const Vec3 p = w.Position(id);
      if (p == t.position()) continue;
      t.SetPosition(p);
    } else {
      t.SetPosition(w.Position(id));
      t.SetRotation(w.Rotation(id));
    }
    // Records the version after our own write; otherwise the next Step would take the simulated
    // pose for a move by game code and push it back.
    c->pushedVersion_ = t.version();
  }

  // Contacts and triggers, to the components of both objects.
  for (const auto& ev : w.Events()) {
    Collider* a = Unpack(w.User(ev.a));
    Collider* b = Unpack(w.User(ev.b));
    if (!a || !b) continue;  // one side is gone: nothing left to tell
    // Held as Refs because callbacks in the first delivery may destroy either object before the
    // second.
    Ref<GameObject> ao = a->gameObject().ref(), bo = b->gameObject().ref();
    auto deliver = [&](Ref<GameObject> self, Ref<GameObject> other, bool flip) {
      GameObject* s = self.get();
      GameObject* o = other.get();
      if (!s || !o) return;
      Collision col;
      col.gameObject = other;
      // Only ContactEnter carries points. `a` gets the normal as reported and `b` its opposite:
      // (0, 1, 0) becomes (0, -1, 0).
      if (ev.kind == physics::World::Event::ContactEnter)
        for (const auto& p : ev.points) col.contacts.push_back({p.point, flip ? -p.normal : p.normal});
      // Copy: a callback may add components.
      std::vector<Component*> comps;
      for (const auto& cp : s->components()) comps.push_back(cp.get());
      for (Component* comp : comps) {
        // Checked just before each call, since an earlier callback may have disabled this
        // component.
        if (!comp->isActiveAndEnabled()) continue;
        switch (ev.kind) {
          case physics::World::Event::ContactEnter:
            comp->OnCollisionEnter(col);
            break;
          case physics::World::Event::ContactExit:
            comp->OnCollisionExit(col);
            break;
          case physics::World::Event::TriggerEnter:
            comp->OnTriggerEnter(*o);
            break;
          case physics::World::Event::TriggerStay:
            comp->OnTriggerStay(*o);
            break;
          case physics::World::Event::TriggerExit:
            comp->OnTriggerExit(*o);
            break;
        }
        // The callback may have destroyed the other object, and `o` must not be used after that.
        if (!other.get()) return;
      }
    };
    deliver(ao, bo, false);
    deliver(bo, ao, true);
  }
}

std::optional<RaycastHit> PhysicsBridge::Raycast(Vec3 origin, Vec3 direction, float maxDistance) {
  // Lets a ray hit colliders enabled since the last step. Transforms moved since then are not
  // pushed here, so existing bodies are tested where the world last had them.
  MakePendingBodies();
  auto hit = impl_->world.Raycast(origin, direction, maxDistance, false);
  if (!hit) return std::nullopt;
  Collider* c = Unpack(impl_->world.User(hit->body));
  if (!c) return std::nullopt;
  RaycastHit h;
  h.point = hit->point;
  h.normal = hit->normal;
  h.distance = hit->distance;
  h.gameObject = c->gameObject().ref();
  return h;
}

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance) {
  return Engine::current().physics().Raycast(origin, direction, maxDistance);
}
bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) {
  auto h = Raycast(origin, direction, maxDistance);
  // On a miss `hit` keeps whatever the caller had in it.
  if (h) hit = *h;
  return h.has_value();
}

}  // namespace hx
