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

// Highest heights of a grid over blocks of 2^L cells, level by level up to one block, so a ray can skip
// the stretches where it passes above everything below it. Rim blocks count the 0 that FieldHeight gives
// just off the grid. A sample rounded into the next block reads a height at most `rise` a cell above the
// block's own (the surface is continuous), which the ray allows for.
struct FieldPeaks {
  int n = 0;
  float low = 0, high = 0;               // the band of heights, 0 included
  float rise = 0;                        // steepest rise between neighbouring vertices, a cell
  std::vector<int> side;                 // blocks a side, per level
  std::vector<std::vector<float>> peak;  // per level, rows along z

  FieldPeaks() = default;
  FieldPeaks(const std::vector<float>& h, int cells) {
    if (cells <= 0 || h.size() != size_t(cells + 1) * size_t(cells + 1)) return;
    n = cells;
    for (float v : h) {
      low = std::min(low, v);
      high = std::max(high, v);
    }
    // Level 0: a cell's own four vertices.
    auto at = [&](int x, int z) { return h[size_t(z) * size_t(n + 1) + size_t(x)]; };
    std::vector<float> cell(size_t(n) * size_t(n));
    for (int z = 0; z < n; ++z)
      for (int x = 0; x < n; ++x) {
        float a = at(x, z), b = at(x + 1, z), c = at(x, z + 1), e = at(x + 1, z + 1);
        float m = std::max({a, b, c, e});
        if (x == 0 || z == 0 || x == n - 1 || z == n - 1) m = std::max(m, 0.0f);
        rise =
            std::max({rise, std::fabs(b - a), std::fabs(c - a), std::fabs(e - b), std::fabs(e - c), std::fabs(c - b)});
        cell[size_t(z) * size_t(n) + size_t(x)] = m;
      }
    side.push_back(n);
    peak.push_back(std::move(cell));
    while (side.back() > 1) {
      const int below = side.back(), s = (below + 1) / 2;
      const std::vector<float>& b = peak.back();
      std::vector<float> up(size_t(s) * size_t(s), -INFINITY);
      for (int z = 0; z < below; ++z)
        for (int x = 0; x < below; ++x) {
          float& m = up[size_t(z / 2) * size_t(s) + size_t(x / 2)];
          m = std::max(m, b[size_t(z) * size_t(below) + size_t(x)]);
        }
      side.push_back(s);
      peak.push_back(std::move(up));
    }
  }
  bool Fits(int cells) const { return n > 0 && n == cells; }
};

