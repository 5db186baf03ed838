// Shooter kit: things the player takes, by the use action or by walking into them.
#pragma once
#include <functional>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/kits/hooks.hpp"
#include "platform/kits/shooter/player.hpp"

namespace hx::kits {

// What taking it does, besides the hooks:
//   Weapon: marks weapon WeaponIndex of the player's rack owned (a new one is taken in hand) and adds
//           Amount rounds to it.
//   Ammo:   adds Amount rounds to weapon WeaponIndex, or to the held weapon when WeaponIndex < 0.
//   Health: heals Amount; refused at full hit points, when FullHealthSound plays and the pickup stays.
//   Item:   nothing by itself: mission items, keys and vehicles are the game's, through the hooks.
enum class PickupKind { Weapon = 0, Ammo = 1, Health = 2, Item = 3 };

class FPSPickup : public Component, public Usable {
  HX_COMPONENT(FPSPickup)
 public:
  PickupKind Kind = PickupKind::Item;
  int Amount = 0;
  int WeaponIndex = -1;
  // Flags the game's rules read; the kit gives them no meaning of its own.
  bool IsMission = false;      // a mission item
  bool IsKeyCollect = false;   // a key-collect item (coins, keys)
  bool FlyHelicopter = false;  // boarding a helicopter
  bool TakeOnTouch = false;    // taken when the player enters its trigger collider, not only by use
  bool RemoveOnTake = true;    // the object is destroyed once taken
  std::string Caption;         // what it is, for the game's take prompt ("Assault rifle")
  AudioClip PickupSound, FullHealthSound;

  // The game's say on whether the player may take it now, checked after the kind's own rule (a health
  // pickup at full hit points is refused before). Empty: accepted.
  std::function<bool(FPSPickup&, FPSPlayer&)> accept;
  // It was taken: the kind's effect is done, the object is removed at the end of the frame after this.
  Hook<FPSPickup&, FPSPlayer&> onTaken;

  // Takes it for the player if its rules allow. True when taken.
  bool Take(FPSPlayer& player);
  void Use(FPSPlayer& player) override { Take(player); }

  void OnTriggerEnter(GameObject& other) override;
  void Describe(Fields& f) override;

 private:
  bool taken_ = false;  // removed ones are not taken twice in their last frame
};

}  // namespace hx::kits
