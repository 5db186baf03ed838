#include "platform/kits/shooter/character.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/per_engine.hpp"

namespace hx::kits {

namespace {
// A move this much longer than the last step's own can only come from outside (a teleport); being
// stopped or pushed out by a wall moves the feet far less.
constexpr float kTeleportSlack = 0.5f;
constexpr float kSkin = 0.05f;

// The engine's bodies, like its objects.
std::vector<Ref<CharacterMotor>>& Motors() {
  static PerEngine<std::vector<Ref<CharacterMotor>>> all;
  return *all;
}
std::vector<Ref<BodyBlocker>>& Blockers() {
  static PerEngine<std::vector<Ref<BodyBlocker>>> all;
  return *all;
}
template <class T>
void Enlist(std::vector<Ref<T>>& v, T* who) {
  v.erase(std::remove_if(v.begin(), v.end(), [&](const Ref<T>& r) { return !r || r.get() == who; }), v.end());
  v.emplace_back(who);
}
template <class T>
void Dismiss(std::vector<Ref<T>>& v, T* who) {
  v.erase(std::remove_if(v.begin(), v.end(), [&](const Ref<T>& r) { return !r || r.get() == who; }), v.end());
}

float Signed180(float a) {
  a = std::fmod(a, 360.0f);
  if (a > 180) a -= 360;
  if (a < -180) a += 360;
  return a;
}
}  // namespace

// --- CharacterMotor ---------------------------------------------------------------------

void CharacterMotor::Awake() {
  GameObject& o = gameObject();
  Collider* c = nullptr;
  for (const auto& comp : o.components())  // a trigger on the object is not its body
    if (auto* k = hx::ComponentCast<Collider>(comp.get()); k && !k->isTrigger && k->handleGeneration() != 0) {
      c = k;
      break;
    }
  if (!c) {
    c = o.AddComponent<Collider>();
    const float body = std::max(Height - StepOffset, 0.1f);
    c->shapes = {Collider::Capsule(Radius, body, {0, StepOffset + body * 0.5f, 0})};
  }
  body_ = c;
  Rigidbody* rb = o.GetComponent<Rigidbody>();
  if (!rb) {
    rb = o.AddComponent<Rigidbody>();
  } else if (!rb->isKinematic || !rb->blockedByStatic) {
    // The motor moves it; a simulated body would fight it, an unblocked one walk through walls.
    Debug("CharacterMotor on '" + o.path() + "': its rigid body is made kinematic and blocked by static colliders");
  }
  rb->isKinematic = true;
  rb->useGravity = false;
  rb->blockedByStatic = true;
}

void CharacterMotor::OnEnable() {
  placed_ = false;
  Enlist(Motors(), this);
}

void CharacterMotor::OnDisable() { Dismiss(Motors(), this); }

bool CharacterMotor::Solid() const {
  const Collider* c = body_.get();
  return isActiveAndEnabled() && c && c->isActiveAndEnabled();
}

Vec3 CharacterMotor::KeepClear(Vec3 next) const {
  // Twice: clearing one body may step into another beside it.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Ref<CharacterMotor>& r : Motors()) {
      const CharacterMotor* o = r.get();
      if (!o || o == this || !o->Solid()) continue;
      const Vec3 there = o->transform().position();
      if (next.y >= there.y + o->Height || there.y >= next.y + Height) continue;  // one above the other
      const float dx = next.x - there.x, dz = next.z - there.z;
      const float room = Radius + o->Radius;
      const float d2 = dx * dx + dz * dz;
      if (d2 >= room * room) continue;
      const float d = std::sqrt(d2);
      // Straight on top of each other: out along its own facing, the same way every time.
      const Vec3 away = d > 1e-4f ? Vec3{dx / d, 0, dz / d} : transform().forward() * -1.0f;
      next.x = there.x + away.x * (room + 1e-3f);
      next.z = there.z + away.z * (room + 1e-3f);
    }
    for (const Ref<BodyBlocker>& r : Blockers())
      if (const BodyBlocker* b = r.get(); b && b->isActiveAndEnabled()) next = b->PushOut(next, Radius, Height);
  }
  return next;
}

