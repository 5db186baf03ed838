// The ground the paradrop and the missions scene share, so a landing point of one is a place in
// the other.
#pragma once
#include "scenes/content.hpp"

namespace heliops::campaignworld {

inline constexpr float kHalf = 600;  // the terrain spans -kHalf..kHalf on x and z; its top is y = 0

// The terrain with its collider, and the scenery on it (rocks with colliders, trees, huts).
void BuildGround(hx::Engine& e);
// The walkable ground of the play area for soldiers and dogs; made last, once the scene stands.
void AddNavigation(hx::Engine& e);

}  // namespace heliops::campaignworld
