#include "platform/navigation/navigation.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using hx::Vec3;
using hx::nav::AgentHandle;
using hx::nav::Crowd;
using hx::nav::Geometry;
using hx::nav::NavMesh;

// A floor 60 x 60 with a wall across its middle (z = 0) that leaves a gap of 4 at x = 20..24.
std::unique_ptr<NavMesh> WalledFloor() {
  Geometry g;
  g.AddBox({0, -0.5f, 0}, {60, 1, 60});
  g.AddBox({-5, 1.5f, 0}, {50, 3, 1});
  g.AddBox({27, 1.5f, 0}, {6, 3, 1});
  hx::nav::BuildSettings s;
  s.min = {-30, -2, -30};
  s.max = {30, 5, 30};
  return NavMesh::Build(g, s);
}

float Length(const std::vector<Vec3>& path, Vec3 from) {
  float l = 0;
  for (const Vec3& p : path) {
    l += hx::Distance(from, p);
    from = p;
  }
  return l;
}

TEST(Navigation, PathsGoRoundWallsThroughTheGap) {
  auto mesh = WalledFloor();
  ASSERT_NE(mesh, nullptr);
  EXPECT_GT(mesh->PolygonCount(), 0);
  const Vec3 a{-10, 0, -10}, b{-10, 0, 10};
  EXPECT_FALSE(mesh->Clear(a, b)) << "the wall is in the way";
  EXPECT_TRUE(mesh->Clear(a, {10, 0, -10}));
  const auto path = mesh->Path(a, b);
  ASSERT_GE(path.size(), 3u);
  EXPECT_NEAR(path.back().x, b.x, 0.5f);
  EXPECT_NEAR(path.back().z, b.z, 0.5f);
  bool throughGap = false;
  for (const Vec3& p : path) throughGap |= p.x > 19 && p.x < 25 && std::fabs(p.z) < 2;
  EXPECT_TRUE(throughGap);
  EXPECT_GT(Length(path, a), 60);  // round, not through
  // On the walls' tops or off the floor there is nowhere to stand.
  EXPECT_FALSE(mesh->Nearest({0, 0, 100}, 2).has_value());
  EXPECT_TRUE(mesh->Path({0, 0, 100}, b).empty());
}

TEST(Navigation, NothingWalkableBuildsNoMesh) {
  Geometry g;
  g.AddBox({0, 0, 0}, {1, 30, 1});  // a post: no floor
  hx::nav::BuildSettings s;
  s.min = {-5, -2, -5};
  s.max = {5, 40, 5};
  EXPECT_EQ(NavMesh::Build(g, s), nullptr);
  EXPECT_EQ(NavMesh::Build(Geometry{}, s), nullptr);
}

// Two agents walking at each other through the gap: both get through without standing in each
// other, and a removed agent's handle stays dead though its slot is used again.
TEST(Navigation, CrowdAgentsReachTheirTargetsRoundEachOther) {
  auto mesh = WalledFloor();
  ASSERT_NE(mesh, nullptr);
  Crowd crowd(*mesh, 8);
  hx::nav::AgentParams p;
  AgentHandle a = crowd.Add({22, 0, -12}, p), b = crowd.Add({22, 0, 12}, p);
  ASSERT_TRUE(a.valid() && b.valid());
  ASSERT_TRUE(crowd.SetTarget(a, {22, 0, 12}));
  ASSERT_TRUE(crowd.SetTarget(b, {22, 0, -12}));
  Vec3 pa = crowd.Position(a), pb = crowd.Position(b);
  float closest = 100;
  for (int i = 0; i < 600; ++i) {
    crowd.Update(1.0f / 60);
    // The caller moves its characters: here exactly as the crowd wants.
    pa = pa + crowd.Velocity(a) * (1.0f / 60);
    pb = pb + crowd.Velocity(b) * (1.0f / 60);
    crowd.Sync(a, pa);
    crowd.Sync(b, pb);
    closest = std::min(closest, std::hypot(pa.x - pb.x, pa.z - pb.z));
  }
  EXPECT_LT(std::hypot(pa.x - 22, pa.z - 12), 1);
  EXPECT_LT(std::hypot(pb.x - 22, pb.z + 12), 1);
  EXPECT_GT(closest, 0.6f) << "they walked through each other";
  EXPECT_FALSE(crowd.Moving(a));
  crowd.Remove(a);
  EXPECT_FALSE(crowd.Alive(a));
  AgentHandle c = crowd.Add({0, 0, -10}, p);
  EXPECT_TRUE(crowd.Alive(c));
  EXPECT_FALSE(crowd.Alive(a)) << "an old handle does not reach the new agent";
  EXPECT_FALSE(crowd.SetTarget(a, {0, 0, -5}));
  EXPECT_FALSE(crowd.Add({0, 0, 100}, p).valid()) << "off the mesh";
  EXPECT_EQ(crowd.Count(), 2);
}

}  // namespace
