#include "platform/engine/render.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"

using namespace hx;

TEST(Camera, MainIsTheEnabledCameraOnTheFirstActiveMainCameraObject) {
  Engine e;
  e.AddScene(0, "s", [](SceneBuild& b) {
    auto* hidden = b.engine.CreateObject("Hidden");
    hidden->tag = "MainCamera";
    hidden->AddComponent<Camera>();
    hidden->SetActive(false);
    auto* first = b.engine.CreateObject("First");
    first->tag = "MainCamera";
    first->AddComponent<Camera>()->setEnabled(false);
    first->AddComponent<Camera>()->fieldOfView = 40;
    auto* second = b.engine.CreateObject("Second");
    second->tag = "MainCamera";
    second->AddComponent<Camera>()->fieldOfView = 90;
  });
  e.LoadFirstScene(0);
  e.Step(1.0 / 60);
  ASSERT_NE(Camera::main(), nullptr);
  EXPECT_FLOAT_EQ(Camera::main()->fieldOfView, 40);
  e.Find("First")->SetActive(false);
  EXPECT_FLOAT_EQ(Camera::main()->fieldOfView, 90);
}

TEST(Camera, WorldToScreenPointHasItsOriginBottomLeft) {
  Engine e;
  e.inputFeed().screenWidth = 1280;
  e.inputFeed().screenHeight = 720;
  e.AddScene(0, "s", [](SceneBuild& b) {
    auto* cam = b.engine.CreateObject("Cam");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
  });
  e.LoadFirstScene(0);
  e.Step(1.0 / 60);
  Camera* c = Camera::main();
  Vec3 centre = c->WorldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(centre.x, 640, 1e-3);
  EXPECT_NEAR(centre.y, 360, 1e-3);
  EXPECT_NEAR(centre.z, 10, 1e-4);
  Vec3 above = c->WorldToScreenPoint({0, 2, 10});
  EXPECT_GT(above.y, 360);  // up the world is up the screen
  Vec3 right = c->WorldToScreenPoint({2, 0, 10});
  EXPECT_GT(right.x, 640);
  EXPECT_LT(c->WorldToScreenPoint({0, 0, -10}).z, 0);  // behind the camera
}

TEST(Terrain, HeightsStayFlatInsideThePlayAreaAndRiseToTheEdge) {
  Terrain t;
  t.half = 1000;
  t.Ridges(600, 200, 7, 64);
  ASSERT_EQ(t.heights.size(), 65u * 65u);
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{590, 0, -590}, Vec3{-300, 0, 450}}) EXPECT_FLOAT_EQ(t.HeightAt(p.x, p.z), 0);
  // Every side rises, corners included; nothing tops the peak.
  for (Vec3 p : {Vec3{990, 0, 0}, Vec3{0, 0, -990}, Vec3{-985, 0, 985}}) EXPECT_GT(t.HeightAt(p.x, p.z), 20) << p.x;
  EXPECT_LE(t.maxHeight(), 200.0f * 1.01f);
  EXPECT_FLOAT_EQ(t.HeightAt(1200, 0), 0);  // off the grid
  // The same seed, the same hills; another seed, others.
  Terrain again, other;
  again.half = other.half = 1000;
  again.Ridges(600, 200, 7, 64);
  other.Ridges(600, 200, 8, 64);
  EXPECT_EQ(again.heights, t.heights);
  EXPECT_NE(other.heights, t.heights);
}

TEST(Terrain, HeightAtFollowsTheGridTriangles) {
  Terrain t;
  t.half = 1;
  t.cells = 1;
  t.heights = {0, 2, 4, 6};  // (x-, z-), (x+, z-), (x-, z+), (x+, z+)
  struct Case {
    float x, z, h;
  };
  for (Case c : {Case{-1, -1, 0}, Case{1, -1, 2}, Case{-1, 1, 4}, Case{1, 1, 6}, Case{0, 0, 3}, Case{0.5f, 0.5f, 4.5f},
                 Case{-0.5f, -0.5f, 1.5f}})
    EXPECT_NEAR(t.HeightAt(c.x, c.z), c.h, 1e-4f) << c.x << "," << c.z;
  t.heights.pop_back();  // a grid of the wrong size reads as flat rather than out of bounds
  EXPECT_FLOAT_EQ(t.HeightAt(0, 0), 0);
}

TEST(ParticleSystem, BurstsAgeRiseAndGo) {
  Engine e;
  ParticleSystem* ps = nullptr;
  e.AddScene(0, "s", [&](SceneBuild& b) {
    auto* o = b.engine.CreateObject("Fx");
    o->transform().SetPosition({0, 10, 0});
    ps = o->AddComponent<ParticleSystem>();
    ps->maxParticles = 12;
    ps->onStart = {
        ParticleSystem::Burst{.count = 8, .speed = 0, .life = 0.5f, .lifeJitter = 0, .size0 = 1, .size1 = 3, .lift = 4},
        ParticleSystem::Burst{.count = 8, .life = 2, .lifeJitter = 0}};
  });
  e.LoadFirstScene(0);
  e.Step(1.0 / 60);
  ASSERT_EQ(ps->particles.size(), 12u);  // the cap holds
  ParticleSystem::Particle first = ps->particles[0];
  EXPECT_NEAR(first.position.y, 10, 0.01f);  // born where the object is
  for (int i = 0; i < 15; ++i) e.Step(1.0 / 60);
  const ParticleSystem::Particle& p = ps->particles[0];
  EXPECT_GT(p.position.y, 10);  // lifted
  EXPECT_GT(p.size(), 1.5f);    // grown on the way from size0 to size1
  for (int i = 0; i < 30; ++i) e.Step(1.0 / 60);
  EXPECT_EQ(ps->particles.size(), 4u);  // the short-lived ones are gone
  ps->trailRate = 60;
  ps->trail.life = 10;
  ps->maxParticles = 100;
  for (int i = 0; i < 60; ++i) e.Step(1.0 / 60);
  EXPECT_NEAR(static_cast<double>(ps->particles.size()), 4 + 60, 2);
  // A rate no system could keep up with fills it to its cap and no further.
  ps->trailRate = 1e30f;
  e.Step(1.0 / 60);
  EXPECT_EQ(ps->particles.size(), 100u);
}
