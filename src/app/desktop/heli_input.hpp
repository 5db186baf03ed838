// The boarded helicopter on a gamepad: the triggers climb and descend, the right stick turns
// (the left stick already flies it through "Horizontal" and "Vertical").
#pragma once
#include "app/desktop/input_mapper.hpp"

namespace heliops::desktop {

struct HeliPadAxes {
  float lift = 0, yaw = 0;  // -1..1
};
HeliPadAxes HeliAxesFromPad(const PadState& pad, float deadZone);

}  // namespace heliops::desktop
