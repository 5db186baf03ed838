/*
 * Saves both images' own colours in Start before LateUpdate first paints over them, then recolours
 * the pair from adsettings::Enabled(); missing images are skipped.
 */
#include "ads/ads_switch_look.hpp"

#include "ads/ad_settings.hpp"

namespace heliops {

void AdsSwitchLook::Start() {
  if (hx::Image* i = adson.get()) idleOn_ = i->color;
  if (hx::Image* i = adsoff.get()) idleOff_ = i->color;
  LateUpdate();
}

void AdsSwitchLook::LateUpdate() {
  const bool on = adsettings::Enabled();
  if (hx::Image* i = adson.get()) i->color = on ? active : idleOn_;
  if (hx::Image* i = adsoff.get()) i->color = on ? idleOff_ : active;
}

}  // namespace heliops
