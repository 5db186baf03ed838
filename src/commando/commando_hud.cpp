#include "commando/commando_hud.hpp"

#include <string>

// The player's inline accessors need the classes they return.
#include "platform/kits/shooter_character.hpp"
#include "platform/kits/shooter_input.hpp"
#include "platform/kits/shooter_player.hpp"
#include "platform/kits/shooter_weapons.hpp"

namespace heliops {

void CommandoHud::Update() {
  hx::GameObject* p = Player.get();
  auto* player = p ? p->GetComponent<hx::kits::FPSPlayer>() : nullptr;
  if (!player) return;
  if (hx::Text* t = Health.get()) {
    std::string s = "HP " + std::to_string(player->HitPoints < 0 ? 0 : player->HitPoints);
    if (t->text != s) t->text = std::move(s);
  }
  if (hx::Text* t = Ammo.get()) {
    const hx::kits::PlayerWeapons* rack = player->Weapons();
    const hx::kits::FPSWeapon* w = rack ? rack->Current() : nullptr;
    std::string s;
    if (w && w->Reloading)
      s = "Reloading";
    else if (w)
      s = std::to_string(w->Ammo) + " / " + std::to_string(w->AmmoReserve);
    if (t->text != s) t->text = std::move(s);
  }
}

void CommandoHud::Describe(hx::Fields& f) {
  f.Field("Player", Player);
  f.Field("Health", Health);
  f.Field("Ammo", Ammo);
}

}  // namespace heliops
