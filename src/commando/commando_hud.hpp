// The commando's hit points and the held weapon's rounds, refreshed every frame, the names of
// the touch overlay's buttons on them, and changing weapons: the next-weapon key, or a tap on
// the rounds. A newcomer's first hint at the start, and the prompt to take the gun he looks at.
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
  hx::Ref<hx::Text> Prompt;  // "E  Take Assault rifle" while the aim rests on a pickup with a caption
  hx::Ref<hx::Text> Hint;    // what to do, shown at the start
  float HintSeconds = 8;     // the hint goes after this, or once he has walked a little
  hx::Texture HitMark = hx::MakeTexture("hitmarker");      // over the crosshair a moment after a hit
  hx::Texture DamageMark = hx::MakeTexture("damagemark");  // at the screen's edge, towards who hurt him

  void Update() override;
  void OnGUI() override;
  void NextWeapon();
  void Operations(hx::Ops& ops) override;
  void Describe(hx::Fields& f) override;

  static constexpr const char* kJump = "JUMP";
  static constexpr const char* kReload = "RELOAD";
  static constexpr const char* kUse = "USE";
  static constexpr float kHintWalk = 1.5f;  // metres from the start that count as his first move
  static constexpr double kHitMarkSeconds = 0.2;
  static constexpr double kDamageMarkSeconds = 1;

 private:
  void DrawMarks(int w, int h);
  hx::Vec3 start_;
  double startTime_ = 0;
  bool started_ = false;
};

}  // namespace heliops
