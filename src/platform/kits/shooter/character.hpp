// Shooter kit: a character's body on the physics (walking, running, jumping, falling, steps and
// slopes, stopped by static colliders) and the first-person look.
#pragma once
#include "platform/engine/engine.hpp"
#include "platform/engine/physics_bridge.hpp"
#include "platform/kits/view_aim.hpp"

namespace hx::kits {

// Moves its object in physics steps as a capsule standing on its feet (the object's position).
// It adds a kinematic body blocked by static colliders, with a capsule that starts StepOffset above
// the feet, when the object has no solid collider: walls stop it, anything up to StepOffset high is
// stepped onto.
// Moved from outside (a teleport through the transform), it lands where it was put: the body follows
// without sweeping the way there, and the fall starts afresh.
class CharacterMotor : public Component {
  HX_COMPONENT(CharacterMotor)
 public:
  float Radius = 0.4f;
  float Height = 1.8f;
  float StepOffset = 0.4f;
  float SlopeLimit = 45;  // degrees; steeper ground is slid down, not walked up
  float WalkSpeed = 4;    // units per second
  float RunSpeed = 7;
  float JumpSpeed = 5.5f;  // upward speed at take-off
  float Gravity = 20;      // units per second per second
  float AirControl = 2;    // in the air, how fast the horizontal speed turns to the wanted one (per second)
  bool Grounded = false;
  Vec3 Velocity;  // of the last physics step

  // Wanted horizontal motion, in world space (its length 0..1 scales the speed); kept until changed.
  void SetMove(Vec3 worldDirection, bool run);
  void Stop() { SetMove({}, false); }
  // Takes off at the next physics step while grounded.
  void Jump();
  // Puts the feet at a world point now; the body follows at the next physics step.
  void Teleport(Vec3 feet);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void Describe(Fields& f) override;

  // Whether its body stands in the way of others now (alive, enabled, its collider on).
  bool Solid() const;

 private:
  void FollowOutsideMove();
  // Moves `next` out of every other character's body and every blocker's box.
  Vec3 KeepClear(Vec3 next) const;
  Ref<Collider> body_;
  Vec3 wanted_{};
  bool run_ = false;
  bool jump_ = false;
  Vec3 expected_{};      // where the last step left the feet
  float lastMove_ = 0;   // length of the last step's move
  bool placed_ = false;  // expected_ holds a position
};

// A solid box characters cannot walk into, for a body that moves on its own or is moved by code
// (a parked or flying helicopter, a vehicle): static colliders stop characters already, these do not.
class BodyBlocker : public Component {
  HX_COMPONENT(BodyBlocker)
 public:
  Vec3 Center;         // in the object's space
  Vec3 Size{1, 1, 1};  // full size, in the object's space
  void OnEnable() override;
  void OnDisable() override;
  void Describe(Fields& f) override;
  // Where a character's feet at `feet` with this radius and height must stand to be clear of it
  // (the same point when it is clear already).
  Vec3 PushOut(Vec3 feet, float radius, float height) const;
};

// Yaw on the character's object, pitch on the view object (the camera, a child), clamped.
class FirstPersonLook : public Component, public Aimable {
  HX_COMPONENT(FirstPersonLook)
 public:
  Ref<GameObject> View;    // the camera object; the first child when none
  float Yaw = 0;           // degrees, right positive
  float Pitch = 0;         // degrees, positive looks down
  float PitchMin = -80;    // looking up
  float PitchMax = 80;     // looking down
  float EyeHeight = 1.6f;  // the view's height above the feet, when the view is made here

  // Turns by a look delta: x right, y up (degrees).
  void Turn(Vec2 delta);
  void SetAngles(float yaw, float pitch);
  void AimAt(Vec3 world) override;
  // The view's position and forward direction, where shots and the use ray start.
  Vec3 EyePosition() const;
  Vec3 Forward() const;

  void Awake() override;
  void Describe(Fields& f) override;

 private:
  void Apply();
};

}  // namespace hx::kits
