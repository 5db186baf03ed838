// One immediate-mode "BACK" button that returns to the hangar main menu.
#pragma once
#include "platform/audio/audio.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/gui.hpp"

namespace heliops {

class Reset : public hx::Component {
  HX_COMPONENT(Reset)
 public:
  hx::AudioClip click;  // heard like every other button of the hangar

  void OnGUI() override;
  void Describe(hx::Fields& f) override;
  // Where the button is drawn on a screen of that size (GUI pixels, origin top-left).
  static hx::Rect ButtonRect(int screenWidth, int screenHeight);
};

}  // namespace heliops
