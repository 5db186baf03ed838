/*
 * Turns settings into the shooter kit's key names and lays a gamepad over the same input feed.
 * Apply runs once a frame: it adds or removes held names through Hold, which remembers the ones
 * the pad itself put there, and returns the look.
 */
#include "app/desktop/commando_input.hpp"

#include <algorithm>
#include <cmath>

#include "platform/services/settings.hpp"
#include "platform/services/settings_schema.hpp"

namespace heliops::desktop {

hx::kits::ShooterBindings CommandoBindingsFromSettings() {
  const hx::Settings& s = hx::Settings::Get();
  hx::kits::ShooterBindings b;
  // Each field's current value is the fallback, so the kit's default stands for an unset key.
  for (auto [key, field] : {std::pair{"input.commando.forward", &b.forward},
                            {"input.commando.back", &b.back},
                            {"input.commando.left", &b.left},
                            {"input.commando.right", &b.right},
                            {"input.commando.run", &b.run},
                            {"input.commando.jump", &b.jump},
                            {"input.commando.reload", &b.reload},
                            {"input.commando.use", &b.use},
                            {"input.commando.nextWeapon", &b.nextWeapon}})
    *field = s.String(key, *field);
  b.fireMouseButton = hx::SettingInt("input.commando.mouseFire", b.fireMouseButton);
  return b;
}

namespace {
float DeadZone(float v, float dz) {
  const float a = std::fabs(v);
  // Also drops NaN, which would pass the comparison.
  if (!std::isfinite(v) || a <= dz) return 0;
  // Rescaled so the look starts from zero at the zone's edge: with dz 0.15, 0.575 gives 0.5.
  return std::copysign(std::min(1.0f, (a - dz) / (1 - dz)), v);
}
}  // namespace

void CommandoPadMapper::Hold(std::set<std::string>& into, std::set<std::string>& mine, const std::string& name,
                             bool on) {
  if (name.empty()) return;
  if (on) {
    // A name already held, say by the keyboard, isn't claimed, so letting go on the pad leaves it
    // held.
    if (into.insert(name).second) mine.insert(name);
  } else if (mine.erase(name)) {
    into.erase(name);
  }
}

hx::Vec2 CommandoPadMapper::Apply(hx::InputFeed& feed, const CommandoPad& pad) {
  Hold(feed.buttonsHeld, myButtons_, bind_.fireButton, pad.rightTrigger > 0.3f);
  Hold(feed.keysHeld, myKeys_, bind_.jump, pad.a);
  Hold(feed.keysHeld, myKeys_, bind_.use, pad.x);
  // Stick y points down, so it is negated to make up positive.
  return {DeadZone(pad.rightX, deadZone_) * lookSpeed_, -DeadZone(pad.rightY, deadZone_) * lookSpeed_};
}

}  // namespace heliops::desktop
