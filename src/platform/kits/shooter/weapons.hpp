// Shooter kit: hand weapons that hit by ray cast, and the player's weapon rack.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/physics_bridge.hpp"
#include "platform/kits/hooks.hpp"

namespace hx::kits {

// A direction turned off `direction` by up to `halfAngle` degrees, drawn from the seeded generator.
Vec3 SpreadDirection(Vec3 direction, float halfAngle);

// One weapon: a magazine, a reserve, a fire interval and a ray-cast hit with a little spread.
// Owned tells whether the player carries it; only owned weapons can be selected.
class FPSWeapon : public Component {
  HX_COMPONENT(FPSWeapon)
 public:
  bool Owned = false;
  int Damage = 20;         // per hit
  float Range = 200;       // units
  float FireRate = 0.12f;  // seconds between two shots
  bool Automatic = true;   // false: one shot per pull of the trigger
  bool Melee = false;      // a blade: uses no rounds, strikes at its fire rate for as long as it is held
  float Spread = 0.5f;     // degrees, the half-angle of the cone shots leave in
  int MagazineSize = 30;
  int Ammo = 30;         // rounds in the magazine
  int AmmoReserve = 90;  // rounds carried besides
  int AmmoReserveMax = 300;
  float ReloadTime = 1.5f;  // seconds
  bool Reloading = false;
  Ref<GameObject> MuzzleFlash;  // shown for FlashTime after each shot
  float FlashTime = 0.05f;
  AudioClip FireSound, ReloadSound, EmptySound;
  double LastHitTime = -1;  // game time of its last shot that struck something that takes damage

  // After each shot: the weapon and what the ray hit (none when it hit nothing in range).
  Hook<FPSWeapon&, const RaycastHit*> onShot;

  // One shot from `origin` along `direction` when the interval, the magazine and a reload allow;
  // an empty magazine starts a reload instead (or clicks when nothing is left). `shooter` is the root
  // of whoever fires: it takes no damage from its own shots, nor do the combatants of its side.
  // True when a shot left.
  bool Fire(Vec3 origin, Vec3 direction, GameObject* shooter);
  // Starts a reload when the magazine is not full and rounds are left. True when one started.
  bool Reload();
  // Adds rounds to the reserve, up to AmmoReserveMax. Returns how many were taken.
  int AddAmmo(int rounds);
  // Finishes a reload that is due and hides a muzzle flash that has shown long enough. The rack calls
  // it every frame (a weapon's own object may be hidden while it is not held).
  void Tick();

  void Describe(Fields& f) override;

 private:
  void Play(const AudioClip& clip);
  double nextShot_ = 0;
  double reloadDone_ = 0;
  double flashEnds_ = -1;
};

// The player's weapons: the selected one is shown, the others hidden. FirstWeapon is the index held at
// the start (the first owned one when it is not owned).
class PlayerWeapons : public Component {
  HX_COMPONENT(PlayerWeapons)
 public:
  std::vector<Ref<FPSWeapon>> Weapons;  // found on the object's descendants (inactive ones too) when empty
  int FirstWeapon = 0;
  int CurrentWeapon = -1;  // -1: nothing held

  FPSWeapon* Current() const;
  FPSWeapon* At(int index) const;
  // Holds an owned weapon; false (and nothing changes) for an unowned one or a bad index.
  bool Select(int index);
  void NextWeapon();
  // Marks a weapon owned; a weapon not owned before is taken in hand.
  bool GiveWeapon(int index);
  // `held`: the trigger is held this frame (a semi-automatic weapon fires on the pull only).
  bool Fire(bool held, Vec3 origin, Vec3 direction, GameObject* shooter);
  void Reload();

  void Awake() override;
  void Start() override;
  void Update() override;
  void Operations(Ops& ops) override;
  void Describe(Fields& f) override;

 private:
  void ReloadOp() { Reload(); }
  void Show();
  bool heldBefore_ = false;
};

}  // namespace hx::kits
