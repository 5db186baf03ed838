// A player's view that can be turned to face a point: the commando's first-person look, the
// arcade aircraft's camera. Tools (the automation script's `aim`) find it on the active object
// tagged "Player" or its descendants; the kit that owns the view implements it.
#pragma once
#include "platform/engine/math.hpp"

namespace hx::kits {

class Aimable {
 public:
  virtual ~Aimable() = default;
  // Turn the view (and whatever aims with it) to look at a world point, now.
  virtual void AimAt(Vec3 world) = 0;
};

}  // namespace hx::kits
