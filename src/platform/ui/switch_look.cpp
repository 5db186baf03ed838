/*
 * Records both buttons' own colours in Start, before LateUpdate can paint the highlight over one
 * of them each frame.
 */
#include "platform/ui/switch_look.hpp"

namespace hx {

void SwitchLook::Start() {
  if (Image* i = on.get()) idleOn_ = i->color;
  if (Image* i = off.get()) idleOff_ = i->color;
  LateUpdate();
}

void SwitchLook::LateUpdate() {
  if (!isOn) return;
  const bool holds = isOn();
  if (Image* i = on.get()) i->color = holds ? active : idleOn_;
  if (Image* i = off.get()) i->color = holds ? idleOff_ : active;
}

}  // namespace hx
