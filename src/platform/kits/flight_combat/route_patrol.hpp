// Route following: moves its object along a list of points at a steady speed, facing where it goes.
#pragma once
#include <functional>
#include <vector>

#include "platform/engine/engine.hpp"

namespace hx::kits {

class RoutePatrol : public Component {
  HX_COMPONENT(RoutePatrol)
 public:
  std::vector<Ref<GameObject>> Points;  // the route, in order; missing points are skipped
  float Speed = 20;                     // units per second of game time
  bool Loop = false;                    // back to the first point after the last, or stop there
  bool FacePath = true;
  int Next = 0;          // the point it heads for
  bool Arrived = false;  // a route without Loop has ended
  // Runs every frame after the route step: where a game adds its rules to the route.
  std::function<void(RoutePatrol&)> afterStep;

  // The world position of route point i, if it exists.
  bool PointPosition(std::size_t i, Vec3& out) const;

  void Update() override;
  void Describe(Fields& f) override;
};

}  // namespace hx::kits
