#include "commando/commando_hud.hpp"

#include <algorithm>
#include <string>
#include <utility>

// The player's inline accessors need the classes they return.
#include "platform/input/input.hpp"  // Screen
#include "platform/kits/shooter/shooter.hpp"
#include "platform/ui/gui.hpp"

namespace heliops {

namespace {
hx::kits::FPSPlayer* PlayerOf(const hx::Ref<hx::GameObject>& o) {
  hx::GameObject* p = o.get();
  return p ? p->GetComponent<hx::kits::FPSPlayer>() : nullptr;
}
}  // namespace

void CommandoHud::NextWeapon() {
  hx::kits::FPSPlayer* player = PlayerOf(Player);
  if (!player || player->Dead || !player->Controllable || hx::Time::timeScale() == 0) return;
  if (hx::kits::PlayerWeapons* rack = player->Weapons()) rack->NextWeapon();
}

void CommandoHud::Update() {
  hx::kits::FPSPlayer* player = PlayerOf(Player);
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

void CommandoHud::OnGUI() {
  hx::kits::TouchOverlay* o = Overlay.get();
  if (!o || !o->isActiveAndEnabled()) return;
  const int w = hx::Screen::width(), h = hx::Screen::height();
  const int size = std::max(10, h / 40);
  hx::GUI::SetFontSize(size);
  using C = hx::kits::TouchOverlay::Control;
  for (auto [control, name] : {std::pair{C::JumpButton, kJump}, {C::ReloadButton, kReload}, {C::UseButton, kUse}}) {
    // Labels are drawn from their left edge: centre the text's likely width on the button.
    const hx::Rect r = o->ControlRect(control, w, h);
    const float textW = 0.7f * static_cast<float>(size) * static_cast<float>(std::char_traits<char>::length(name));
    const float textH = 1.3f * static_cast<float>(size);
    hx::GUI::Label(
        {r.x + (r.width - textW) * 0.5f, r.y + (r.height - textH) * 0.5f, textW + static_cast<float>(size), textH},
        name);
  }
  hx::GUI::SetFontSize(0);
}

void CommandoHud::Operations(hx::Ops& ops) { ops.Add("NextWeapon", &CommandoHud::NextWeapon); }

void CommandoHud::Describe(hx::Fields& f) {
  f.Field("Player", Player);
  f.Field("Health", Health);
  f.Field("Ammo", Ammo);
  f.Field("Overlay", Overlay);
}

}  // namespace heliops
