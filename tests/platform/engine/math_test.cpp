/*
 * Pins the conventions of the vector, rotation and angle helpers that other code relies on: axis
 * directions, rotation order, clamping and wrap-around. Random numbers are checked for
 * repeatability under one seed and for their bounds.
 */
#include "platform/engine/math.hpp"

#include <gtest/gtest.h>

#include "platform/engine/random.hpp"

using namespace hx;

namespace {
void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

TEST(Math, EulerConventions) {
  // Positive heading turns right (towards +x); positive pitch tips the nose down.
  ExpectNear(Quat::Euler(0, 90, 0).forward(), {1, 0, 0});
  // A pitch of 30 degrees gives y = -sin 30 = -0.5 and z = cos 30 = 0.866.
  ExpectNear(Quat::Euler(30, 0, 0).forward(), {0, -0.5f, 0.8660254f});
  // z, then x, then y: a roll does not move the nose.
  ExpectNear(Quat::Euler(0, 0, 45).forward(), {0, 0, 1});
  ExpectNear(Quat::Euler(0, 0, 90).up(), {-1, 0, 0});
}

// Different angle triples can describe the same rotation, so the rotations are compared and not
// the numbers.
TEST(Math, EulerAnglesRoundTrip) {
  const Vec3 cases[] = {{10, 20, 30}, {350, 0, 5}, {0, 270, 0}, {45, 135, 300}, {80, 10, 10}};
  for (Vec3 e : cases) {
    Vec3 back = Quat::Euler(e).eulerAngles();
    Quat a = Quat::Euler(e), b = Quat::Euler(back);
    EXPECT_LT(Quat::Angle(a, b), 0.01f) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(Math, LookRotationFacesTheDirection) {
  ExpectNear(Quat::LookRotation({1, 0, 1}).forward(), Vec3{1, 0, 1}.normalized());
  ExpectNear(Quat::LookRotation({0, 1, 0}).forward(), {0, 1, 0});  // straight up does not fail
}

TEST(Math, LerpAndLerpAngleClampAndTakeTheShortWay) {
  struct Case {
    float a, b, t, lerp, angle;
  } cases[] = {
      {0, 10, 0.5f, 5, 5},       {0, 10, 2, 10, 10},      {0, 10, -1, 0, 0},
      {350, 10, 0.5f, 180, 360}, {10, 350, 0.5f, 180, 0}, {0, 180, 1, 180, 180},
  };
  // From 350 to 10 the plain midpoint is 180. The short way is +20, so LerpAngle gives 350 + 10 =
  // 360, not wrapped to 0; from 10 to 350 it is -20, giving 0.
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(Lerp(c.a, c.b, c.t), c.lerp);
    EXPECT_NEAR(LerpAngle(c.a, c.b, c.t), c.angle, 1e-4);
  }
  EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
}

TEST(Math, SlerpHalfway) {
  Quat a = Quat::Euler(0, 0, 0), b = Quat::Euler(0, 90, 0);
  ExpectNear(Quat::Slerp(a, b, 0.5f).forward(), Quat::Euler(0, 45, 0).forward());
  ExpectNear(Quat::Lerp(a, b, 0.5f).forward(), Quat::Euler(0, 45, 0).forward());
}

TEST(Random, SeededRangesAreReproducibleAndInBounds) {
  Random::InitState(42);
  std::vector<int> first;
  for (int i = 0; i < 100; ++i) first.push_back(Random::Range(0, 5));
  Random::InitState(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(0, 5), first[static_cast<std::size_t>(i)]);
  for (int v : first) {
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 5);  // the upper bound is excluded
  }
  // An empty range yields its lower bound.
  EXPECT_EQ(Random::Range(3, 3), 3);
  for (int i = 0; i < 1000; ++i) {
    float f = Random::Range(1.0f, 2.0f);
    EXPECT_GE(f, 1.0f);
    EXPECT_LE(f, 2.0f);
  }
}
