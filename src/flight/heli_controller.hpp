// Flies the player's helicopter: forward and back touch buttons, attitude from tilt or the
// two named axes, a hard height band, and a "blocked" picture while touching a barrier.
#pragma once
#include "platform/engine/engine.hpp"
#include "platform/ui/gui.hpp"

namespace heliops {

class HeliController : public hx::Component {
  HX_COMPONENT(HeliController)
 public:
  hx::Vec3 rot;    // local Euler angles: x pitch, y heading, z bank
  hx::Vec3 input;  // x lateral, y longitudinal
  hx::Rect RectForward, RectForwardN, RectForwardP;
  hx::Rect RectBack, RectBackN, RectBackP;
  hx::Texture Forward;
  hx::Texture Back;
  hx::Texture Blockage;
  float UpperY = 120;
  float LowerY = 10;
  float speedmin = 20;
  float speedmax = 60;  // the loadout replaces it with the stored top speed
  bool bound = false;
  hx::Vec2 hitPoint;

  void Start() override;
  void Update() override;
  void OnGUI() override;
  void OnCollisionEnter(const hx::Collision& c) override;
  void OnCollisionExit(const hx::Collision& c) override;

  void Begin2(int finger, hx::Vec2 p);
  void Ended2(int finger, hx::Vec2 p);
  void Cancelled2(int finger, hx::Vec2 p);
  void Moved2(int finger, hx::Vec2 p);
  void Stationary2(int finger, hx::Vec2 p);

  void Describe(hx::Fields& f) override;

  // The button rectangles for a screen of w x h pixels: forward normal, forward pressed,
  // back normal, back pressed.
  static void ButtonRects(float w, float h, hx::Rect& fn, hx::Rect& fp, hx::Rect& bn, hx::Rect& bp);
  // Tilt on Android, the two named axes elsewhere.
  static hx::Vec3 ReadInput();

 private:
  void Held(hx::Vec2 p);
  // The buttons for the present screen size; recomputed when the window changes, pressed stays pressed.
  void Layout();
  int layoutW_ = 0, layoutH_ = 0;
};

}  // namespace heliops
