// One immediate-mode "BACK" button that returns to the hangar main menu.
#pragma once
#include "platform/engine/engine.hpp"
#include "platform/ui/gui.hpp"

namespace heliops {

class Reset : public hx::Component {
  HX_COMPONENT(Reset)
 public:
  void OnGUI() override;
  // Where the button is drawn on a screen of that size (GUI pixels, origin top-left).
  static hx::Rect ButtonRect(int screenWidth, int screenHeight);
};

}  // namespace heliops
