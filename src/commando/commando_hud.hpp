// The commando's hit points and the held weapon's rounds, refreshed every frame, the names of
// the touch overlay's buttons on them, and changing weapons: the next-weapon key, or a tap on
// the rounds.
#pragma once
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/kits/touch_overlay/touch_overlay.hpp"
#include "platform/ui/ui.hpp"

namespace heliops {

class CommandoHud : public hx::Component {
  HX_COMPONENT(CommandoHud)
 public:
  hx::Ref<hx::GameObject> Player;  // the object with the shooter kit's player
  hx::Ref<hx::Text> Health;
  hx::Ref<hx::Text> Ammo;
  hx::Ref<hx::kits::TouchOverlay> Overlay;

  void Update() override;
  void OnGUI() override;
  void NextWeapon();
  void Operations(hx::Ops& ops) override;
  void Describe(hx::Fields& f) override;

  static constexpr const char* kJump = "JUMP";
  static constexpr const char* kReload = "RELOAD";
  static constexpr const char* kUse = "USE";
};

}  // namespace heliops
