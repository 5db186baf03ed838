// Shows which button of an on/off pair holds: the active one takes the highlight colour, the other
// keeps its own. Polled every frame, so a switch made anywhere (another screen, a settings file)
// shows at once.
#pragma once
#include <functional>

#include "platform/engine/engine.hpp"
#include "platform/ui/ui.hpp"

namespace hx {

class SwitchLook : public Component {
  HX_COMPONENT(SwitchLook)
 public:
  Ref<Image> on, off;
  Color active{0.42f, 0.78f, 0.36f, 1};
  std::function<bool()> isOn;  // the state the pair shows

  void Start() override;
  void LateUpdate() override;

 private:
  Color idleOn_{}, idleOff_{};  // the buttons' own colours
};

}  // namespace hx
