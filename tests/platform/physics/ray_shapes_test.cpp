#include "platform/physics/ray_shapes.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace hx::physics::detail {
namespace {

// Rays over a grid with its peaks must meet exactly the samples, and so the points, of the plain march.
struct Field {
  int n;
  float half;
  std::vector<float> h;
  FieldPeaks peaks;
};

Field RandomField(std::mt19937& rng, int n, float half, float rough) {
  Field f{n, half, {}, {}};
  std::uniform_real_distribution<float> u(-1, 1);
  std::bernoulli_distribution spike(0.03);
  f.h.resize(size_t(n + 1) * size_t(n + 1));
  for (size_t i = 0; i < f.h.size(); ++i) f.h[i] = rough * u(rng) + (spike(rng) ? 6 * rough : 0);
  f.peaks = FieldPeaks(f.h, n);
  return f;
}

Vec3 Unit(Vec3 v) { return v.normalized(); }

void ExpectSameHit(const Field& f, Vec3 o, Vec3 d, float maxT, int& hits) {
  auto plain = RayHeightfield(o, d, f.h, f.n, f.half, maxT);
  auto fast = RayHeightfield(o, d, f.h, f.n, f.half, maxT, &f.peaks);
  ASSERT_EQ(plain.has_value(), fast.has_value())
      << "n " << f.n << " o " << o.x << "," << o.y << "," << o.z << " d " << d.x << "," << d.y << "," << d.z;
  if (!plain) return;
  ++hits;
  ASSERT_EQ(plain->t, fast->t) << "n " << f.n << " o " << o.x << "," << o.y << "," << o.z;
  ASSERT_EQ(plain->normal, fast->normal);
}

TEST(RayHeightfieldPeaks, SameHitsAsThePlainMarch) {
  std::mt19937 rng(24);
  std::uniform_real_distribution<float> u(-1, 1), unit(0, 1);
  struct Grid {
    int n;
    float half, rough;
  } grids[] = {{1, 5, 2},     {2, 10, 4},    {3, 7, 1},    {7, 40, 6},
               {16, 100, 10}, {48, 240, 25}, {61, 300, 3}, {128, 500, 40}};
  for (const Grid& g : grids) {
    SCOPED_TRACE(g.n);
    Field f = RandomField(rng, g.n, g.half, g.rough);
    const float H = g.half, R = g.rough;
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
      // Anywhere around the grid, any direction, some unlimited.
      Vec3 o{1.3f * H * u(rng), R * (3 + 8 * u(rng)), 1.3f * H * u(rng)};
      Vec3 d = Unit({u(rng), u(rng), u(rng)});
      ExpectSameHit(f, o, d, i % 4 == 0 ? INFINITY : 3 * H * unit(rng), hits);
      // Straight down and sight lines from just above the ground.
      ExpectSameHit(f, {o.x, 8 * R, o.z}, {0, -1, 0}, 20 * R, hits);
      Vec3 from{H * u(rng), 0, H * u(rng)};
      from.y = FieldHeight(f.h, f.n, f.half, from.x, from.z) + 0.5f + R * unit(rng);
      ExpectSameHit(f, from, Unit({u(rng), 0.15f * u(rng), u(rng)}), 2 * H, hits);
      // Grazing: nearly level rays at the height of a random vertex, along the rows, the diagonals and the rims.
      float y = f.h[size_t(rng() % f.h.size())];
      ExpectSameHit(f, {-1.2f * H, y, H * u(rng)}, Unit({1, 1e-4f * u(rng), 0}), 3 * H, hits);
      ExpectSameHit(f, {-1.2f * H, y + 1e-3f * u(rng), -1.2f * H}, Unit({1, 0, 1}), 4 * H, hits);
      ExpectSameHit(f, {H, y, -1.2f * H}, {0, 0, 1}, 3 * H, hits);
      ExpectSameHit(f, {-H, y - 0.01f, 1.2f * H}, Unit({0, 1e-3f, -1}), 3 * H, hits);
      ExpectSameHit(f, {H * u(rng), y + 0.02f * R, 1.2f * H}, Unit({1e-3f * u(rng), -0.01f, -1}), 3 * H, hits);
      // Down at a rim or a corner, where the grid ends.
      ExpectSameHit(f, {H, 5 * R, H * u(rng)}, {0, -1, 0}, 20 * R, hits);
      ExpectSameHit(f, {-H, 5 * R, -H}, {0, -1, 0}, 20 * R, hits);
      if (HasFatalFailure()) return;
    }
    EXPECT_GT(hits, 400);  // the cases above do meet the ground, not only miss it
  }
}

}  // namespace
}  // namespace hx::physics::detail
