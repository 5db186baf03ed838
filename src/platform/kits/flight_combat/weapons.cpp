/*
 * Fires, steers and lands shots. A launcher's Shoot checks reload, ammunition and interval, copies
 * the projectile template at the muzzle, and gives the copy its shooter's root object and, for a
 * seeker, the target FindLock picked. The projectile then moves itself in physics steps until the
 * first contact that counts sets Hit and passes the damage to DeliverImpact. The controller only
 * chooses which launcher's Shoot runs. The root object stands for the shooter in both classes, so
 * a shot neither locks onto nor strikes its own aircraft.
 */
#include "platform/kits/flight_combat/weapons.hpp"

#include <algorithm>

#include "platform/audio/audio.hpp"
#include "platform/kits/damageable.hpp"

namespace hx::kits {

std::function<bool()> WeaponLauncher::maySound;

namespace {
GameObject* Root(GameObject* o) {
  while (o && o->parent()) o = o->parent();
  return o;
}
}  // namespace

void WeaponLauncher::Start() {
  if (AmmoMax < Ammo) AmmoMax = Ammo;
  nextFire_ = Time::time();
}

void WeaponLauncher::Update() {
  if (!Reloading) return;
  double elapsed = Time::time() - reloadStart_;
  // Halfway through a 3 s reload this gives 0.5; a ReloadTime of 0 skips the division and counts
  // as full at once.
  ReloadingProcess = ReloadTime > 0 ? Clamp01(static_cast<float>(elapsed / ReloadTime)) : 1.0f;
  if (Time::Passed(reloadStart_, ReloadTime)) {
    ReloadingProcess = 1;
    Reloading = false;
    Ammo = AmmoMax;
  }
}

GameObject* WeaponLauncher::FindLock() const {
  const Transform& muzzle = MissileOuter ? MissileOuter->transform() : transform();
  Vec3 from = muzzle.position(), nose = muzzle.forward();
  GameObject* self = Root(&gameObject());
  // The cone is tested by cosine, where larger means closer to the nose: a LockAngle of 30 gives a
  // limit of about 0.866.
  float limit = std::cos(LockAngle * kDeg2Rad);
  GameObject* best = nullptr;
  // Below any possible cosine, so the first candidate inside the cone is accepted.
  float bestDot = -2;
  auto consider = [&](GameObject& o) {
    if (Root(&o) == self) return;
    Vec3 d = o.transform().position() - from;
    float dist = d.magnitude();
    // An object right at the muzzle has no usable direction, and dividing by its distance could
    // blow up.
    if (dist < 1e-3f || dist > LockRange) return;
    float dot = Dot(d / dist, nose);
    if (dot >= limit && dot > bestDot) {
      bestDot = dot;
      best = &o;
    }
  };
  Engine& e = Engine::current();
  if (LockTags.empty()) {
    e.ForEachObject(
        [&](GameObject& o) {
          // An object whose parent also yields a damageable is passed over, so it is not offered
          // as a target beside that parent.
          if (o.activeInHierarchy() && FindDamageable(o) && (!o.parent() || !FindDamageable(*o.parent()))) consider(o);
        },
        false);
  } else {
    for (const std::string& tag : LockTags)
      for (GameObject* o : e.FindGameObjectsWithTag(tag)) consider(*o);
  }
  return best;
}

GameObject* WeaponLauncher::Shoot() {
  if (Reloading) return nullptr;
  if (!InfinityAmmo && Ammo <= 0) {
    // The reload begins on the attempt that finds the launcher empty, not on the shot that used
    // the last round.
    Reloading = true;
    ReloadingProcess = 0;
    reloadStart_ = Time::time();
    return nullptr;
  }
  double now = Time::time();
  // nextFire_ already holds the end of the wait, so no further delay is passed.
  if (!Time::Passed(nextFire_, 0)) return nullptr;
  if (Missile.empty() || !Engine::current().HasPrefab(Missile)) {
    Debug("WeaponLauncher on '" + gameObject().path() + "' has no projectile template '" + Missile + "'");
    return nullptr;
  }
  // Set only after the template check, so a refused shot costs no interval. It counts from now,
  // not from the previous due time, so a pause does not earn a burst.
  nextFire_ = now + FireRate;
  const Transform& muzzle = MissileOuter ? MissileOuter->transform() : transform();
  GameObject* shot = Engine::current().Instantiate(Missile, muzzle.position(), muzzle.rotation());
  if (!shot) return nullptr;
  if (auto* p = shot->GetComponent<Projectile>()) {
    p->Owner = Root(&gameObject());
    if (p->Seeker) p->Target = FindLock();
  }
  if (!InfinityAmmo) --Ammo;
  if (!SoundGun.empty() && (!maySound || maySound())) {
    SoundDesc d;
    d.priority = SoundPriority;
    PlayClipAtPoint(SoundGun, muzzle.position(), d);
  }
  return shot;
}

void WeaponLauncher::Operations(Ops& ops) { ops.Add("Shoot", &WeaponLauncher::ShootOp); }

void WeaponLauncher::Describe(Fields& f) {
  f.Field("Missile", Missile);
  f.Field("MissileOuter", MissileOuter);
  f.Field("FireRate", FireRate);
  f.Field("Ammo", Ammo);
  f.Field("AmmoMax", AmmoMax);
  f.Field("ReloadTime", ReloadTime);
  f.Field("ReloadingProcess", ReloadingProcess);
  f.Field("InfinityAmmo", InfinityAmmo);
  f.Field("Reloading", Reloading);
  f.Field("Icon", Icon);
  f.Field("SoundGun", SoundGun);
  f.List("LockTags", LockTags);
  f.Field("LockAngle", LockAngle);
  f.Field("LockRange", LockRange);
}

// ---------------------------------------------------------------------------------------

void Projectile::Start() {
  if (LifeTime > 0) Destroy(&gameObject(), LifeTime);
}

void Projectile::FixedUpdate() {
  if (Hit || !(Speed > 0)) return;
  Transform& t = transform();
  float dt = Time::deltaTime();
  if (Seeker) {
    if (GameObject* target = Target.get(); target && target->activeInHierarchy()) {
      Vec3 to = (target->transform().position() - t.position()).normalized();
      // With the default 0.5 the lock holds while the target is less than 60 degrees off the nose.
      if (Dot(to, t.forward()) > TargetLockDirection) {
        // The turn per step is capped: at 90 degrees per second, a 0.02 s step turns at most 1.8
        // degrees.
        t.SetRotation(Quat::RotateTowards(t.rotation(), Quat::LookRotation(to), TurnSpeed * dt));
      } else {
        Target.reset();  // overshot: fly on straight
      }
    }
  }
  t.SetPosition(t.position() + t.forward() * (Speed * dt));
}

void Projectile::OnCollisionEnter(const Collision& c) {
  GameObject* other = c.other();
  // Hit keeps the damage single: later contacts end here, also when DestroyOnHit is off and the
  // object stays.
  if (Hit || !other) return;
  // Ignored tags and the shooter's own tree return before Hit is set, so the shot can still strike
  // something else.
  if (!IgnoreTag.empty() && other->CompareTag(IgnoreTag)) return;
  GameObject* owner = Owner.get();
  if (owner && Root(other) == owner) return;
  Hit = true;
  // A contact reported without points falls back to the projectile's own position.
  Vec3 point = c.contacts.empty() ? transform().position() : c.contacts.front().point;
  Engine& e = Engine::current();
  if (!ImpactEffect.empty() && e.HasPrefab(ImpactEffect)) {
    if (GameObject* fx = e.Instantiate(ImpactEffect, point, transform().rotation()); fx && ImpactEffectLife > 0)
      e.Destroy(fx, ImpactEffectLife);
  }
  DeliverImpact(other, point, Damage, DamageRadius, owner);
  if (DestroyOnHit) Destroy(&gameObject());
}

void Projectile::Describe(Fields& f) {
  f.Field("Speed", Speed);
  f.Field("LifeTime", LifeTime);
  f.Field("Damage", Damage);
  f.Field("DamageRadius", DamageRadius);
  f.Field("Seeker", Seeker);
  f.Field("TargetLockDirection", TargetLockDirection);
  f.Field("TurnSpeed", TurnSpeed);
  f.Field("DestroyOnHit", DestroyOnHit);
  f.Field("IgnoreTag", IgnoreTag);
  f.Field("ImpactEffect", ImpactEffect);
  f.Field("Target", Target);
  f.Field("Owner", Owner);
  f.Field("Hit", Hit);
}

// ---------------------------------------------------------------------------------------

void WeaponController::Awake() {
  // A list that was filled beforehand is kept as it is, with its order.
  if (!WeaponLists.empty()) return;
  for (WeaponLauncher* w : gameObject().GetComponentsInChildren<WeaponLauncher>(true)) WeaponLists.emplace_back(w);
}

WeaponLauncher* WeaponController::Current() const {
  // An index out of range gives null, and LaunchWeapon then does nothing.
  if (CurrentWeapon < 0 || CurrentWeapon >= static_cast<int>(WeaponLists.size())) return nullptr;
  return WeaponLists[static_cast<std::size_t>(CurrentWeapon)].get();
}

void WeaponController::LaunchWeapon() {
  if (WeaponLauncher* w = Current()) w->Shoot();
}

void WeaponController::LaunchWeapon(int index) {
  if (index < 0 || index >= static_cast<int>(WeaponLists.size())) return;
  // The chosen launcher stays current for later calls without an index.
  CurrentWeapon = index;
  LaunchWeapon();
}

void WeaponController::SwitchWeapon() {
  if (WeaponLists.empty()) return;
  // Wraps at the end: with three launchers, 2 goes to (2 + 1) % 3 = 0.
  CurrentWeapon = (CurrentWeapon + 1) % static_cast<int>(WeaponLists.size());
}

void WeaponController::Operations(Ops& ops) {
  // The cast picks the overload without an index.
  ops.Add("LaunchWeapon", static_cast<void (WeaponController::*)()>(&WeaponController::LaunchWeapon));
  ops.Add("SwitchWeapon", &WeaponController::SwitchWeapon);
}

void WeaponController::Describe(Fields& f) {
  f.List("WeaponLists", WeaponLists);
  f.Field("CurrentWeapon", CurrentWeapon);
}

}  // namespace hx::kits
