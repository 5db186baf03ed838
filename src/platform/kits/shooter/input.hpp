// Shooter kit: what a character is told to do in one frame, and where that comes from.
// Keyboard and mouse, the named axes, the touch overlay and code all feed one ShooterCommand.
#pragma once
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/kits/shooter_command.hpp"

namespace hx::kits {

class TouchOverlay;

// Key names the keyboard part reads; the front end sets them from its key bindings.
struct ShooterBindings {
  std::string forward = "W", back = "S", left = "A", right = "D";
  std::string run = "LeftShift", jump = "Space", reload = "R", use = "E";
  std::string nextWeapon = "Q";
  std::string fireButton = "Fire1";  // a named button of the input layer
  int fireMouseButton = 0;           // -1: the mouse does not fire
};

// Builds the frame's command for the character on its object. Reading is lazy and once a frame, so
// whichever component asks first in a frame gets the same command as the others.
// On the "android" platform identity the devices are not read: the touch overlay is the way to play.
class ShooterInput : public Component {
  HX_COMPONENT(ShooterInput)
 public:
  static ShooterBindings bindings;  // shared by every character; set once by the front end
  // The last frame a character read the devices (all ones: never); the front end tells on foot
  // from flying by it.
  static uint64_t devicesReadFrame;
  static bool ReadDevicesLately();  // this frame or the two before

  float LookSensitivity = 3;  // degrees per unit of "Mouse X" / "Mouse Y"
  bool ReadDevices = true;    // keys, mouse, axes
  Ref<TouchOverlay> Overlay;  // the scene's enabled overlay when none (looked up at most once a second)

  // This frame's command.
  const ShooterCommand& Current();
  // Adds a command from code to the next frame's one only (scripts and tests drive a character so).
  void Push(const ShooterCommand& c);

  void Describe(Fields& f) override;

 private:
  void Build();
  bool PointerOnControl() const;
  ShooterCommand current_, pushed_;
  uint64_t builtFrame_ = ~uint64_t{0};
  double nextOverlaySearch_ = -1;
};

}  // namespace hx::kits
