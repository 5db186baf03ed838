/*
 * Shows the commando's state on screen by two routes. Update fills the Text objects for hint,
 * prompt, health and ammo from the player and his current weapon, while OnGUI draws the
 * short-lived hit and damage marks and labels the touch buttons. Both look the player up afresh
 * through PlayerOf, so a missing player only means nothing is updated or marked.
 */
#include "commando/commando_hud.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

// The player's inline accessors need the classes they return.
#include "platform/input/input.hpp"  // Screen
#include "platform/kits/shooter/shooter.hpp"
#include "platform/services/services.hpp"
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
  // Ignored while he is dead, not under control, or time is stopped.
  if (!player || player->Dead || !player->Controllable || hx::Time::timeScale() == 0) return;
  if (hx::kits::PlayerWeapons* rack = player->Weapons()) rack->NextWeapon();
}

void CommandoHud::Update() {
  hx::kits::FPSPlayer* player = PlayerOf(Player);
  if (!player) return;
  if (hx::Text* t = Hint.get(); t && t->gameObject().activeSelf()) {
    const hx::Vec3 at = player->transform().position();
    // Place and time are taken on the first frame the hint is seen showing, so both limits count
    // from there and not from the scene load.
    if (!started_) {
      started_ = true;
      start_ = at;
      startTime_ = hx::Time::time();
    }
    // Horizontal distance only, so a fall or a climb does not use up the hint.
    const float walked = std::hypot(at.x - start_.x, at.z - start_.z);
    if (hx::Time::time() - startTime_ >= HintSeconds || walked >= kHintWalk) t->gameObject().SetActive(false);
  }
  if (hx::Text* t = Prompt.get()) {
    std::string s;
    hx::GameObject* aimed = player->AimedUsable();
    const auto* pickup = aimed ? aimed->GetComponent<hx::kits::FPSPickup>() : nullptr;
    if (pickup && !pickup->Caption.empty() && player->Controllable && !player->Dead) {
      // On a phone the overlay's use button takes it; elsewhere the use key.
      s = hx::Application::platform() == hx::Platform::Android
              ? "Take " + pickup->Caption
              : hx::kits::ShooterInput::bindings.use + "  Take " + pickup->Caption;
    }
    // Written only on a change, as this runs each frame.
    if (t->text != s) t->text = s;
    // Equal values mean the state is wrong: shown with no text, or hidden with some. Only then is
    // it switched.
    if (t->gameObject().activeSelf() == s.empty()) t->gameObject().SetActive(!s.empty());
  }
  if (hx::Text* t = Health.get()) {
    std::string s = "HP " + std::to_string(player->HitPoints < 0 ? 0 : player->HitPoints);
    if (t->text != s) t->text = std::move(s);
  }
  if (hx::Text* t = Ammo.get()) {
    const hx::kits::PlayerWeapons* rack = player->Weapons();
    const hx::kits::FPSWeapon* w = rack ? rack->Current() : nullptr;
    // Stays empty when there is no current weapon, which clears the display.
    std::string s;
    if (w && w->Reloading)
      s = "Reloading";
    else if (w)
      s = std::to_string(w->Ammo) + " / " + std::to_string(w->AmmoReserve);
    if (t->text != s) t->text = std::move(s);
  }
}

void CommandoHud::DrawMarks(int w, int h) {
  hx::kits::FPSPlayer* player = PlayerOf(Player);
  if (!player || player->Dead || !player->Controllable || hx::Time::timeScale() == 0) return;
  const double now = hx::Time::time();
  // Sizes are given for a 720-pixel-high screen; at 1080 the factor is 1.5 and the 30-pixel hit
  // mark becomes 45.
  const float s = static_cast<float>(h) / 720.0f;
  const hx::kits::PlayerWeapons* rack = player->Weapons();
  const hx::kits::FPSWeapon* weapon = rack ? rack->Current() : nullptr;
  // A negative time means no hit yet; without that test a mark could show early in the run.
  if (weapon && weapon->LastHitTime >= 0 && now - weapon->LastHitTime <= kHitMarkSeconds) {
    const float m = 30 * s;
    hx::GUI::DrawTexture({w * 0.5f - m * 0.5f, h * 0.5f - m * 0.5f, m, m}, HitMark);
  }
  if (player->LastDamageTime >= 0 && now - player->LastDamageTime <= kDamageMarkSeconds) {
    // The attacker's bearing from where he looks: straight up the screen is ahead.
    const hx::Vec3 d = player->LastDamageFrom - player->transform().position();
    const float yaw = player->transform().eulerAngles().y * hx::kDeg2Rad;
    // World direction to the source of the damage less the player's yaw: 0 is ahead, a quarter
    // turn is to his right.
    const float bearing = std::atan2(d.x, d.z) - yaw;
    const float rx = w * 0.5f - 40 * s, ry = h * 0.5f - 40 * s;
    // Places the mark on an ellipse 40 scaled pixels inside the screen edges. At 1280x720, damage
    // from the right has sine 1 and cosine 0, which gives x 1240 and y 360. The cosine is
    // subtracted because y grows downwards.
    const float x = w * 0.5f + std::sin(bearing) * rx, y = h * 0.5f - std::cos(bearing) * ry;
    const float m = 26 * s;
    hx::GUI::DrawTexture({x - m * 0.5f, y - m * 0.5f, m, m}, DamageMark);
  }
}

void CommandoHud::OnGUI() {
  const int sw = hx::Screen::width(), sh = hx::Screen::height();
  // Comes before the overlay check, so the marks also appear where no touch overlay is active.
  DrawMarks(sw, sh);
  hx::kits::TouchOverlay* o = Overlay.get();
  if (!o || !o->isActiveAndEnabled()) return;
  const int w = sw, h = sh;
  // 720 pixels of height give size 18; very low screens stop at 10.
  const int size = std::max(10, h / 40);
  hx::GUI::SetFontSize(size);
  using C = hx::kits::TouchOverlay::Control;
  for (auto [control, name] : {std::pair{C::JumpButton, kJump}, {C::ReloadButton, kReload}, {C::UseButton, kUse}}) {
    // Labels are drawn from their left edge: centre the text's likely width on the button.
    const hx::Rect r = o->ControlRect(control, w, h);
    // An estimate of 0.7 of the font size per character: four letters at size 18 come to 50.4
    // pixels.
    const float textW = 0.7f * static_cast<float>(size) * static_cast<float>(std::char_traits<char>::length(name));
    const float textH = 1.3f * static_cast<float>(size);
    // Centred by the estimate, with one font size of spare width on the right for text that runs
    // wider.
    hx::GUI::Label(
        {r.x + (r.width - textW) * 0.5f, r.y + (r.height - textH) * 0.5f, textW + static_cast<float>(size), textH},
        name);
  }
  // Keeps the button label size from carrying over to whatever is drawn next.
  hx::GUI::SetFontSize(0);
}

void CommandoHud::Operations(hx::Ops& ops) { ops.Add("NextWeapon", &CommandoHud::NextWeapon); }

void CommandoHud::Describe(hx::Fields& f) {
  f.Field("Player", Player);
  f.Field("Health", Health);
  f.Field("Ammo", Ammo);
  f.Field("Overlay", Overlay);
  f.Field("Prompt", Prompt);
  f.Field("Hint", Hint);
  f.Field("HintSeconds", HintSeconds);
}

}  // namespace heliops
