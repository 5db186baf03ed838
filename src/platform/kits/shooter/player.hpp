// Shooter kit: the player's commando. It ties the frame's command to the body, the look and the weapons,
// holds the hit points, and runs the use action on the aimed usable object.
#pragma once
#include "platform/engine/engine.hpp"
#include "platform/kits/damageable.hpp"
#include "platform/kits/hooks.hpp"
#include "platform/kits/shooter/damage.hpp"

namespace hx::kits {

class FPSPlayer;
class CharacterMotor;
class FirstPersonLook;
class PlayerWeapons;
class ShooterInput;
class DeathFade;

// Something the player can use by looking at it within reach and pressing use. Its object needs a solid
// (not trigger) collider, since the aim is a ray cast.
class Usable {
 public:
  virtual ~Usable() = default;
  virtual void Use(FPSPlayer& player) = 0;
};

// Needs a CharacterMotor, a FirstPersonLook and a ShooterInput on its object (added when missing), and
// finds a PlayerWeapons on the object or its descendants.
class FPSPlayer : public Component, public Damageable, public Combatant {
  HX_COMPONENT(FPSPlayer)
 public:
  int HitPoints = 100;
  int MaxHitPoints = 100;  // raised to HitPoints on the first frame
  bool Dead = false;
  float UseReach = 3;        // units from the eyes
  bool Controllable = true;  // false: the command is ignored (riding a vehicle, a cut scene)
  Ref<DeathFade> Fade;       // started on death; the scene's first one when none (looked up once)
  AudioClip HurtSound, DieSound;
  // Where the last damage came from (the attacker's position then) and when, for the HUD's mark.
  Vec3 LastDamageFrom;
  double LastDamageTime = -1;

  // The aimed usable object changed (none: the aim left usable objects). The get-in prompt hangs here.
  Hook<FPSPlayer&, GameObject* /*usable, or none*/> onAimedUsableChanged;
  Hook<FPSPlayer&, int /*damage*/, GameObject* /*by*/> onDamaged;
  Hook<FPSPlayer&, GameObject* /*killer*/> onDeath;

  // Negative amounts and damage to the dead are ignored.
  void ApplyDamage(int damage, GameObject* killer) override;
  // Adds hit points up to the maximum; false (nothing changes) when already full or dead.
  bool Heal(int amount);
  bool FullHealth() const { return HitPoints >= MaxHitPoints; }
  // The usable object the aim rests on within reach, or none (as of this frame).
  GameObject* AimedUsable() const { return aimed_.get(); }
  // Uses the aimed usable object; false when there is none.
  bool Use();

  CharacterMotor* Motor() const;
  FirstPersonLook* Look() const;
  PlayerWeapons* Weapons() const;
  ShooterInput* Input() const;

  Side CombatSide() const override { return Side::Player; }
  bool Alive() const override { return !Dead; }
  Vec3 AimPoint() const override;
  Vec3 EyePoint() const override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void Operations(Ops& ops) override;
  void Describe(Fields& f) override;

 private:
  void UseOp() { Use(); }
  void UpdateAim();
  Ref<CharacterMotor> motor_;
  Ref<FirstPersonLook> look_;
  Ref<PlayerWeapons> weapons_;
  Ref<ShooterInput> input_;
  Ref<GameObject> aimed_;
  bool fadeSearched_ = false;
  // After a freeze: the click that ended it fires nothing until the trigger is let go, and the
  // pointer's travel to the panel's button turns no view for the first frames.
  bool fireHeldOver_ = false;
  int lookHeldOver_ = 0;
};

// The usable component on an object or its nearest ancestor that has one; none otherwise.
Usable* FindUsable(GameObject& o);

}  // namespace hx::kits
