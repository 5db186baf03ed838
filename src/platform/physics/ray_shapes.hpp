// Internal to the physics module: exact ray tests against our three shapes in their local frame.
// Exact rather than Bullet's margin-rounded convex casts, and with the rule that a ray starting inside a
// shape does not hit it.
#pragma once
#include <algorithm>  // std::min
#include <cmath>
#include <optional>
#include <utility>  // std::swap
#include <vector>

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
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
    }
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
      if (t >= 0 && t <= maxT && std::fabs(p.y) <= halfSegment) best = LocalRayHit{t, Vec3{p.x, 0, p.z}.normalized()};
    }
  }
  for (float sy : {-halfSegment, halfSegment}) {
    Vec3 c{0, sy, 0};
    if (auto h = RaySphere(o - c, d, r, maxT); h && (!best || h->t < best->t)) best = h;
  }
  return best;
}

// A grid of heights (rows along z) over the square [-half, half]^2, origin at its centre, each cell split
// along its (x+, z-)–(x-, z+) diagonal. 0 off the grid.
inline float FieldHeight(const std::vector<float>& h, int n, float half, float x, float z) {
  if (n <= 0 || half <= 0 || h.size() != static_cast<size_t>((n + 1) * (n + 1))) return 0;
  float gx = (x + half) / (2 * half) * float(n), gz = (z + half) / (2 * half) * float(n);
  if (!(gx >= 0 && gz >= 0 && gx <= float(n) && gz <= float(n))) return 0;
  int ix = std::min(n - 1, int(gx)), iz = std::min(n - 1, int(gz));
  float fx = gx - float(ix), fz = gz - float(iz);
  auto at = [&](int cx, int cz) { return h[size_t(cz * (n + 1) + cx)]; };
  if (fx + fz <= 1) return at(ix, iz) + (at(ix + 1, iz) - at(ix, iz)) * fx + (at(ix, iz + 1) - at(ix, iz)) * fz;
  return at(ix + 1, iz + 1) + (at(ix, iz + 1) - at(ix + 1, iz + 1)) * (1 - fx) +
         (at(ix + 1, iz) - at(ix + 1, iz + 1)) * (1 - fz);
}

// March along the ray over the grid at a quarter cell, then bisect the crossing. A ray that starts below
// the surface (inside) does not hit it.
inline std::optional<LocalRayHit> RayHeightfield(Vec3 o, Vec3 d, const std::vector<float>& h, int n, float half,
                                                 float maxT) {
  if (n <= 0 || half <= 0) return std::nullopt;
  auto above = [&](Vec3 p) { return p.y - FieldHeight(h, n, half, p.x, p.z); };
  auto inside = [&](Vec3 p) { return std::fabs(p.x) <= half && std::fabs(p.z) <= half; };
  if (inside(o) && above(o) <= 0) return std::nullopt;
  // Clip to the square in x and z.
  float t0 = 0, t1 = maxT;
  const float oa[2] = {o.x, o.z}, da[2] = {d.x, d.z};
  for (int k = 0; k < 2; ++k) {
    if (std::fabs(da[k]) < 1e-12f) {
      if (std::fabs(oa[k]) > half) return std::nullopt;
      continue;
    }
    float a = (-half - oa[k]) / da[k], b = (half - oa[k]) / da[k];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
  }
  // And to the band of heights, so a ray along y ends too.
  float lowY = 0, highY = 0;
  for (float v : h) {
    lowY = std::min(lowY, v);
    highY = std::max(highY, v);
  }
  if (std::fabs(d.y) < 1e-12f) {
    if (o.y < lowY || o.y > highY) return std::nullopt;
  } else {
    float a = (lowY - 1 - o.y) / d.y, b = (highY + 1 - o.y) / d.y;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
  }
  if (!(t0 <= t1) || !std::isfinite(t1)) return std::nullopt;
  const float step = 2 * half / float(n) * 0.25f;
  float prevT = t0, prev = above(o + d * t0);
  if (prev <= 0) {
    if (t0 == 0) return std::nullopt;
    // Entering through the side of the grid below its surface: hit at the edge.
  } else {
    bool crossed = false;
    for (float t = t0 + step, k = 0; k < 1e6f; t += step, ++k) {
      t = std::min(t, t1);
      float cur = above(o + d * t);
      if (cur <= 0) {
        float lo = prevT, hi = t;
        for (int i = 0; i < 24; ++i) {
          float mid = 0.5f * (lo + hi);
          (above(o + d * mid) > 0 ? lo : hi) = mid;
        }
        t0 = hi;
        crossed = true;
        break;
      }
      prevT = t;
      if (t >= t1) break;
    }
    if (!crossed) return std::nullopt;
  }
  Vec3 p = o + d * t0;
  const float e = 2 * half / float(n) * 0.05f;
  Vec3 normal{FieldHeight(h, n, half, p.x - e, p.z) - FieldHeight(h, n, half, p.x + e, p.z), 2 * e,
              FieldHeight(h, n, half, p.x, p.z - e) - FieldHeight(h, n, half, p.x, p.z + e)};
  return LocalRayHit{t0, normal.normalized()};
}

}  // namespace hx::physics::detail
