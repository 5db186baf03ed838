// Flight-combat kit: what projectiles deliver their damage into, and the delivery rules.
// The game's own damage component implements Damageable; the kit never knows its name.
#pragma once
#include <vector>

#include "platform/engine/engine.hpp"

namespace hx::kits {

class Damageable {
 public:
  virtual ~Damageable() = default;
  // killer: the root object of whoever caused the damage, or none.
  virtual void ApplyDamage(int damage, GameObject* killer) = 0;
};

// Told of each impact on its object (or a descendant) before the damage lands.
class HitListener {
 public:
  virtual ~HitListener() = default;
  virtual void OnHit(GameObject* by) = 0;
};

// The Damageable on the object itself, or on its nearest ancestor that has one; none otherwise.
Damageable* FindDamageable(GameObject& o);

// Blast damage at distance d from the centre of a blast of radius r: full at the centre,
// falling linearly to nothing at the edge (integer, rounded down).
int BlastDamage(int damage, float distance, float radius);

// Damage of one impact: `damage` in full to the Damageable of `struck` (or its ancestors), then a
// blast of `radius` around `point` into every other active Damageable object whose position lies
// strictly inside it. The shooter's own tree (`killer`) takes no damage from its own shots.
// On-hit reactions of the struck objects hear about it too.
void DeliverImpact(GameObject* struck, Vec3 point, int damage, float radius, GameObject* killer);

}  // namespace hx::kits
