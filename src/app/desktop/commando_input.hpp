// The commando's desktop controls. Keys and the mouse reach the shooter kit by name, so the
// front end only hands it the bound key names; a gamepad adds look on the right stick, fire on
// the right trigger, jump on A and use on X (Start is the back key for every scene).
#pragma once
#include <set>
#include <string>

#include "platform/input/input.hpp"
#include "platform/kits/shooter/shooter.hpp"

namespace heliops::desktop {

// "input.commando.<action>" key names (forward, back, left, right, run, jump, reload, use,
// nextWeapon) and
// "input.commando.mouseFire" (the mouse button that fires, -1 for none).
hx::kits::ShooterBindings CommandoBindingsFromSettings();

struct CommandoPad {
  float rightX = 0, rightY = 0;  // -1..1, y down
  float rightTrigger = 0;        // 0..1
  bool a = false, x = false;
};

class CommandoPadMapper {
 public:
  explicit CommandoPadMapper(hx::kits::ShooterBindings b = {}, float lookSpeed = 1.5f, float deadZone = 0.15f)
      : bind_(std::move(b)), lookSpeed_(lookSpeed), deadZone_(deadZone) {}
  // Holds the fire button and the jump and use keys while the pad holds theirs, and returns the
  // look this frame in "Mouse X" / "Mouse Y" units.
  hx::Vec2 Apply(hx::InputFeed& feed, const CommandoPad& pad);
  // New keys and speeds; what the pad holds now stays held.
  void SetBindings(hx::kits::ShooterBindings b, float lookSpeed, float deadZone) {
    bind_ = std::move(b);
    lookSpeed_ = lookSpeed;
    deadZone_ = deadZone;
  }

 private:
  void Hold(std::set<std::string>& into, std::set<std::string>& mine, const std::string& name, bool on);
  hx::kits::ShooterBindings bind_;
  float lookSpeed_, deadZone_;
  std::set<std::string> myKeys_, myButtons_;
};

}  // namespace heliops::desktop
