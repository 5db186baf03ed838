/*
 * Flies aircraft from a small set of controls that stay in force until they are set again. AIPilot
 * steers through the public FlightSystem calls, and FlightSystem eases its attitude towards them
 * and moves the object in its own physics step. HitReaction moves nothing: it records a time limit
 * and a side, which the pilot polls while choosing its turn.
 */
#include "platform/kits/flight_combat/aircraft.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/random.hpp"
#include "platform/kits/flight_combat/weapons.hpp"

namespace hx::kits {

void FlightSystem::AxisControl(Vec2 axis) {
  axis_ = {Clamp(axis.x, -1, 1), Clamp(axis.y, -1, 1)};
  // Roll alone also ends the hold on the aimed pitch.
  if (axis_.x != 0 || axis_.y != 0) aimed_ = false;
}
void FlightSystem::TurnControl(float turn) { turn_ = Clamp(turn, -1, 1); }
void FlightSystem::SpeedUp(bool on) { boost_ = on; }

void FlightSystem::AimAt(Vec3 world) {
  Vec3 d = world - transform().position();
  float flat = std::sqrt(d.x * d.x + d.z * d.z);
  // A point at the aircraft's own position gives no direction, so the attitude stays as it is.
  if (flat < 1e-4f && std::fabs(d.y) < 1e-4f) return;
  // Heading 0 looks along +z and 90 along +x: an offset of (10, 0, 10) gives 45.
  heading_ = Repeat360(std::atan2(d.x, d.z) * kRad2Deg);
  pitch_ = -std::atan2(d.y, flat) * kRad2Deg;  // a positive pitch tips the nose down
  bank_ = 0;
  aimed_ = true;
  transform().SetRotation(Quat::Euler(pitch_, heading_, bank_));
}

void FlightSystem::Start() {
  Vec3 e = transform().eulerAngles();
  // Only the heading is taken over from the placed rotation; pitch and bank come from the fields.
  heading_ = e.y;
  if (Speed < SpeedMin) Speed = SpeedMin;
}

void FlightSystem::FixedUpdate() {
  float dt = Time::deltaTime();
  float goal = boost_ ? SpeedMax : SpeedMin, step = Acceleration * dt;
  // The min and max stop the step at the goal. With the defaults, going from 20 to 60 takes about
  // 2.7 seconds.
  Speed = Speed < goal ? std::min(goal, Speed + step) : std::max(goal, Speed - step);
  // A roll banks the aircraft into a turn, like the turn control does.
  heading_ = Repeat360(heading_ + Clamp(turn_ + axis_.x, -1, 1) * TurnRate * dt);
  // Each step closes a share of the remaining gap: with Ease 2 and a 0.02 second step, 4 percent.
  if (!aimed_) pitch_ = Lerp(pitch_, axis_.y * PitchMax, Ease * dt);
  bank_ = Lerp(bank_, -Clamp(axis_.x + turn_, -1, 1) * BankMax, Ease * dt);
  Transform& t = transform();
  t.SetRotation(Quat::Euler(pitch_, heading_, bank_));
  // The rotation has to be set first, since forward() is read from it here.
  t.SetPosition(t.position() + t.forward() * (Speed * dt));
}

void FlightSystem::Describe(Fields& f) {
  f.Field("Speed", Speed);
  f.Field("SpeedMin", SpeedMin);
  f.Field("SpeedMax", SpeedMax);
  f.Field("Acceleration", Acceleration);
  f.Field("PitchMax", PitchMax);
  f.Field("BankMax", BankMax);
  f.Field("TurnRate", TurnRate);
  f.Field("heading", heading_);
}

// ---------------------------------------------------------------------------------------

void HitReaction::OnHit(GameObject*) {
  ++Hits;
  // A further hit restarts the evasion time instead of adding to it, and draws the side again.
  evadeUntil_ = Time::time() + EvadeTime;
  evadeTurn_ = Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
}

bool HitReaction::Evading() const { return Time::time() < evadeUntil_; }

void HitReaction::Describe(Fields& f) {
  f.Field("EvadeTime", EvadeTime);
  f.Field("Hits", Hits);
}

// ---------------------------------------------------------------------------------------

void AIPilot::FixedUpdate() {
  auto* flight = gameObject().GetComponent<FlightSystem>();
  if (!flight) return;
  GameObject* target = Target.get();
  if (!target && !TargetTag.empty() && Time::time() >= nextSearch_) {
    nextSearch_ = Time::time() + 1.0;  // tag lookups walk the scene: not every step
    target = FindWithTag(TargetTag);
    Target = target;
  }
  Firing = false;
  if (!target) {
    // FlightSystem keeps its last controls, so without this the aircraft would go on turning after
    // losing its target.
    flight->TurnControl(0);
    flight->AxisControl({0, 0});
    flight->SpeedUp(false);
    return;
  }
  Transform& t = transform();
  Vec3 aim = target->transform().position() + Vec3{0, HeightOffset, 0};
  Vec3 to = aim - t.position();
  float dist = to.magnitude();
  Vec3 dir = dist > 1e-3f ? to / dist : t.forward();

  // Heading error on the horizontal plane, signed: right positive.
  Vec3 nose = t.forward();
  float want = std::atan2(dir.x, dir.z) * kRad2Deg;
  float have = std::atan2(nose.x, nose.z) * kRad2Deg;
  // Takes the short way round: from 350 to 10 is +20, not -340.
  float error = DeltaAngle(have, want);
  auto* reaction = gameObject().GetComponent<HitReaction>();
  float turn;
  if (reaction && reaction->isActiveAndEnabled() && reaction->Evading()) {
    turn = reaction->EvadeTurn();
  } else if (dist < CircleDistance) {
    // A target at -90, directly left, gives turn 0. One dead ahead gives 2, clamped to a full
    // right turn, and one at -135 gives a full left turn.
    turn = Clamp((error + 90.0f) / 45.0f, -1, 1);  // keep the target off the left wing: an orbit
  } else {
    turn = Clamp(error / 45.0f, -1, 1);
  }
  flight->TurnControl(turn);
  // Level with the target, the default aim point is 15 above, so climb is -0.5 and the nose goes
  // up.
  float climb = Clamp(-to.y / 30.0f, -1, 1);  // nose down (positive pitch) when above the aim point
  flight->AxisControl({0, climb});
  flight->SpeedUp(dist > CircleDistance * 2);

  Vec3 toTarget = (target->transform().position() - t.position()).normalized();
  // Tests the target itself, not the raised aim point. A dot product of 0.9 allows about 26
  // degrees off the nose.
  if (Distance(target->transform().position(), t.position()) < FireDistance && Dot(toTarget, nose) > FireAim) {
    Firing = true;
    if (auto* weapons = gameObject().GetComponent<WeaponController>()) weapons->LaunchWeapon();
  }
}

void AIPilot::Describe(Fields& f) {
  f.Field("TargetTag", TargetTag);
  f.Field("Target", Target);
  f.Field("CircleDistance", CircleDistance);
  f.Field("FireDistance", FireDistance);
  f.Field("FireAim", FireAim);
  f.Field("Firing", Firing);
}

}  // namespace hx::kits
