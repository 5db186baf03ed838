// Flight-combat kit: an aircraft's flight system, its computer pilot and its reaction to hits.
#pragma once
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/kits/damageable.hpp"
#include "platform/kits/view_aim.hpp"

namespace hx::kits {

// Flies the object by transform in physics steps: controls set pitch/roll (axis), yaw (turn) and
// boost (speed-up); a roll turns as a bank does. The aircraft moves along its nose at Speed.
class FlightSystem : public Component, public Aimable {
  HX_COMPONENT(FlightSystem)
 public:
  float Speed = 0;          // current forward speed
  float SpeedMin = 20;      // cruise
  float SpeedMax = 60;      // boosted
  float Acceleration = 15;  // units per second per second
  float PitchMax = 25;      // degrees of nose up/down at full axis
  float BankMax = 35;       // degrees of bank at full roll or turn
  float TurnRate = 45;      // degrees of heading per second at full turn
  float Ease = 2;           // attitude easing factor

  void AxisControl(Vec2 axis);   // x roll (right positive), y pitch (nose down positive)
  void TurnControl(float turn);  // right positive, -1..1
  void SpeedUp(bool on);
  // Points the nose at a world point now (heading and pitch; the bank levels out). The nose stays
  // there until the axis control moves again.
  void AimAt(Vec3 world) override;

  void Start() override;
  void FixedUpdate() override;
  void Describe(Fields& f) override;

 private:
  Vec2 axis_{};
  float turn_ = 0;
  bool boost_ = false;
  float heading_ = 0, pitch_ = 0, bank_ = 0;
  bool aimed_ = false;
};

// Reacts to hits delivered by the kit's projectiles: for EvadeTime seconds the computer pilot
// breaks away instead of pressing on.
class HitReaction : public Component, public HitListener {
  HX_COMPONENT(HitReaction)
 public:
  float EvadeTime = 1.5f;
  int Hits = 0;
  void OnHit(GameObject* by) override;
  bool Evading() const;
  float EvadeTurn() const { return evadeTurn_; }
  void Describe(Fields& f) override;

 private:
  double evadeUntil_ = -1;
  float evadeTurn_ = 1;
};

// Flies towards the target, circles it once close, and fires the aircraft's weapons while the
// target lies ahead and in range.
class AIPilot : public Component {
  HX_COMPONENT(AIPilot)
 public:
  std::string TargetTag;  // who to hunt (set by the game)
  Ref<GameObject> Target;
  float CircleDistance = 120;  // closer than this: circle instead of closing in
  float FireDistance = 300;
  float FireAim = 0.9f;     // dot(nose, to target) above which it fires
  float HeightOffset = 15;  // flies this far above the target
  bool Firing = false;

  void FixedUpdate() override;
  void Describe(Fields& f) override;

 private:
  double nextSearch_ = 0;
};

}  // namespace hx::kits