void CharacterMotor::SetMove(Vec3 d, bool run) {
  d.y = 0;
  if (!std::isfinite(d.x) || !std::isfinite(d.z)) d = {};
  float len = d.magnitude();
  wanted_ = len > 1 ? d / len : d;
  run_ = run;
}

void CharacterMotor::Jump() { jump_ = true; }

void CharacterMotor::Teleport(Vec3 feet) {
  if (!std::isfinite(feet.x) || !std::isfinite(feet.y) || !std::isfinite(feet.z)) {
    Debug("CharacterMotor on '" + gameObject().path() + "': teleport to a point that is not a number refused");
    return;
  }
  transform().SetPosition(feet);
  FollowOutsideMove();
}

void CharacterMotor::FollowOutsideMove() {
  Velocity = {};
  Grounded = false;
  jump_ = false;
  expected_ = transform().position();
  lastMove_ = 0;
  placed_ = true;
  // The body jumps there too: the way there is not swept, so walls on it do not stop it.
  if (Collider* c = body_.get(); c && c->isActiveAndEnabled()) Engine::current().physics().Teleport(gameObject());
}

void CharacterMotor::FixedUpdate() {
  const float dt = Time::deltaTime();
  Vec3 pos = transform().position();
  if (!placed_) {
    expected_ = pos;
    placed_ = true;
  } else if (Distance(pos, expected_) > lastMove_ + kTeleportSlack) {
    FollowOutsideMove();
  } else if (Velocity.y > 0 && pos.y < expected_.y - 1e-3f) {
    Velocity.y = 0;  // a ceiling stopped the rise
  }

  const Vec3 want = wanted_ * (run_ ? RunSpeed : WalkSpeed);
  Vec3 vh{Velocity.x, 0, Velocity.z};
  if (Grounded)
    vh = want;
  else
    vh = vh + (want - vh) * Clamp01(AirControl * dt);

  if (jump_ && Grounded) {
    Velocity.y = JumpSpeed;
    Grounded = false;
  }
  jump_ = false;  // asked for in the air: dropped
  if (Grounded)
    Velocity.y = 0;
  else
    Velocity.y -= Gravity * dt;

  Vec3 next{pos.x + vh.x * dt, pos.y + Velocity.y * dt, pos.z + vh.z * dt};

  // The ground under the new spot, looked for from just above the highest step the feet may take.
  const float probe = StepOffset + Radius;
  const Vec3 origin{next.x, pos.y + probe, next.z};
  const float reach = origin.y - next.y + (Grounded ? StepOffset : 0.0f) + kSkin;
  const bool wasGrounded = Grounded;
  Grounded = false;
  if (auto hit = Physics::Raycast(origin, Vec3{0, -1, 0}, std::max(reach, kSkin))) {
    const float minUp = std::cos(SlopeLimit * kDeg2Rad);
    const float groundY = hit->point.y;
    if (hit->normal.y >= minUp - 1e-4f) {
      if (groundY > pos.y + StepOffset + 1e-3f) {
        next.x = pos.x;  // higher than a step: a wall for the feet
        next.z = pos.z;
        vh = {};
      } else if (Velocity.y <= 0) {
        next.y = groundY;
        Velocity.y = 0;
        Grounded = true;
      } else if (groundY > next.y) {
        next.y = groundY;  // rising through a step's top: carried up onto it
      }
    } else {
      // Too steep to stand on: no walking up it, and it slides the character down.
      if (groundY > pos.y + kSkin && wasGrounded) {
        next.x = pos.x;
        next.z = pos.z;
      }
      Vec3 downhill{hit->normal.x, 0, hit->normal.z};
      vh += downhill * (Gravity * dt);
      if (next.y < groundY) next.y = groundY;
    }
  }

  if (Solid()) next = KeepClear(next);
  Velocity = {vh.x, Velocity.y, vh.z};
  lastMove_ = Distance(next, pos);
  expected_ = next;
  if (!(next == pos)) transform().SetPosition(next);
}

