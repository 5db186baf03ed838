#include "platform/kits/shooter/input.hpp"

#include <algorithm>

#include "platform/input/input.hpp"
#include "platform/kits/touch_overlay/touch_overlay.hpp"
#include "platform/services/services.hpp"

namespace hx::kits {

ShooterBindings ShooterInput::bindings;
uint64_t ShooterInput::devicesReadFrame = ~uint64_t{0};

bool ShooterInput::ReadDevicesLately() {
  return devicesReadFrame != ~uint64_t{0} && devicesReadFrame + 2 >= Time::frameCount();
}

const ShooterCommand& ShooterInput::Current() {
  if (builtFrame_ != Time::frameCount()) Build();
  return current_;
}

void ShooterInput::Push(const ShooterCommand& c) { pushed_.Merge(c); }

bool ShooterInput::PointerOnControl() const {
  // A click on another on-screen control (the desktop also makes it a touch) is that control, not a shot.
  const TouchOverlay* o = Overlay.get();
  if (!o || !o->isActiveAndEnabled()) return false;
  const Vec2 p = Input::mousePosition();
  const int w = Screen::width(), h = Screen::height();
  const TouchOverlay::Control c = o->ControlAt({p.x, static_cast<float>(h) - p.y}, w, h);
  return c != TouchOverlay::LookPad && c != TouchOverlay::FireButton && c != TouchOverlay::kControls;
}

void ShooterInput::Build() {
  builtFrame_ = Time::frameCount();
  current_ = {};
  // Hidden overlays are not found: one shown later is looked for again, but not every frame.
  if (!Overlay && Time::unscaledTime() >= nextOverlaySearch_) {
    nextOverlaySearch_ = Time::unscaledTime() + 1;
    if (TouchOverlay* o = Engine::current().FindObjectOfType<TouchOverlay>()) Overlay = o;
  }
  if (ReadDevices && Application::platform() != Platform::Android) {
    devicesReadFrame = builtFrame_;
    const ShooterBindings& b = bindings;
    auto key = [](const std::string& k) { return !k.empty() && Input::GetKey(k); };
    auto keyDown = [](const std::string& k) { return !k.empty() && Input::GetKeyDown(k); };
    ShooterCommand d;
    float x = Input::GetAxis("Horizontal") + (key(b.right) ? 1.0f : 0.0f) - (key(b.left) ? 1.0f : 0.0f);
    float y = Input::GetAxis("Vertical") + (key(b.forward) ? 1.0f : 0.0f) - (key(b.back) ? 1.0f : 0.0f);
    // The front end may report the same keys as axes too: the sum is clamped, not doubled.
    d.move = {std::clamp(x, -1.0f, 1.0f), std::clamp(y, -1.0f, 1.0f)};
    d.look = Vec2{Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y")} * LookSensitivity;
    const bool mouseFire = b.fireMouseButton >= 0 && Input::GetMouseButton(b.fireMouseButton);
    // The input layer's "Fire1" is held by the left mouse button too.
    const bool mouseOnButton = (mouseFire || Input::GetMouseButton(0)) && PointerOnControl();
    d.fire = ((!b.fireButton.empty() && Input::GetButton(b.fireButton)) || mouseFire) && !mouseOnButton;
    d.jump = keyDown(b.jump);
    d.reload = keyDown(b.reload);
    d.use = keyDown(b.use);
    d.run = key(b.run);
    d.nextWeapon = keyDown(b.nextWeapon);
    current_.Merge(d);
  }
  if (TouchOverlay* o = Overlay.get(); o && o->isActiveAndEnabled()) current_.Merge(o->Current());
  current_.Merge(pushed_);
  pushed_ = {};
}

void ShooterInput::Describe(Fields& f) {
  f.Field("LookSensitivity", LookSensitivity);
  f.Field("ReadDevices", ReadDevices);
  f.Field("Overlay", Overlay);
}

}  // namespace hx::kits
