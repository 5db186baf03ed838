/*
 * Runs the player's frame and keeps the hit points. Update takes one command and passes it to the
 * look, the motor and the weapons in that order, then refreshes the aim and handles use. Awake
 * fills the references the other methods read. At 0 hit points ApplyDamage sets Dead, which blocks
 * later commands, use, healing and damage, and starts the fade.
 */
#include "platform/kits/shooter/player.hpp"

#include "platform/engine/physics_bridge.hpp"
#include "platform/kits/shooter/character.hpp"
#include "platform/kits/shooter/fade.hpp"
#include "platform/kits/shooter/input.hpp"
#include "platform/kits/shooter/weapons.hpp"

namespace hx::kits {

namespace {
GameObject* UsableObject(GameObject& o) {
  for (GameObject* p = &o; p; p = p->parent())
    for (const auto& c : p->components())
      if (c->handleGeneration() != 0 && c->isActiveAndEnabled() && hx::ComponentCast<Usable>(c.get())) return p;
  return nullptr;
}

// The pointer is captured again a frame after the game runs; what it moved before is not a look.
constexpr int kLookHeldOverFrames = 2;

GameObject* Root(GameObject& o) {
  GameObject* r = &o;
  while (r->parent()) r = r->parent();
  return r;
}
}  // namespace

// Finds the nearest holder going up the parents, then returns its first enabled Usable; a disabled
// one is passed over, so an ancestor's may be found instead.
Usable* FindUsable(GameObject& o) {
  GameObject* holder = UsableObject(o);
  if (!holder) return nullptr;
  for (const auto& c : holder->components())
    if (c->handleGeneration() != 0 && c->isActiveAndEnabled())
      if (auto* u = hx::ComponentCast<Usable>(c.get())) return u;
  return nullptr;
}

CharacterMotor* FPSPlayer::Motor() const { return motor_.get(); }
FirstPersonLook* FPSPlayer::Look() const { return look_.get(); }
PlayerWeapons* FPSPlayer::Weapons() const { return weapons_.get(); }
ShooterInput* FPSPlayer::Input() const { return input_.get(); }

void FPSPlayer::Awake() {
  GameObject& o = gameObject();
  input_ = o.GetComponent<ShooterInput>() ? o.GetComponent<ShooterInput>() : o.AddComponent<ShooterInput>();
  look_ = o.GetComponent<FirstPersonLook>() ? o.GetComponent<FirstPersonLook>() : o.AddComponent<FirstPersonLook>();
  motor_ = o.GetComponent<CharacterMotor>() ? o.GetComponent<CharacterMotor>() : o.AddComponent<CharacterMotor>();
  // Not added when absent, unlike the three above: a player may have no weapons, so users of
  // weapons_ check for null.
  weapons_ = o.GetComponentInChildren<PlayerWeapons>(true);
}

void FPSPlayer::OnEnable() { CombatRoster::Add(*this, *this); }
void FPSPlayer::OnDisable() { CombatRoster::Remove(*this); }

void FPSPlayer::Start() {
  // 150 hit points raise a maximum of 100 to 150; fewer than the maximum is kept, so a player can
  // start wounded.
  if (MaxHitPoints < HitPoints) MaxHitPoints = HitPoints;
}

void FPSPlayer::Update() {
  CharacterMotor* motor = motor_.get();
  ShooterInput* in = input_.get();
  // A frozen game (a pause or an end panel is up) takes no commands: the click on its buttons
  // would fire, and the free pointer would turn the view.
  if (Dead || !Controllable || !in || Time::timeScale() == 0) {
    // Without this the motor would keep the last move it was given.
    if (motor) motor->Stop();
    // The aim is still followed while alive, so onAimedUsableChanged keeps reporting during a
    // pause or a ride.
    if (!Dead) UpdateAim();
    fireHeldOver_ = true;
    lookHeldOver_ = kLookHeldOverFrames;
    return;
  }
  ShooterCommand c = in->Current();
  // Held fire is dropped until one frame comes without it; the next press shoots.
  if (fireHeldOver_) {
    if (c.fire)
      c.fire = false;
    else
      fireHeldOver_ = false;
  }
  if (lookHeldOver_ > 0) {
    --lookHeldOver_;
    c.look = {};
  }
  FirstPersonLook* look = look_.get();
  // The look turns first, so the heading and the shot below use this frame's direction.
  if (look) look->Turn(c.look);
  if (motor) {
    // Yaw alone steers the move, so looking up or down does not tilt it; the command's y becomes
    // forward z.
    const Quat heading = Quat::Euler(0, look ? look->Yaw : transform().eulerAngles().y, 0);
    motor->SetMove(heading * Vec3{c.move.x, 0, c.move.y}, c.run);
    if (c.jump) motor->Jump();
  }
  if (PlayerWeapons* w = weapons_.get(); w && look) {
    w->Fire(c.fire, look->EyePosition(), look->Forward(), Root(gameObject()));
    if (c.reload) w->Reload();
    if (c.nextWeapon) w->NextWeapon();
  }
  UpdateAim();
  if (c.use) Use();
}

void FPSPlayer::UpdateAim() {
  GameObject* now = nullptr;
  if (FirstPersonLook* look = look_.get()) {
    // The object hit decides alone: if neither it nor a parent is usable, the result is none, even
    // with a usable object behind it.
    if (auto hit = Physics::Raycast(look->EyePosition(), look->Forward(), UseReach); hit && hit->other())
      now = UsableObject(*hit->other());
  }
  if (now == aimed_.get()) return;
  // Stored before the hook, so a handler that asks AimedUsable gets the new object.
  aimed_ = now;
  onAimedUsableChanged(*this, now);
}

bool FPSPlayer::Use() {
  if (Dead) return false;
  // Use can also be called from outside Update, so the aim is taken afresh.
  UpdateAim();
  GameObject* o = aimed_.get();
  Usable* u = o ? FindUsable(*o) : nullptr;
  if (!u) return false;
  u->Use(*this);
  return true;
}

void FPSPlayer::ApplyDamage(int damage, GameObject* killer) {
  if (Dead || damage <= 0) return;
  // 30 hit points less 50 damage stop at 0, while onDamaged still receives the full 50.
  HitPoints = std::max(0, HitPoints - damage);
  // Damage the player does to himself leaves the last attacker's mark alone.
  if (killer && killer != &gameObject()) {
    LastDamageFrom = killer->transform().position();
    LastDamageTime = Time::time();
  }
  // Runs before the death test and with Dead still false, so a handler that heals here can avert
  // the death.
  onDamaged(*this, damage, killer);
  if (HitPoints > 0) {
    PlayOneShotOn(gameObject(), HurtSound, false);
    return;
  }
  // Set before onDeath, so damage dealt by its handlers is ignored and the death runs once.
  Dead = true;
  PlayOneShotOn(gameObject(), DieSound, false);
  if (CharacterMotor* m = motor_.get()) m->Stop();
  onDeath(*this, killer);
  if (!Fade && !fadeSearched_) {
    fadeSearched_ = true;
    if (DeathFade* f = Engine::current().FindObjectOfType<DeathFade>()) Fade = f;
  }
  if (DeathFade* f = Fade.get()) f->StartFade();
}

bool FPSPlayer::Heal(int amount) {
  if (Dead || amount <= 0 || FullHealth()) return false;
  HitPoints = std::min(MaxHitPoints, HitPoints + amount);
  return true;
}

Vec3 FPSPlayer::AimPoint() const {
  // At the fallback height of 1.8 the point lies 1.26 above the object's position.
  const float h = motor_ ? motor_->Height : 1.8f;
  return transform().position() + Vec3{0, h * 0.7f, 0};
}

Vec3 FPSPlayer::EyePoint() const {
  if (FirstPersonLook* look = look_.get()) return look->EyePosition();
  return transform().position() + Vec3{0, 1.6f, 0};
}

void FPSPlayer::Operations(Ops& ops) { ops.Add("Use", &FPSPlayer::UseOp); }

void FPSPlayer::Describe(Fields& f) {
  f.Field("HitPoints", HitPoints);
  f.Field("MaxHitPoints", MaxHitPoints);
  f.Field("Dead", Dead);
  f.Field("UseReach", UseReach);
  f.Field("Controllable", Controllable);
  f.Field("Fade", Fade);
  f.Field("AimedUsable", aimed_);
  f.Field("HurtSound", HurtSound);
  f.Field("DieSound", DieSound);
}

}  // namespace hx::kits
