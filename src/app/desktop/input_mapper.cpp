#include "app/desktop/input_mapper.hpp"

#include <algorithm>
#include <cmath>

#include "app/desktop/heli_input.hpp"
#include "platform/kits/helicopter/heli_flight.hpp"
#include "platform/services/settings.hpp"
#include "platform/services/settings_schema.hpp"

namespace heliops::desktop {

KeyBindings KeyBindings::FromSettings() {
  const hx::Settings& s = hx::Settings::Get();
  KeyBindings b;
  b.up = s.Strings("input.keys.up", b.up);
  b.down = s.Strings("input.keys.down", b.down);
  b.left = s.Strings("input.keys.left", b.left);
  b.right = s.Strings("input.keys.right", b.right);
  b.forward = s.Strings("input.keys.forward", b.forward);
  b.back = s.Strings("input.keys.back", b.back);
  b.gun = s.Strings("input.keys.gun", b.gun);
  b.missile = s.Strings("input.keys.missile", b.missile);
  b.pause = s.Strings("input.keys.pause", b.pause);
  b.press = s.Strings("input.keys.press", b.press);
  b.mouseSensitivity = hx::SettingFloat("input.mouseSensitivity", b.mouseSensitivity);
  b.footMouseSensitivity = hx::SettingFloat("input.commando.mouseSensitivity", b.mouseSensitivity);
  b.stickDeadZone = hx::SettingFloat("input.stickDeadZone", b.stickDeadZone);
  b.commando = CommandoBindingsFromSettings();
  b.padLookSpeed = hx::SettingFloat("input.commando.padLookSpeed", b.padLookSpeed);
  b.invertLook = hx::SettingBool("input.invertLook");
  return b;
}

void InputMapper::KeyDown(const std::string& name) {
  if (name.empty() || held_.count(name)) return;  // key repeat
  held_.insert(name);
  downSinceApply_.insert(name);
}

void InputMapper::KeyUp(const std::string& name) {
  if (!held_.erase(name)) return;
  // Down and up before any frame saw it: still a press, for one frame.
  if (downSinceApply_.erase(name)) taps_.push_back(name);
}

void InputMapper::MouseMove(float x, float y, float dx, float dy) {
  pointerX_ = x;
  pointerY_ = y;
  pointerMoved_ = true;
  mouseDx_ += dx;
  mouseDy_ += dy;
  if (mouse_[0] && fingers_.count(0)) fingers_[0] = {x, y};
}

void InputMapper::MouseButton(int button, bool down, float x, float y) {
  if (button < 0 || button > 2) return;
  pointerX_ = x;
  pointerY_ = y;
  pointerMoved_ = true;
  auto b = static_cast<std::size_t>(button);
  if (down) {
    mouse_[b] = true;
    mouseChanged_ = true;
    mouseDownSinceApply_[b] = true;
    if (button == 0) {
      fingers_[0] = {x, y};
      liftedFingers_.erase(0);
    }
  } else {
    if (mouseDownSinceApply_[b]) {
      mouseUpLater_[b] = true;  // a click inside one frame still shows as down first
    } else {
      mouse_[b] = false;
      mouseChanged_ = true;
    }
    if (button == 0 && fingers_.count(0)) liftedFingers_.insert(0);
  }
}

void InputMapper::FingerDown(long long id, float x, float y) {
  if (fingerIds_.count(id)) return;
  int f = 1;
  while (fingers_.count(f)) ++f;
  fingerIds_[id] = f;
  fingers_[f] = {x, y};
}

void InputMapper::FingerMove(long long id, float x, float y) {
  auto it = fingerIds_.find(id);
  if (it != fingerIds_.end()) fingers_[it->second] = {x, y};
}

void InputMapper::FingerUp(long long id) {
  auto it = fingerIds_.find(id);
  if (it == fingerIds_.end()) return;
  liftedFingers_.insert(it->second);
  fingerIds_.erase(it);
}

void InputMapper::Pad(const PadState& p) {
  if (p.start && !pad_.start) padStartTap_ = true;
  pad_ = p;
}

void InputMapper::ReleaseAll() {
  for (const auto& k : std::set<std::string>(held_)) KeyUp(k);
  for (int b = 0; b < 3; ++b)
    if (mouse_[static_cast<std::size_t>(b)]) MouseButton(b, false, pointerX_, pointerY_);
  for (const auto& [dev, f] : fingerIds_) liftedFingers_.insert(f);
  fingerIds_.clear();
  pad_ = PadState{};
}

bool InputMapper::AnyHeld(const std::vector<std::string>& keys) const {
  for (const auto& k : keys)
    if (held_.count(k) || std::find(taps_.begin(), taps_.end(), k) != taps_.end()) return true;
  return false;
}

bool InputMapper::AnyPressed(const std::vector<std::string>& keys) const {
  for (const auto& k : keys)
    if (downSinceApply_.count(k) || std::find(taps_.begin(), taps_.end(), k) != taps_.end()) return true;
  return false;
}

void InputMapper::MenuSteps(bool inMenu) {
  menuSteps_.clear();
  if (!inMenu) return;
  auto edge = [](bool now, bool before) { return now && !before; };
  constexpr float kPush = 0.5f;
  const bool up = AnyPressed(bind_.up) || AnyPressed({"W"}) || edge(pad_.dpadUp, padSeen_.dpadUp) ||
                  edge(pad_.leftY < -kPush, padSeen_.leftY < -kPush);
  const bool down = AnyPressed(bind_.down) || AnyPressed({"S"}) || edge(pad_.dpadDown, padSeen_.dpadDown) ||
                    edge(pad_.leftY > kPush, padSeen_.leftY > kPush);
  const bool left = AnyPressed(bind_.left) || edge(pad_.dpadLeft, padSeen_.dpadLeft) ||
                    edge(pad_.leftX < -kPush, padSeen_.leftX < -kPush);
  const bool right = AnyPressed(bind_.right) || edge(pad_.dpadRight, padSeen_.dpadRight) ||
                     edge(pad_.leftX > kPush, padSeen_.leftX > kPush);
  if (up) menuSteps_.push_back({0, -1, false});
  if (down) menuSteps_.push_back({0, 1, false});
  if (left) menuSteps_.push_back({-1, 0, false});
  if (right) menuSteps_.push_back({1, 0, false});
  if (AnyPressed(bind_.press) || edge(pad_.a, padSeen_.a)) menuSteps_.push_back({0, 0, true});
}

namespace {
float DeadZone(float v, float dz) {
  float a = std::fabs(v);
  if (a <= dz) return 0;
  return std::copysign((a - dz) / (1 - dz), v);
}

// A trigger past its dead zone, 0..1; near the end of its travel counts as fully pressed, since
// worn triggers seldom report 1. A broken reading is no press.
float TriggerDepth(float t, float dz) {
  if (!std::isfinite(t)) return 0;
  const float d = DeadZone(std::clamp(t, 0.0f, 1.0f), dz);
  return d >= 0.95f ? 1.0f : d;
}
}  // namespace

float InputMapper::depth(PadButton b) const {
  const float dz = bind_.stickDeadZone;
  switch (b) {
    case PadButton::Forward:
      return AnyHeld(bind_.forward) ? 1.0f : TriggerDepth(pad_.rightTrigger, dz);
    case PadButton::Back:
      return AnyHeld(bind_.back) ? 1.0f : TriggerDepth(pad_.leftTrigger, dz);
    case PadButton::Gun:
      return AnyHeld(bind_.gun) || pad_.a ? 1.0f : 0.0f;
    case PadButton::Missile:
      return AnyHeld(bind_.missile) || pad_.b ? 1.0f : 0.0f;
    case PadButton::kCount:
      break;
  }
  return 0;
}

float InputMapper::horizontal() const {
  float keys = (AnyHeld(bind_.right) ? 1.0f : 0.0f) - (AnyHeld(bind_.left) ? 1.0f : 0.0f);
  return std::clamp(keys + DeadZone(pad_.leftX, bind_.stickDeadZone), -1.0f, 1.0f);
}

float InputMapper::vertical() const {
  float keys = (AnyHeld(bind_.up) ? 1.0f : 0.0f) - (AnyHeld(bind_.down) ? 1.0f : 0.0f);
  return std::clamp(keys - DeadZone(pad_.leftY, bind_.stickDeadZone), -1.0f, 1.0f);
}

void InputMapper::SetAxis(hx::InputFeed& feed, const std::string& axis, float value) {
  // Only changes are written, so a script's `axis` holds while the devices are idle.
  auto it = writtenAxes_.find(axis);
  float last = it == writtenAxes_.end() ? 0.0f : it->second;
  if (value == last) return;
  feed.axes[axis] = value;
  writtenAxes_[axis] = value;
}

void InputMapper::Apply(hx::InputFeed& feed, const std::vector<hx::GuiItem>& lastDrawList) {
  // The pad's keys first: a key the keyboard holds too is put back below.
  const hx::Vec2 padLook = commando_.Apply(feed, {pad_.rightX, pad_.rightY, pad_.rightTrigger, pad_.a, pad_.x});
  // Keys: the game sees every named key held, and the quick ones as taps.
  for (auto it = fedHeld_.begin(); it != fedHeld_.end();) {
    if (!held_.count(*it)) {
      feed.keysHeld.erase(*it);
      it = fedHeld_.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& k : held_)
    if (feed.keysHeld.insert(k).second) fedHeld_.insert(k);
  for (const auto& k : taps_) feed.keyTaps.push_back(k);
  // Start, the pause keys and, in menus, B are the device back key.
  bool flying = false;
  for (const hx::GuiItem& g : lastDrawList)
    for (const VirtualButton& vb : kVirtualButtons)
      flying = flying || (g.kind != hx::GuiItem::Kind::Label && g.texture.name == vb.texture);
  const bool back = padStartTap_ || AnyPressed(bind_.pause) || (!flying && pad_.b && !padSeen_.b);
  if (back) feed.keyTaps.push_back("Escape");
  MenuSteps(!flying);

  SetAxis(feed, "Horizontal", horizontal());
  SetAxis(feed, "Vertical", vertical());
  const HeliPadAxes heli = HeliAxesFromPad(pad_, bind_.stickDeadZone);
  SetAxis(feed, hx::kits::kHeliLiftAxis, heli.lift);
  SetAxis(feed, hx::kits::kHeliYawAxis, heli.yaw);
  const float sensitivity = onFoot_ ? bind_.footMouseSensitivity : bind_.mouseSensitivity;
  SetAxis(feed, "Mouse X", mouseDx_ * sensitivity + padLook.x);
  const float lookY = -mouseDy_ * sensitivity + padLook.y;
  SetAxis(feed, "Mouse Y", bind_.invertLook ? -lookY : lookY);

  if (pointerMoved_) feed.PointerGui(pointerX_, pointerY_);
  if (mouseChanged_) feed.mouse = mouse_;

  // Fingers: new ones go down, known ones move, lifted ones go up.
  std::set<int> justDown, liftLater;
  for (const auto& [id, pos] : fingers_) {
    if (!feed.fingers.count(id)) {
      feed.TouchDown(id, pos[0], pos[1]);
      justDown.insert(id);
    } else {
      feed.TouchMove(id, pos[0], pos[1]);
    }
    feed.fingers.at(id).fromPointer = id == 0;  // finger 0 is the left mouse button
  }
  for (int id : liftedFingers_) {
    if (justDown.count(id)) {
      liftLater.insert(id);  // a tap inside one frame: down now, up in the next
      continue;
    }
    feed.TouchLift(id);
    fingers_.erase(id);
  }

  // Virtual fingers rest on the flight buttons the game drew last frame. The game flies one step
  // for every frame a finger rests on a button, so a button pressed part way (a trigger held half
  // down) has its finger on the button in that share of the frames and just above it in the others.
  for (std::size_t i = 0; i < kVirtualButtons.size(); ++i) {
    const VirtualButton& vb = kVirtualButtons[i];
    const hx::GuiItem* item = nullptr;
    for (const hx::GuiItem& g : lastDrawList)
      if (g.kind != hx::GuiItem::Kind::Label && g.texture.name == vb.texture && std::isfinite(g.rect.x) &&
          std::isfinite(g.rect.y) && std::isfinite(g.rect.width) && std::isfinite(g.rect.height))
        item = &g;  // the last drawn is on top
    const float share = depth(vb.which);
    bool want = share > 0 && item;
    bool down = virtualDown_.count(vb.finger) > 0;
    if (want) {
      float cx = item->rect.x + item->rect.width * 0.5f, cy = item->rect.y + item->rect.height * 0.5f;
      if (!down || !feed.fingers.count(vb.finger)) {
        feed.TouchDown(vb.finger, cx, cy);  // a touch's first frame flies no step
        duty_[i] = 0;
      } else {
        duty_[i] += share;
        const bool on = duty_[i] >= 1.0f - 1e-4f;
        if (on) duty_[i] -= 1.0f;
        feed.TouchMove(vb.finger, cx, on ? cy : item->rect.y - item->rect.height * 0.75f);
      }
      virtualDown_.insert(vb.finger);
    } else if (down) {
      feed.TouchLift(vb.finger);
      virtualDown_.erase(vb.finger);
      duty_[i] = 0;
    }
  }

  // What this frame saw is spent; releases held back for one frame happen now.
  taps_.clear();
  downSinceApply_.clear();
  padStartTap_ = false;
  padSeen_ = pad_;
  mouseDx_ = mouseDy_ = 0;
  pointerMoved_ = false;
  mouseChanged_ = false;
  liftedFingers_ = std::move(liftLater);
  for (std::size_t b = 0; b < 3; ++b) {
    mouseDownSinceApply_[b] = false;
    if (mouseUpLater_[b]) {
      mouseUpLater_[b] = false;
      mouse_[b] = false;
      mouseChanged_ = true;
    }
  }
}

std::string KeyNameFromSdl(const std::string& n) {
  static const std::map<std::string, std::string> kNames{
      {"Up", "UpArrow"},
      {"Down", "DownArrow"},
      {"Left", "LeftArrow"},
      {"Right", "RightArrow"},
      {"Left Shift", "LeftShift"},
      {"Right Shift", "RightShift"},
      {"Left Ctrl", "LeftControl"},
      {"Right Ctrl", "RightControl"},
      {"Left Alt", "LeftAlt"},
      {"Right Alt", "RightAlt"},
      {"Backspace", "Backspace"},
      {"Return", "Return"},
      {"Keypad Enter", "KeypadEnter"},
      {"Tab", "Tab"},
      {"Escape", "Escape"},
      {"Space", "Space"},
  };
  auto it = kNames.find(n);
  if (it != kNames.end()) return it->second;
  std::string out;
  for (char c : n)
    if (c != ' ') out += c;
  return out;
}

}  // namespace heliops::desktop
