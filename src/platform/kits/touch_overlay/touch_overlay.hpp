// Touch-control overlay: a move stick, a look pad and fire, jump, reload, use and weapon buttons on the input
// layer's multi-touch, turned into the frame's ShooterCommand. Each finger belongs to the control it went
// down on until it lifts: the stick's zone (the lower left), a button, or the look pad (the rest of the
// screen right of its left 40 %). Drawn in the GUI pass while enabled.
#pragma once
#include <array>
#include <map>

#include "platform/engine/engine.hpp"
#include "platform/kits/shooter_command.hpp"
#include "platform/ui/gui.hpp"

namespace hx::kits {

class TouchOverlay : public Component {
  HX_COMPONENT(TouchOverlay)
 public:
  enum Control {
    Stick = 0,
    LookPad = 1,
    FireButton = 2,
    JumpButton = 3,
    ReloadButton = 4,
    UseButton = 5,
    WeaponButton = 6,  // the next owned weapon
    kControls
  };

  float StickRadius = 90;  // pixels at a 720-pixel-high screen (every size scales with the height)
  float ButtonRadius = 48;
  float FireRadius = 64;
  float Margin = 36;
  float LookSensitivity = 0.25f;  // degrees per pixel the look finger moves
  float RunThreshold = 0.95f;     // the stick pushed this far runs
  Texture StickBase, StickKnob, ButtonImage, FireImage;

  // This frame's command from the fingers (read once a frame, whoever asks first).
  const ShooterCommand& Current();
  // Where a control lies on a screen of this size, GUI pixels (the look pad: its rectangle).
  Rect ControlRect(Control c, int screenWidth, int screenHeight) const;
  // The stick's deflection this frame, -1..1 (y up the screen is forward).
  Vec2 StickValue() const { return stick_; }
  // The control a finger going down at this GUI point would take (kControls: none).
  Control ControlAt(Vec2 gui, int screenWidth, int screenHeight) const { return Claim(gui, screenWidth, screenHeight); }
  // Fingers held on a control this frame.
  int FingersOn(Control c) const;

  void OnDisable() override;
  void OnGUI() override;
  void Describe(Fields& f) override;

 private:
  void Read();
  Control Claim(Vec2 gui, int w, int h) const;
  ShooterCommand current_;
  std::map<int, Control> fingers_;  // finger id -> the control it went down on
  Vec2 stickOrigin_{};
  Vec2 stick_{};
  uint64_t readFrame_ = ~uint64_t{0};
};

}  // namespace hx::kits
