// Flight-combat kit: weapon launchers, the projectiles they fire, and the weapon controller
// that picks among an aircraft's launchers.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio.hpp"
#include "platform/engine/engine.hpp"

namespace hx::kits {

// Fires copies of a registered projectile template from its muzzle, no faster than FireRate,
// while it has ammunition; an empty launcher reloads instead of firing.
class WeaponLauncher : public Component {
  HX_COMPONENT(WeaponLauncher)
 public:
  std::string Missile;           // the projectile template (a registered prefab name)
  Ref<GameObject> MissileOuter;  // the muzzle; the launcher's own object when none
  float FireRate = 0.5f;         // seconds between two shots
  int Ammo = 10;
  int AmmoMax = 0;             // what a reload restores; raised to Ammo on the first frame
  float ReloadTime = 3;        // seconds
  float ReloadingProcess = 1;  // 0..1 while reloading, 1 when ready
  bool InfinityAmmo = false;
  bool Reloading = false;
  Sprite Icon;
  AudioClip SoundGun;
  int SoundPriority = kPriorityNormal;  // the player's own weapons are never crowded out
  // Homing projectiles lock at launch onto the nearest-to-the-nose object within this cone and range
  // that carries one of these tags (any damageable object other than the shooter when empty).
  std::vector<std::string> LockTags;
  float LockAngle = 30;  // half-angle of the cone, degrees
  float LockRange = 600;

  // Set once by the game: whether shot sounds may play now (a sound setting, say). Empty: always.
  static std::function<bool()> maySound;

  // One shot if the interval, the ammunition and the reload allow. Returns the projectile, or none.
  GameObject* Shoot();
  // What a homing shot fired now would lock onto.
  GameObject* FindLock() const;

  void Start() override;
  void Update() override;
  void Operations(Ops& ops) override;
  void Describe(Fields& f) override;

 private:
  void ShootOp() { Shoot(); }
  double nextFire_ = 0;
  double reloadStart_ = 0;
};

// Flies straight or homes on its locked target, and delivers its damage on its first contact.
// Moved by transform in physics steps when Speed > 0 (give it a kinematic body so the path is swept);
// with Speed 0 something else moves it (a pushed dynamic body).
class Projectile : public Component {
  HX_COMPONENT(Projectile)
 public:
  float Speed = 120;                 // units per second
  float LifeTime = 0;                // seconds; 0: whoever owns the template removes it
  int Damage = 50;                   // direct hit
  float DamageRadius = 0;            // blast radius; 0: direct hits only
  bool Seeker = false;               // homing
  float TargetLockDirection = 0.5f;  // keeps the lock while dot(nose, to target) stays above this
  float TurnSpeed = 90;              // degrees per second while homing
  bool DestroyOnHit = true;
  std::string IgnoreTag;     // contacts with objects of this tag are passed by
  std::string ImpactEffect;  // template copied at the impact point (a registered prefab name), optional
  float ImpactEffectLife = 1;
  Ref<GameObject> Target;
  Ref<GameObject> Owner;  // root object of the shooter; its tree is never struck
  bool Hit = false;

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& c) override;
  void Describe(Fields& f) override;
};

// The launchers of one aircraft: fire the current one, switch to the next.
class WeaponController : public Component {
  HX_COMPONENT(WeaponController)
 public:
  std::vector<Ref<WeaponLauncher>> WeaponLists;  // found on the object and its descendants when empty
  int CurrentWeapon = 0;

  void Awake() override;
  void LaunchWeapon();
  void LaunchWeapon(int index);
  void SwitchWeapon();
  WeaponLauncher* Current() const;
  void Operations(Ops& ops) override;
  void Describe(Fields& f) override;
};

}  // namespace hx::kits
