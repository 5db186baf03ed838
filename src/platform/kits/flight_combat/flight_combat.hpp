// The flight-combat kit: aircraft, their weapons, the HUD and route patrols.
// Game code includes this header, not the parts.
#pragma once

#include "platform/kits/flight_combat/aircraft.hpp"      // IWYU pragma: export
#include "platform/kits/flight_combat/hud.hpp"           // IWYU pragma: export
#include "platform/kits/flight_combat/route_patrol.hpp"  // IWYU pragma: export
#include "platform/kits/flight_combat/weapons.hpp"       // IWYU pragma: export
