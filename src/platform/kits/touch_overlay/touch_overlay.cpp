/*
 * Turns the touch list into one ShooterCommand per frame and draws the controls. Lay works out
 * where the controls lie from the screen size, and reading, hit testing and drawing all use it, so
 * they share one geometry. Current reads at most once per frame number; a read claims a control
 * for a finger that goes down and keeps the pair in fingers_ until it lifts. OnGUI calls Current
 * first, so the knob shows this frame's stick.
 */
#include "platform/kits/touch_overlay/touch_overlay.hpp"

#include <algorithm>

#include "platform/input/input.hpp"

namespace hx::kits {

namespace {
struct Circle {
  float cx, cy, r;
  bool Contains(Vec2 p) const {
    float dx = p.x - cx, dy = p.y - cy;
    return dx * dx + dy * dy <= r * r;
  }
  Rect Box() const { return {cx - r, cy - r, 2 * r, 2 * r}; }
};

struct Layout {
  Circle stick, fire, jump, reload, use, weapon;
  Rect look;
};

// Sizes follow the height alone: at 1440 pixels high the default fire radius of 64 becomes 128.
// The width only shifts the right-hand buttons and the look pad.
Layout Lay(const TouchOverlay& o, int w, int h) {
  const float s = static_cast<float>(h) / 720.0f;
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  const float m = o.Margin * s, sr = o.StickRadius * s, fr = o.FireRadius * s, br = o.ButtonRadius * s;
  const float gap = 14 * s;
  Layout l;
  l.stick = {m + sr, H - m - sr, sr};
  l.fire = {W - m - fr, H - m - fr, fr};
  l.jump = {l.fire.cx - fr - gap - br, H - m - br, br};
  l.reload = {W - m - br, l.fire.cy - fr - gap - br, br};
  l.use = {l.jump.cx - br * 0.3f, l.reload.cy - br * 0.3f, br};
  l.weapon = {l.reload.cx, l.reload.cy - 2 * br - gap, br};
  l.look = {W * 0.4f, 0, W * 0.6f, H};
  return l;
}

// Touches count y up from the bottom, the GUI down from the top: at height 720, y 700 becomes 20.
Vec2 ToGui(Vec2 p, int h) { return {p.x, static_cast<float>(h) - p.y}; }
}  // namespace

TouchOverlay::Control TouchOverlay::Claim(Vec2 p, int w, int h) const {
  const Layout l = Lay(*this, w, h);
  // Buttons are tested before the stick's zone and the look pad, which can lie under them; the
  // first match wins.
  if (l.fire.Contains(p)) return FireButton;
  if (l.jump.Contains(p)) return JumpButton;
  if (l.reload.Contains(p)) return ReloadButton;
  if (l.use.Contains(p)) return UseButton;
  if (l.weapon.Contains(p)) return WeaponButton;
  // The stick takes any finger in the lower left, so a thumb that misses the base still steers.
  if (l.stick.Contains(p) || (p.x < static_cast<float>(w) * 0.4f && p.y > static_cast<float>(h) * 0.4f)) return Stick;
  if (p.x >= l.look.x) return LookPad;
  return kControls;  // the upper left belongs to the game's own buttons
}

// A round control comes back as the square around its circle, so a button's corners are outside
// what Claim accepts.
Rect TouchOverlay::ControlRect(Control c, int w, int h) const {
  const Layout l = Lay(*this, w, h);
  switch (c) {
    case Stick:
      return l.stick.Box();
    case LookPad:
      return l.look;
    case FireButton:
      return l.fire.Box();
    case JumpButton:
      return l.jump.Box();
    case ReloadButton:
      return l.reload.Box();
    case UseButton:
      return l.use.Box();
    case WeaponButton:
      return l.weapon.Box();
    default:
      return {};
  }
}

const ShooterCommand& TouchOverlay::Current() {
  if (readFrame_ != Time::frameCount()) Read();
  return current_;
}

// Counts what the last read left and does not read by itself; call Current first for this frame's
// fingers.
int TouchOverlay::FingersOn(Control c) const {
  return static_cast<int>(
      std::count_if(fingers_.begin(), fingers_.end(), [c](const auto& f) { return f.second == c; }));
}

void TouchOverlay::Read() {
  readFrame_ = Time::frameCount();
  // Clearing the command ends last frame's jump, reload, use and weapon flags, which are set only
  // when a finger goes down.
  current_ = {};
  stick_ = {};
  const int w = Screen::width(), h = Screen::height();
  const Layout l = Lay(*this, w, h);
  bool stickHeld = false;
  for (const Touch& t : Input::touches()) {
    const Vec2 p = ToGui(t.position, h);
    if (t.phase == TouchPhase::Began) {
      Control c = Claim(p, w, h);
      if (c == kControls) continue;
      fingers_[t.fingerId] = c;
      if (c == JumpButton) current_.jump = true;
      if (c == ReloadButton) current_.reload = true;
      if (c == UseButton) current_.use = true;
      if (c == WeaponButton) current_.nextWeapon = true;
    }
    auto it = fingers_.find(t.fingerId);
    if (it == fingers_.end()) continue;
    const bool lifting = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    switch (it->second) {
      case Stick:
        if (!lifting) {
          // Deflection in stick radii: with a radius of 90, a thumb 45 pixels right of the centre
          // gives 0.5. Past the rim it is cut to 1.
          Vec2 d = (p - Vec2{l.stick.cx, l.stick.cy}) * (1.0f / l.stick.r);
          float len = d.magnitude();
          if (len > 1) d = d * (1.0f / len);
          stick_ = {d.x, -d.y};  // up the screen is forward
          stickHeld = true;
        }
        break;
      case FireButton:
        current_.fire = !lifting;
        [[fallthrough]];  // dragging the fire finger aims too
      case LookPad:
        // Several fingers may aim in one frame, so their moves add up; 40 pixels at 0.25 turn 10
        // degrees.
        if (t.phase == TouchPhase::Moved) current_.look = current_.look + t.deltaPosition * LookSensitivity;
        break;
      default:
        break;
    }
    // Erased after the switch, so the lifting frame still reaches the finger's control.
    if (lifting) fingers_.erase(it);
  }
  if (stickHeld) {
    current_.move = stick_;
    current_.run = stick_.magnitude() >= RunThreshold;
  }
}

void TouchOverlay::OnDisable() {
  // Fingers down while hidden belong to whatever is shown instead.
  fingers_.clear();
  current_ = {};
  stick_ = {};
}

void TouchOverlay::OnGUI() {
  Current();
  const int w = Screen::width(), h = Screen::height();
  const Layout l = Lay(*this, w, h);
  // Drawn only: the fingers are read from the touch list, so a press is never counted twice.
  auto draw = [](const Circle& c, const Texture& image, const char* caption) {
    if (image.empty())
      (void)GUI::Button(c.Box(), caption);
    else
      GUI::DrawTexture(c.Box(), image);
  };
  draw(l.stick, StickBase, "");
  // At full push the knob's centre sits 0.6 radii out; with its own 0.45 it reaches 1.05, just
  // over the rim.
  Circle knob{l.stick.cx + stick_.x * l.stick.r * 0.6f, l.stick.cy - stick_.y * l.stick.r * 0.6f, l.stick.r * 0.45f};
  draw(knob, StickKnob, "");
  draw(l.fire, FireImage, "FIRE");
  draw(l.jump, ButtonImage, "JUMP");
  draw(l.reload, ButtonImage, "RELOAD");
  draw(l.use, ButtonImage, "USE");
  draw(l.weapon, ButtonImage, "WEAPON");
}

void TouchOverlay::Describe(Fields& f) {
  f.Field("StickRadius", StickRadius);
  f.Field("ButtonRadius", ButtonRadius);
  f.Field("FireRadius", FireRadius);
  f.Field("LookSensitivity", LookSensitivity);
  f.Field("StickBase", StickBase);
  f.Field("StickKnob", StickKnob);
  f.Field("ButtonImage", ButtonImage);
  f.Field("FireImage", FireImage);
}

}  // namespace hx::kits