void CharacterMotor::Describe(Fields& f) {
  f.Field("Radius", Radius);
  f.Field("Height", Height);
  f.Field("StepOffset", StepOffset);
  f.Field("SlopeLimit", SlopeLimit);
  f.Field("WalkSpeed", WalkSpeed);
  f.Field("RunSpeed", RunSpeed);
  f.Field("JumpSpeed", JumpSpeed);
  f.Field("Gravity", Gravity);
  f.Field("AirControl", AirControl);
  f.Field("Grounded", Grounded);
  f.Field("Velocity", Velocity);
}

// --- BodyBlocker -------------------------------------------------------------------------

void BodyBlocker::OnEnable() { Enlist(Blockers(), this); }
void BodyBlocker::OnDisable() { Dismiss(Blockers(), this); }

Vec3 BodyBlocker::PushOut(Vec3 feet, float radius, float height) const {
  const Transform& t = transform();
  const Vec3 local = t.InverseTransformPoint(feet) - Center;
  const Vec3 half = Size * 0.5f;
  if (local.y + height < -half.y || local.y > half.y) return feet;  // under it or over it
  const float ox = half.x + radius - std::fabs(local.x), oz = half.z + radius - std::fabs(local.z);
  if (ox <= 0 || oz <= 0) return feet;
  Vec3 out = local;
  // Out the nearer side.
  if (ox < oz)
    out.x = (local.x < 0 ? -1.0f : 1.0f) * (half.x + radius + 1e-3f);
  else
    out.z = (local.z < 0 ? -1.0f : 1.0f) * (half.z + radius + 1e-3f);
  Vec3 world = t.TransformPoint(out + Center);
  world.y = feet.y;
  return world;
}

void BodyBlocker::Describe(Fields& f) {
  f.Field("Center", Center);
  f.Field("Size", Size);
}

// --- FirstPersonLook -------------------------------------------------------------------

void FirstPersonLook::Awake() {
  if (!View && transform().childCount() > 0) View = &transform().GetChild(0)->gameObject();
  Yaw = Signed180(transform().eulerAngles().y);
  if (GameObject* v = View.get()) Pitch = Signed180(v->transform().localEulerAngles().x);
  Apply();
}

void FirstPersonLook::Turn(Vec2 delta) {
  if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) return;
  SetAngles(Yaw + delta.x, Pitch - delta.y);
}

void FirstPersonLook::SetAngles(float yaw, float pitch) {
  if (!std::isfinite(yaw) || !std::isfinite(pitch)) return;
  Yaw = Signed180(yaw);
  Pitch = Clamp(pitch, PitchMin, PitchMax);
  Apply();
}

void FirstPersonLook::AimAt(Vec3 world) {
  // Twice: turning moves an off-centre view, which changes the angles a little.
  for (int i = 0; i < 2; ++i) {
    Vec3 d = world - EyePosition();
    float flat = std::sqrt(d.x * d.x + d.z * d.z);
    if (flat < 1e-5f && std::fabs(d.y) < 1e-5f) return;
    float yaw = flat < 1e-5f ? Yaw : std::atan2(d.x, d.z) * kRad2Deg;
    SetAngles(yaw, -std::atan2(d.y, flat) * kRad2Deg);
  }
}

Vec3 FirstPersonLook::EyePosition() const {
  if (GameObject* v = View.get()) return v->transform().position();
  return transform().position() + Vec3{0, EyeHeight, 0};
}

Vec3 FirstPersonLook::Forward() const { return Quat::Euler(Pitch, Yaw, 0) * Vec3::forward(); }

void FirstPersonLook::Apply() {
  transform().SetRotation(Quat::Euler(0, Yaw, 0));
  if (GameObject* v = View.get(); v && v != &gameObject()) v->transform().SetLocalRotation(Quat::Euler(Pitch, 0, 0));
}

void FirstPersonLook::Describe(Fields& f) {
  f.Field("View", View);
  f.Field("Yaw", Yaw);
  f.Field("Pitch", Pitch);
  f.Field("PitchMin", PitchMin);
  f.Field("PitchMax", PitchMax);
}

}  // namespace hx::kits
