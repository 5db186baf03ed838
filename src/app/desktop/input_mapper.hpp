// Device input to the engine's input feed: keys, mouse, touch-screen fingers and a
// gamepad become named keys, axes, touches and the pointer. No SDL here: the event
// pump (desktop.cpp) names the keys and buttons, tests drive this directly.
#pragma once
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/desktop/commando_input.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/gui.hpp"

namespace heliops::desktop {

// The on-screen flight buttons the keyboard and gamepad press with virtual fingers,
// by the texture name the game draws them with. The only game names the front end knows.
enum class PadButton { Forward, Back, Gun, Missile, kCount };
struct VirtualButton {
  PadButton which;
  const char* texture;
  int finger;  // reserved finger id, far from real ones
};
inline constexpr std::array<VirtualButton, 4> kVirtualButtons{{
    {PadButton::Forward, "Forward", 1001},
    {PadButton::Back, "Back", 1002},
    {PadButton::Gun, "Fire", 1003},
    {PadButton::Missile, "FireRocket", 1004},
}};

// Which keys do what; defaults, replaced by "input.keys.<action>" lists in the settings.
// Flying forward and tilting have keys of their own, so the helicopter can fly level or climb.
struct KeyBindings {
  std::vector<std::string> up{"UpArrow"}, down{"DownArrow"};
  std::vector<std::string> left{"A", "LeftArrow"}, right{"D", "RightArrow"};
  std::vector<std::string> forward{"W"}, back{"S"};
  std::vector<std::string> gun{"Space"}, missile{"F"};
  std::vector<std::string> pause{"P"};                      // like the back key
  std::vector<std::string> press{"Return", "KeypadEnter"};  // the focused button, in menus
  float mouseSensitivity = 0.1f;                            // "Mouse X"/"Mouse Y" per pixel moved
  float footMouseSensitivity = 0.1f;                        // the same while a character is on foot
  float stickDeadZone = 0.15f;
  hx::kits::ShooterBindings commando;  // on foot, see commando_input.hpp
  float padLookSpeed = 1.5f;           // "Mouse X"/"Mouse Y" per frame at full right stick
  bool invertLook = false;             // the mouse and the right stick pitch the other way
  static KeyBindings FromSettings();
};

// Gamepad state in SDL's game-controller terms, normalised: sticks -1..1 (y down),
// triggers 0..1.
struct PadState {
  float leftX = 0, leftY = 0, leftTrigger = 0, rightTrigger = 0;
  bool a = false, b = false, start = false;
  float rightX = 0, rightY = 0;
  bool x = false;
  bool dpadUp = false, dpadDown = false, dpadLeft = false, dpadRight = false;
};

// Where there are no flight buttons on screen (a menu, a dialog), the arrows, the stick and the
// pad's cross move a focus between the visible buttons, Enter or A presses the focused one, and
// B is the back key. One step per press. dx, dy: -1, 0 or 1, y down.
struct MenuStep {
  int dx = 0, dy = 0;
  bool press = false;
  bool operator==(const MenuStep&) const = default;
};

class InputMapper {
 public:
  explicit InputMapper(KeyBindings b = {})
      : bind_(std::move(b)), commando_(bind_.commando, bind_.padLookSpeed, bind_.stickDeadZone) {}
  const KeyBindings& bindings() const { return bind_; }
  // New bindings (the options screen changed them); keys, buttons and the pad held now stay held,
  // so a press that is still down is not seen again as a new one.
  void SetBindings(KeyBindings b) {
    bind_ = std::move(b);
    commando_.SetBindings(bind_.commando, bind_.padLookSpeed, bind_.stickDeadZone);
  }

  // Events, positions in GUI pixels (origin top-left).
  void KeyDown(const std::string& name);
  void KeyUp(const std::string& name);
  void MouseMove(float x, float y, float dx, float dy);
  void MouseButton(int button, bool down, float x, float y);
  void FingerDown(long long id, float x, float y);
  void FingerMove(long long id, float x, float y);
  void FingerUp(long long id);
  void Pad(const PadState& p);
  void PadRemoved() { Pad(PadState{}); }
  // Focus lost: everything held is let go, so no key sticks.
  void ReleaseAll();

  // Writes this frame's device state into the feed. `lastDrawList` is the previous
  // frame's immediate-mode GUI, where the flight buttons are found.
  void Apply(hx::InputFeed& feed, const std::vector<hx::GuiItem>& lastDrawList);
  // A character on foot reads the look: the mouse turns it at the on-foot sensitivity.
  void OnFoot(bool on) { onFoot_ = on; }

  bool held(PadButton b) const { return depth(b) > 0; }
  // How far a button is pressed, 0..1: keys press fully, the triggers as deep as they are held.
  float depth(PadButton b) const;
  float horizontal() const;
  float vertical() const;
  // The menu steps of the last Apply.
  const std::vector<MenuStep>& menuSteps() const { return menuSteps_; }

 private:
  bool AnyHeld(const std::vector<std::string>& keys) const;
  bool AnyPressed(const std::vector<std::string>& keys) const;  // went down since the last Apply
  void MenuSteps(bool inMenu);
  void SetAxis(hx::InputFeed& feed, const std::string& axis, float value);

  KeyBindings bind_;
  CommandoPadMapper commando_;
  std::set<std::string> held_;     // keys held now
  std::set<std::string> fedHeld_;  // keys this mapper put into feed.keysHeld
  std::vector<std::string> taps_;  // went down and up before a frame saw them
  std::set<std::string> downSinceApply_;
  float mouseDx_ = 0, mouseDy_ = 0;
  float pointerX_ = 0, pointerY_ = 0;
  bool pointerMoved_ = false;
  std::array<bool, 3> mouse_{};
  bool mouseChanged_ = false;
  std::array<bool, 3> mouseDownSinceApply_{}, mouseUpLater_{};
  std::map<long long, int> fingerIds_;           // device finger -> feed finger id
  std::map<int, std::array<float, 2>> fingers_;  // feed finger id -> position
  std::set<int> liftedFingers_;
  PadState pad_, padSeen_;  // now, and at the last Apply
  bool padStartTap_ = false;
  bool onFoot_ = false;
  std::vector<MenuStep> menuSteps_;
  std::map<std::string, float> writtenAxes_;  // what this mapper last wrote, so scripts' axes stay
  std::set<int> virtualDown_;
  std::array<float, kVirtualButtons.size()> duty_{};  // share of a press carried to the next frame
};

// "Escape", "Space", "W", "UpArrow", "LeftShift", "Return", "F1"... from SDL's key name
// ("Escape", "Space", "W", "Up", "Left Shift", "Return", "F1").
std::string KeyNameFromSdl(const std::string& sdlName);

}  // namespace heliops::desktop
