/*
 * Lets a player take an object by use or by touch. Take goes through Kind twice: the first pass
 * checks and may refuse, the second applies the effect. The accept callback sits between them, so
 * a refusal comes before any healing, weapon or ammo is given.
 */
#include "platform/kits/shooter/pickup.hpp"

#include "platform/kits/shooter/damage.hpp"
#include "platform/kits/shooter/weapons.hpp"

namespace hx::kits {

bool FPSPickup::Take(FPSPlayer& player) {
  if (taken_ || player.Dead || !isActiveAndEnabled()) return false;
  PlayerWeapons* rack = player.Weapons();
  switch (Kind) {
    case PickupKind::Health:
      if (player.FullHealth()) {
        PlayOneShotOn(gameObject(), FullHealthSound);
        return false;
      }
      break;
    case PickupKind::Weapon:
      if (!rack || !rack->At(WeaponIndex)) return false;
      break;
    case PickupKind::Ammo: {
      FPSWeapon* w = rack ? (WeaponIndex >= 0 ? rack->At(WeaponIndex) : rack->Current()) : nullptr;
      if (!w || w->AmmoReserve >= w->AmmoReserveMax) return false;  // nothing to put it in: it stays
      break;
    }
    case PickupKind::Item:
      break;
  }
  if (accept && !accept(*this, player)) return false;

  switch (Kind) {
    case PickupKind::Health:
      player.Heal(Amount);
      break;
    case PickupKind::Weapon:
      // The first pass returned on a missing rack or slot, so the pointers are used unchecked
      // here.
      rack->GiveWeapon(WeaponIndex);
      rack->At(WeaponIndex)->AddAmmo(Amount);
      break;
    case PickupKind::Ammo:
      (WeaponIndex >= 0 ? rack->At(WeaponIndex) : rack->Current())->AddAmmo(Amount);
      break;
    case PickupKind::Item:
      break;
  }
  // Played on the player, since the pickup's own object may be about to go.
  PlayOneShotOn(player.gameObject(), PickupSound, false);
  // Without removal taken_ stays false, and the pickup can be taken again.
  if (RemoveOnTake) {
    taken_ = true;
    Engine::current().Destroy(&gameObject());
  }
  onTaken(*this, player);
  return true;
}

void FPSPickup::OnTriggerEnter(GameObject& other) {
  if (!TakeOnTouch) return;
  // The search goes upward, so a collider on a child of the player counts.
  if (auto* p = other.GetComponentInParent<FPSPlayer>()) Take(*p);
}

void FPSPickup::Describe(Fields& f) {
  int kind = static_cast<int>(Kind);
  f.Field("Kind", kind);
  // A number outside 0 to 3 leaves Kind as it was.
  if (kind >= 0 && kind <= 3) Kind = static_cast<PickupKind>(kind);
  f.Field("Amount", Amount);
  f.Field("WeaponIndex", WeaponIndex);
  f.Field("IsMission", IsMission);
  f.Field("IsKeyCollect", IsKeyCollect);
  f.Field("FlyHelicopter", FlyHelicopter);
  f.Field("TakeOnTouch", TakeOnTouch);
  f.Field("RemoveOnTake", RemoveOnTake);
  f.Field("Caption", Caption);
  f.Field("PickupSound", PickupSound);
  f.Field("FullHealthSound", FullHealthSound);
}

}  // namespace hx::kits
