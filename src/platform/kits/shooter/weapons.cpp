/*
 * Fires single rounds from hand weapons, times their reloads and flashes, and manages the set a
 * character carries. FPSWeapon keeps its own clock times, which Tick settles, while PlayerWeapons
 * ticks the whole set each frame and passes the trigger to the current weapon. CurrentWeapon is an
 * index into Weapons, with -1 for none, and it changes through Select, which also updates what is
 * shown.
 */
#include "platform/kits/shooter/weapons.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio.hpp"
#include "platform/kits/damageable.hpp"
#include "platform/kits/shooter/damage.hpp"

namespace hx::kits {

// Returns a unit vector, or zero for a zero direction, so callers must be ready for zero.
Vec3 SpreadDirection(Vec3 direction, float halfAngle) {
  Vec3 d = direction.normalized();
  if (d == Vec3{} || !(halfAngle > 0)) return d;
  // Any two axes across the direction.
  Vec3 side = std::fabs(d.y) < 0.9f ? Cross(Vec3::up(), d).normalized() : Cross(Vec3::right(), d).normalized();
  Vec3 up = Cross(d, side);
  const float around = Random::Range(0.0f, 2 * kPi);
  // The square root spreads shots evenly over the disc instead of crowding the middle: a random
  // 0.25 lands at half the radius. The cap at 89 degrees is there because the tangent grows
  // without bound towards 90.
  const float off = std::tan(std::min(halfAngle, 89.0f) * kDeg2Rad) * std::sqrt(Random::value());
  return (d + side * (std::cos(around) * off) + up * (std::sin(around) * off)).normalized();
}

// --- FPSWeapon ---------------------------------------------------------------------------

void FPSWeapon::Play(const AudioClip& clip) { PlayOneShotOn(gameObject(), clip, false); }

bool FPSWeapon::Fire(Vec3 origin, Vec3 direction, GameObject* shooter) {
  // Settles a reload that is due, so the weapon can fire in the very frame it ends.
  Tick();
  const double now = Time::time();
  if (Reloading || now < nextShot_) return false;
  if (!Melee) {
    if (Ammo <= 0) {
      // An empty magazine starts a reload instead of a shot. When none is possible the empty sound
      // plays, paced by FireRate like shots.
      if (!Reload()) {
        Play(EmptySound);
        nextShot_ = now + FireRate;
      }
      return false;
    }
    --Ammo;
  }
  nextShot_ = now + FireRate;
  const Vec3 dir = SpreadDirection(direction, Spread);
  std::optional<RaycastHit> hit;
  if (!(dir == Vec3{})) hit = Physics::Raycast(origin, dir, Range);
  // A body on the shooter's own side stops the round without harm, yet onShot below still receives
  // that hit.
  if (hit && hit->other() && !SameSide(shooter, hit->other())) {
    if (FindDamageable(*hit->other())) LastHitTime = now;
    DeliverImpact(hit->other(), hit->point, Damage, 0, shooter);
  }
  if (GameObject* flash = MuzzleFlash.get()) {
    flash->SetActive(true);
    flashEnds_ = now + FlashTime;
  }
  Play(FireSound);
  onShot(*this, hit ? &*hit : nullptr);
  return true;
}

bool FPSWeapon::Reload() {
  if (Melee || Reloading || Ammo >= MagazineSize || AmmoReserve <= 0) return false;
  Reloading = true;
  reloadDone_ = Time::time() + ReloadTime;
  Play(ReloadSound);
  return true;
}

// Returns how many rounds were taken: with 90 of 100 in reserve, an offer of 30 takes 10.
int FPSWeapon::AddAmmo(int rounds) {
  if (rounds <= 0) return 0;
  const int room = std::max(0, AmmoReserveMax - AmmoReserve);
  const int take = std::min(rounds, room);
  AmmoReserve += take;
  return take;
}

void FPSWeapon::Tick() {
  const double now = Time::time();
  if (Reloading && now >= reloadDone_) {
    // Takes what the magazine lacks, as far as the reserve goes: 12 of 30 loaded with 10 in
    // reserve moves 10 over.
    const int take = std::clamp(MagazineSize - Ammo, 0, std::max(AmmoReserve, 0));
    Ammo += take;
    AmmoReserve -= take;
    Reloading = false;
  }
  if (flashEnds_ >= 0 && now >= flashEnds_) {
    if (GameObject* flash = MuzzleFlash.get()) flash->SetActive(false);
    flashEnds_ = -1;
  }
}

void FPSWeapon::Describe(Fields& f) {
  f.Field("Owned", Owned);
  f.Field("Damage", Damage);
  f.Field("Range", Range);
  f.Field("FireRate", FireRate);
  f.Field("Automatic", Automatic);
  f.Field("Melee", Melee);
  f.Field("Spread", Spread);
  f.Field("MagazineSize", MagazineSize);
  f.Field("Ammo", Ammo);
  f.Field("AmmoReserve", AmmoReserve);
  f.Field("AmmoReserveMax", AmmoReserveMax);
  f.Field("ReloadTime", ReloadTime);
  f.Field("Reloading", Reloading);
  f.Field("MuzzleFlash", MuzzleFlash);
  f.Field("FireSound", FireSound);
  f.Field("ReloadSound", ReloadSound);
  f.Field("EmptySound", EmptySound);
}

// --- PlayerWeapons ---------------------------------------------------------------------

void PlayerWeapons::Awake() {
  if (Weapons.empty())
    for (FPSWeapon* w : gameObject().GetComponentsInChildren<FPSWeapon>(true)) Weapons.emplace_back(w);
}

void PlayerWeapons::Start() {
  // Starts from no weapon, then takes FirstWeapon or else the first in the list that is owned.
  CurrentWeapon = -1;
  if (!Select(FirstWeapon)) {
    for (int i = 0; i < static_cast<int>(Weapons.size()); ++i)
      if (Select(i)) break;
  }
  Show();
}

FPSWeapon* PlayerWeapons::At(int index) const {
  if (index < 0 || index >= static_cast<int>(Weapons.size())) return nullptr;
  return Weapons[static_cast<std::size_t>(index)].get();
}

FPSWeapon* PlayerWeapons::Current() const { return At(CurrentWeapon); }

// An index out of range, a missing weapon or one not owned changes nothing and gives false.
bool PlayerWeapons::Select(int index) {
  FPSWeapon* w = At(index);
  if (!w || !w->Owned) return false;
  if (FPSWeapon* old = Current(); old && old != w) old->Reloading = false;  // putting it away drops the reload
  CurrentWeapon = index;
  Show();
  return true;
}

void PlayerWeapons::NextWeapon() {
  const int n = static_cast<int>(Weapons.size());
  // Starts after the current weapon and wraps, coming to the current one last, so weapons not
  // owned are passed over.
  for (int k = 1; k <= n; ++k)
    if (Select((std::max(CurrentWeapon, 0) + k) % n)) return;
}

bool PlayerWeapons::GiveWeapon(int index) {
  FPSWeapon* w = At(index);
  if (!w) return false;
  const bool fresh = !w->Owned;
  w->Owned = true;
  // A weapon already owned does not push aside the one in hand.
  if (fresh || !Current()) Select(index);
  return true;
}

bool PlayerWeapons::Fire(bool held, Vec3 origin, Vec3 direction, GameObject* shooter) {
  // A pull is the change from released to held. Calls with held false are needed too, or a weapon
  // that is not automatic would not fire a second time.
  const bool pull = held && !heldBefore_;
  heldBefore_ = held;
  FPSWeapon* w = Current();
  if (!w || !held || (!w->Automatic && !pull)) return false;
  return w->Fire(origin, direction, shooter);
}

void PlayerWeapons::Reload() {
  if (FPSWeapon* w = Current()) w->Reload();
}

void PlayerWeapons::Update() {
  // Weapons put away are ticked as well, so a flash still lit on one of them gets switched off.
  for (const auto& r : Weapons)
    if (FPSWeapon* w = r.get()) w->Tick();
}

void PlayerWeapons::Show() {
  for (int i = 0; i < static_cast<int>(Weapons.size()); ++i) {
    FPSWeapon* w = At(i);
    // A weapon on the holder's own object is left alone, since deactivating it would switch off
    // the holder too.
    if (!w || &w->gameObject() == &gameObject()) continue;
    if (w->gameObject().activeSelf() != (i == CurrentWeapon)) w->gameObject().SetActive(i == CurrentWeapon);
  }
}

void PlayerWeapons::Operations(Ops& ops) {
  ops.Add("Reload", &PlayerWeapons::ReloadOp);
  ops.Add("NextWeapon", &PlayerWeapons::NextWeapon);
}

void PlayerWeapons::Describe(Fields& f) {
  f.List("Weapons", Weapons);
  f.Field("FirstWeapon", FirstWeapon);
  f.Field("CurrentWeapon", CurrentWeapon);
}

}  // namespace hx::kits