// March along the ray over the grid at a quarter cell, then bisect the crossing. A ray that starts below
// the surface (inside) does not hit it. With `peaks` of the same grid, the samples that provably lie above
// the surface are skipped: same samples, same hits, a cost that no longer grows with the grid.
inline std::optional<LocalRayHit> RayHeightfield(Vec3 o, Vec3 d, const std::vector<float>& h, int n, float half,
                                                 float maxT, const FieldPeaks* peaks = nullptr) {
  if (n <= 0 || half <= 0) return std::nullopt;
  if (peaks && !peaks->Fits(n)) peaks = nullptr;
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
  if (peaks) {
    lowY = peaks->low;
    highY = peaks->high;
  } else {
    for (float v : h) {
      lowY = std::min(lowY, v);
      highY = std::max(highY, v);
    }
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
  // Sample k lies at t0 + k * step, the last one at t1.
  constexpr float kMaxSamples = 1e6f;
  auto sampleT = [&](float k) { return std::min(t0 + k * step, t1); };
  // Straight up or down, every sample reads the same point of the grid: one lookup.
  const bool vertical = peaks && d.x == 0 && d.z == 0;
  const float columnY = vertical ? FieldHeight(h, n, half, o.x, o.z) : 0;
  auto aboveAt = [&](float t) {
    Vec3 p = o + d * t;
    return vertical ? p.y - columnY : above(p);
  };
  float prevT = t0, prev = aboveAt(t0);
  if (prev <= 0) {
    if (t0 == 0) return std::nullopt;
    // Entering through the side of the grid below its surface: hit at the edge.
  } else {
    bool crossed = false;
    // Grid coordinates of the ray, for the skipping: g = (p + half) * toGrid.
    const float toGrid = float(n) / (2 * half);
    const int top = peaks ? int(peaks->side.size()) - 1 : 0;
    // Rounding: heights to a few units in the last place, sample positions to a few more (as heights, through
    // the steepest slope).
    const float margin =
        1e-3f + 1e-5f * std::fabs(o.y) +
        2 * (peaks ? peaks->rise : 0.0f) * toGrid * 1e-5f * (2 * half + std::fabs(o.x) + std::fabs(o.z) + t1);
    // Start at the level whose blocks are about as wide as the ray's whole path over the grid.
    int level = 0;
    if (peaks) {
      const float span = (t1 - t0) * std::sqrt(d.x * d.x + d.z * d.z) * toGrid;
      while (level < top && float(1 << level) < span) ++level;
    }
    // The ray in grid units, g = (p + half) * toGrid, for finding blocks and where it leaves them.
    const float gx0 = (o.x + half) * toGrid, gz0 = (o.z + half) * toGrid;
    const float gdx = d.x * toGrid, gdz = d.z * toGrid;
    const bool alongX = std::fabs(d.x) >= 1e-12f, alongZ = std::fabs(d.z) >= 1e-12f;
    const float invX = alongX ? 1 / gdx : 0, invZ = alongZ ? 1 / gdz : 0, invStep = 1 / step;
    for (float k = 1; k <= kMaxSamples; ++k) {
      float t = sampleT(k);
      while (peaks && t < t1) {
        // The block at this level under sample k: the samples stay above its peak while the ray does,
        // with a margin for rounding.
        const int side = peaks->side[size_t(level)], size = 1 << level;
        const float y = o.y + d.y * t;
        const int cx = std::clamp(int(gx0 + gdx * t), 0, n - 1) >> level;
        const int cz = std::clamp(int(gz0 + gdz * t), 0, n - 1) >> level;
        float peakY = peaks->peak[size_t(level)][size_t(cz) * size_t(side) + size_t(cx)];
        peakY += margin + 1e-5f * (std::fabs(peakY) + std::fabs(y));
        float safeT = t;
        if (y > peakY) {
          // Where the ray leaves the block, or sinks to its peak.
          safeT = t1;
          if (alongX) safeT = std::min(safeT, (float(gdx > 0 ? std::min(n, (cx + 1) * size) : cx * size) - gx0) * invX);
          if (alongZ) safeT = std::min(safeT, (float(gdz > 0 ? std::min(n, (cz + 1) * size) : cz * size) - gz0) * invZ);
          if (d.y < 0) safeT = std::min(safeT, t + (y - peakY) / -d.y);
        }
        // The first sample at or past safeT; the ones before it lie above the surface.
        float next = std::ceil((safeT - t0) * invStep);
        while (next > k + 1 && sampleT(next - 1) >= safeT) --next;
        if (safeT > t && next > k) {
          k = next;
          if (k > kMaxSamples) break;
          prevT = sampleT(k - 1);
          t = sampleT(k);
          level = std::min(level + 1, top);
          continue;
        }
        if (level == 0) break;
        --level;
      }
      if (k > kMaxSamples) break;
      float cur = aboveAt(t);
      if (cur <= 0) {
        float lo = prevT, hi = t;
        if (!peaks) {
          for (int i = 0; i < 24; ++i) {
            float mid = 0.5f * (lo + hi);
            (above(o + d * mid) > 0 ? lo : hi) = mid;
          }
        } else {
          // The same halvings two at a time: the middle and both quarter points are looked up together.
          for (int i = 0; i < 24; i += 2) {
            float mid = 0.5f * (lo + hi), left = 0.5f * (lo + mid), right = 0.5f * (mid + hi);
            float a = aboveAt(mid), al = aboveAt(left), ar = aboveAt(right);
            if (a > 0) {
              lo = mid;
              (ar > 0 ? lo : hi) = right;
            } else {
              hi = mid;
              (al > 0 ? lo : hi) = left;
            }
          }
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
