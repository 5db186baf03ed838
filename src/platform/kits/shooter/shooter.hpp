// The shooter kit: characters on foot, their weapons, pickups, explosives and soldiers.
// Game code includes this header, not the parts.
#pragma once

#include "platform/kits/hooks.hpp"                    // IWYU pragma: export
#include "platform/kits/shooter/character.hpp"        // IWYU pragma: export
#include "platform/kits/shooter/damage.hpp"           // IWYU pragma: export
#include "platform/kits/shooter/explosive.hpp"        // IWYU pragma: export
#include "platform/kits/shooter/fade.hpp"             // IWYU pragma: export
#include "platform/kits/shooter/input.hpp"            // IWYU pragma: export
#include "platform/kits/shooter/navigation_area.hpp"  // IWYU pragma: export
#include "platform/kits/shooter/pickup.hpp"           // IWYU pragma: export
#include "platform/kits/shooter/player.hpp"           // IWYU pragma: export
#include "platform/kits/shooter/soldier.hpp"          // IWYU pragma: export
#include "platform/kits/shooter/weapons.hpp"          // IWYU pragma: export
