/*
 * Turns a gamepad's state into helicopter lift and yaw, rescaling each input past its dead zone.
 */
#include "app/desktop/heli_input.hpp"

#include <algorithm>
#include <cmath>

namespace heliops::desktop {

namespace {
float Dead(float v, float dz) {
  if (!std::isfinite(v)) return 0;
  const float a = std::fabs(v);
  if (a <= dz) return 0;
  // Starts from zero at the zone's edge: 0.6 with dz 0.2 gives 0.5.
  return std::copysign(std::min(1.0f, (a - dz) / (1 - dz)), v);
}
}  // namespace

HeliPadAxes HeliAxesFromPad(const PadState& pad, float deadZone) {
  HeliPadAxes h;
  h.lift = std::clamp(Dead(pad.rightTrigger, deadZone) - Dead(pad.leftTrigger, deadZone), -1.0f, 1.0f);
  h.yaw = Dead(pad.rightX, deadZone);
  return h;
}

}  // namespace heliops::desktop
