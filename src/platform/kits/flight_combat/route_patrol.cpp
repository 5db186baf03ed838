/*
 * Spends a per-frame distance budget along the list of points, so one frame can pass several
 * points and the speed stays even across them. Next, Arrived and the object's position carry the
 * progress between frames. The afterStep hook runs last, even on frames after the route has ended.
 */
#include "platform/kits/flight_combat/route_patrol.hpp"

namespace hx::kits {

bool RoutePatrol::PointPosition(std::size_t i, Vec3& out) const {
  if (i >= Points.size()) return false;
  const GameObject* p = Points[i].get();
  if (!p) return false;
  out = p->transform().position();
  return true;
}

void RoutePatrol::Update() {
  float budget = Speed * Time::deltaTime();
  Transform& t = transform();
  // A few points per frame at most: a route of points on top of each other cannot hold the frame.
  for (std::size_t guard = 0; !Arrived && budget > 0 && guard < Points.size() + 1; ++guard) {
    if (Next < 0 || static_cast<std::size_t>(Next) >= Points.size()) {
      Arrived = true;
      break;
    }
    Vec3 target;
    if (!PointPosition(static_cast<std::size_t>(Next), target)) {
      ++Next;
      continue;
    }
    const Vec3 to = target - t.position();
    const float dist = to.magnitude();
    // The distance test keeps the division and LookRotation away from a near-zero direction.
    if (dist > 1e-4f && FacePath) t.SetRotation(Quat::LookRotation(to / dist));
    if (dist > budget) {
      // With 1 unit of budget and 4 to go, this moves a quarter of the way.
      t.SetPosition(t.position() + to * (budget / dist));
      break;
    }
    t.SetPosition(target);
    budget -= dist;
    ++Next;
    if (static_cast<std::size_t>(Next) >= Points.size()) {
      if (Loop)
        Next = 0;
      else
        Arrived = true;
    }
  }
  if (afterStep) afterStep(*this);
}

void RoutePatrol::Describe(Fields& f) {
  f.List("Points", Points);
  f.Field("Speed", Speed);
  f.Field("Loop", Loop);
  f.Field("Next", Next);
  f.Field("Arrived", Arrived);
}

}  // namespace hx::kits
