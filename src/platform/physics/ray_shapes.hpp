// Internal to the physics module: exact ray tests against our three shapes in their local frame.
// Exact rather than Bullet's margin-rounded convex casts, and with the rule that a ray starting inside a
// shape does not hit it.
#pragma once
#include <algorithm>  // std::min
#include <cmath>
#include <optional>
#include <utility>  // std::swap

#include "platform/engine/math.hpp"

namespace hx::physics::detail {

struct LocalRayHit {
  float t;      // distance along the unit direction
  Vec3 normal;  // unit, local frame
};

// `d` is a unit vector. Hits beyond maxT, behind the origin, or with the origin inside are misses.
inline std::optional<LocalRayHit> RaySphere(Vec3 o, Vec3 d, float r, float maxT) {
  if (Dot(o, o) <= r * r) return std::nullopt;  // inside
  // Through the ray's closest approach, not b^2 - c: that cancels badly far from the sphere.
  float tc = -Dot(o, d);
  float disc = r * r - (o + d * tc).sqrMagnitude();
  if (disc < 0) return std::nullopt;
  float t = tc - std::sqrt(disc);
  if (t < 0 || t > maxT) return std::nullopt;
  return LocalRayHit{t, ((o + d * t) / r).normalized()};
}

inline std::optional<LocalRayHit> RayBox(Vec3 o, Vec3 d, Vec3 h, float maxT) {
  const float oa[3] = {o.x, o.y, o.z}, da[3] = {d.x, d.y, d.z}, ha[3] = {h.x, h.y, h.z};
  if (std::fabs(o.x) <= h.x && std::fabs(o.y) <= h.y && std::fabs(o.z) <= h.z) return std::nullopt;
  float tmin = -INFINITY, tmax = INFINITY;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(da[i]) < 1e-12f) {
      if (std::fabs(oa[i]) > ha[i]) return std::nullopt;  // parallel and outside the slab
      continue;
    }
    float t1 = (-ha[i] - oa[i]) / da[i], t2 = (ha[i] - oa[i]) / da[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tmin) { tmin = t1; axis = i; }
    tmax = std::min(tmax, t2);
  }
  if (axis < 0 || tmin > tmax || tmin < 0 || tmin > maxT) return std::nullopt;
  Vec3 n{};
  float s = da[axis] > 0 ? -1.0f : 1.0f;
  (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = s;
  return LocalRayHit{tmin, n};
}

// Capsule along y: the segment from (0, -halfSegment, 0) to (0, halfSegment, 0), swollen by r.
inline std::optional<LocalRayHit> RayCapsule(Vec3 o, Vec3 d, float r, float halfSegment, float maxT) {
  float cy = Clamp(o.y, -halfSegment, halfSegment);
  if ((o - Vec3{0, cy, 0}).sqrMagnitude() <= r * r) return std::nullopt;  // inside
  std::optional<LocalRayHit> best;
  // The entry into a union of convex parts seen from outside is the earliest entry into any part.
  float a = d.x * d.x + d.z * d.z;
  if (a > 1e-12f) {
    float tc = -(o.x * d.x + o.z * d.z) / a;  // closest approach to the axis, as in RaySphere
    float hx = o.x + d.x * tc, hz = o.z + d.z * tc;
    float disc = r * r - (hx * hx + hz * hz);
    if (disc >= 0) {
      float t = tc - std::sqrt(disc / a);
      Vec3 p = o + d * t;
      if (t >= 0 && t <= maxT && std::fabs(p.y) <= halfSegment)
        best = LocalRayHit{t, Vec3{p.x, 0, p.z}.normalized()};
    }
  }
  for (float sy : {-halfSegment, halfSegment}) {
    Vec3 c{0, sy, 0};
    if (auto h = RaySphere(o - c, d, r, maxT); h && (!best || h->t < best->t)) best = h;
  }
  return best;
}

}  // namespace hx::physics::detail
