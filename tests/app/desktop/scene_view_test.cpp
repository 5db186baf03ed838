// Built only with the desktop front end (HELIOPS_DESKTOP=ON).
#ifdef HELIOPS_HAS_DESKTOP
#include "app/desktop/scene_view.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/input/input.hpp"

using heliops::desktop::BuildPrimitive;
using heliops::desktop::CollectScene;
using heliops::desktop::GroundHeight;
using heliops::desktop::SceneView;
using Prim = hx::MeshRenderer::Primitive;

namespace {

// The clip range of 0.5 to 200 is what the distances in the tests below are chosen against: a mesh
// at 190 is still inside it, one at 400 or 900 is beyond.
hx::GameObject* MakeCamera(hx::Engine& e, hx::Vec3 pos, hx::Vec3 euler) {
  hx::GameObject* cam = e.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition(pos);
  cam->transform().SetEulerAngles(euler);
  auto* c = cam->AddComponent<hx::Camera>();
  c->fieldOfView = 50;
  c->nearClipPlane = 0.5f;
  c->farClipPlane = 200;
  return cam;
}

// The test framework makes a new fixture for each test, so no scene carries over. Load registers
// the scene, loads it and steps one frame of 1/60 s; CollectScene is called after that, and later
// changes to objects are collected without another step.
struct SceneFixture : testing::Test {
  hx::Engine e;
  void Load(std::function<void(hx::SceneBuild&)> build) {
    e.AddScene(0, "fixture", std::move(build));
    e.LoadFirstScene(0);
    e.Step(1.0 / 60);
  }
};

}  // namespace

TEST_F(SceneFixture, ProjectionAgreesWithTheCamerasScreenPoint) {
  // The renderer and the game's own screen projection (aiming, markers) must agree.
  Load([](hx::SceneBuild& b) { MakeCamera(b.engine, {3, 10, -20}, {15, 20, 5}); });
  SceneView v;
  CollectScene(e, 1280, 720, v);
  ASSERT_TRUE(v.hasCamera);
  hx::Camera* cam = hx::Camera::main();
  // The three points lie in front of the camera but off its axis, and the camera is turned about
  // all three axes, so a wrong rotation order or a swapped sign shows up.
  for (hx::Vec3 p : {hx::Vec3{0, 0, 0}, hx::Vec3{10, 5, 30}, hx::Vec3{-8, 12, 5}}) {
    auto c = v.viewProj.Apply(p);
    // This has to hold before the division below: a point behind the camera has a negative fourth
    // component and would come out mirrored.
    ASSERT_GT(c[3], 0);
    // Dividing by the fourth component gives -1 to 1 across the picture, which is mapped to
    // pixels: 0 becomes 640 across and 360 up. Y is not flipped, as the camera's screen point also
    // counts from the bottom.
    float px = (c[0] / c[3] + 1) * 0.5f * 1280, py = (c[1] / c[3] + 1) * 0.5f * 720;
    hx::Vec3 s = cam->WorldToScreenPoint(p);
    EXPECT_NEAR(px, s.x, 0.05f);
    EXPECT_NEAR(py, s.y, 0.05f);
    EXPECT_NEAR(c[3], s.z, 1e-3f);  // depth is the distance in front of the camera
    // Points between the near and far planes must land inside OpenGL's depth range of -1 to 1.
    EXPECT_GT(c[2] / c[3], -1);
    EXPECT_LT(c[2] / c[3], 1);
  }
}

TEST_F(SceneFixture, OnlyActiveMeshesInsideTheClipRangeAreDrawn) {
  Load([](hx::SceneBuild& b) {
    hx::Engine& e = b.engine;
    // Unturned at the origin, the camera looks along +z, so each mesh's z is its depth.
    MakeCamera(e, {0, 0, 0}, {0, 0, 0});
    hx::AddMesh(e, nullptr, "Ahead", Prim::Box, {1, 1, 1}, {0, 0, 10}, {1, 0, 0, 1});
    hx::AddMesh(e, nullptr, "Behind", Prim::Box, {1, 1, 1}, {0, 0, -10}, {1, 0, 0, 1});
    hx::AddMesh(e, nullptr, "PastFar", Prim::Sphere, {1, 1, 1}, {0, 0, 400}, {1, 0, 0, 1});
    hx::AddMesh(e, nullptr, "Off", Prim::Box, {1, 1, 1}, {0, 0, 20}, {1, 0, 0, 1})->SetActive(false);
    hx::GameObject* parent = e.CreateObject("Hidden");
    hx::AddMesh(e, parent, "Child", Prim::Box, {1, 1, 1}, {0, 0, 30}, {1, 0, 0, 1});
    // The child itself stays active; it must vanish because its parent is off.
    parent->SetActive(false);
    hx::AddMesh(e, nullptr, "Glass", Prim::Box, {1, 1, 1}, {0, 0, 15}, {1, 1, 1, 0.5f});
    // Added after the nearer glass at 15, so drawing in order of creation would blend the two the
    // wrong way round.
    hx::AddMesh(e, nullptr, "Glass2", Prim::Box, {1, 1, 1}, {0, 0, 40}, {1, 1, 1, 0.5f});
    // Added last but nearest, at 5 against 10 for Ahead, so the near-first order cannot come from
    // the order of creation.
    auto* flash = hx::AddMesh(e, nullptr, "Flash", Prim::Sphere, {1, 1, 1}, {0, 0, 5}, {1, 1, 0, 1});
    flash->GetComponent<hx::MeshRenderer>()->emissive = true;
  });
  SceneView v;
  CollectScene(e, 800, 600, v);
  ASSERT_EQ(v.opaque.size(), 2u);  // Flash and Ahead, near first
  EXPECT_TRUE(v.opaque[0].emissive);
  EXPECT_LT(v.opaque[0].depth, v.opaque[1].depth);
  ASSERT_EQ(v.transparent.size(), 2u);
  EXPECT_GT(v.transparent[0].depth, v.transparent[1].depth);  // far to near
}

TEST_F(SceneFixture, BrokenTransformsAreLeftOut) {
  Load([](hx::SceneBuild& b) {
    hx::Engine& e = b.engine;
    MakeCamera(e, {0, 0, 0}, {0, 0, 0});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Every comparison with NaN is false, so a plain "too small" or "outside" test would let this
    // mesh through.
    hx::AddMesh(e, nullptr, "NaN", Prim::Capsule, {nan, 1, 1}, {0, 0, 10}, {1, 0, 0, 1});
    // A size of zero leaves no volume to draw and a matrix that cannot be inverted for the
    // normals.
    hx::AddMesh(e, nullptr, "Flat", Prim::Box, {0, 0, 0}, {0, 0, 10}, {1, 0, 0, 1});
    hx::AddMesh(e, nullptr, "Fine", Prim::Box, {1, 1, 1}, {0, 0, 10}, {1, 0, 0, 1});
  });
  SceneView v;
  CollectScene(e, 800, 600, v);
  EXPECT_EQ(v.opaque.size(), 1u);
}

TEST_F(SceneFixture, NoMainCameraNothingToDraw) {
  Load([](hx::SceneBuild& b) {
    hx::AddMesh(b.engine, nullptr, "Box", Prim::Box, {1, 1, 1}, {0, 0, 10}, {1, 0, 0, 1});
  });
  SceneView v;
  CollectScene(e, 800, 600, v);
  // The same box at 10 would be in view of a camera at the origin, so its absence comes from the
  // missing camera and not from culling.
  EXPECT_FALSE(v.hasCamera);
  EXPECT_TRUE(v.opaque.empty());
}

TEST_F(SceneFixture, LightAndFogComeFromTheScene) {
  Load([](hx::SceneBuild& b) {
    hx::Engine& e = b.engine;
    MakeCamera(e, {0, 0, 0}, {0, 0, 0});
    hx::GameObject* sun = e.CreateObject("Sun");
    // A pitch of 90 degrees turns the forward axis from +z to -y, so the direction expected below
    // is the way the light travels, not the way towards the sun.
    sun->transform().SetEulerAngles({90, 0, 0});  // straight down
    sun->AddComponent<hx::Light>()->intensity = 2;
    auto* rs = e.CreateObject("Look")->AddComponent<hx::RenderSettings>();
    rs->fogStart = 10;
    rs->fogEnd = 50;
  });
  SceneView v;
  CollectScene(e, 800, 600, v);
  EXPECT_NEAR(v.lightDir.y, -1, 1e-4f);
  // The intensity is already multiplied into the colour: a red of 1 times 2.
  EXPECT_NEAR(v.lightColor.r, 2, 1e-4f);
  EXPECT_TRUE(v.fog);
  EXPECT_EQ(v.fogEnd, 50);
}

TEST_F(SceneFixture, MeshesBesideTheViewAreLeftOutAndFarRoundOnesAreCoarser) {
  Load([](hx::SceneBuild& b) {
    hx::Engine& e = b.engine;
    MakeCamera(e, {0, 0, 0}, {0, 0, 0});
    hx::AddMesh(e, nullptr, "Near", Prim::Sphere, {4, 4, 4}, {0, 0, 10}, {1, 0, 0, 1});
    // Inside the far plane but tiny in the picture: 1 unit at 190 against 4 units at 10 for the
    // near sphere.
    hx::AddMesh(e, nullptr, "Far", Prim::Sphere, {1, 1, 1}, {0, 0, 190}, {1, 0, 0, 1});
    hx::AddMesh(e, nullptr, "Left", Prim::Box, {1, 1, 1}, {-60, 0, 10}, {1, 0, 0, 1});
    hx::AddMesh(e, nullptr, "Above", Prim::Box, {1, 1, 1}, {0, 60, 10}, {1, 0, 0, 1});
    // At z 10 the view reaches 10 * tan 25 = 4.7 up and 4/3 of that, 6.2, to the side. The centre
    // at -6.5 is outside, but the box reaches in to -4.5, so culling by the centre alone would
    // lose it.
    hx::AddMesh(e, nullptr, "Edge", Prim::Box, {4, 4, 4}, {-6.5f, 0, 10}, {1, 0, 0, 1});  // partly in view
  });
  SceneView v;
  CollectScene(e, 800, 600, v);
  ASSERT_EQ(v.opaque.size(), 3u);
  // Detail 0 is the finest and higher numbers are coarser, so exactly one of the two spheres may
  // be above 0.
  int coarse = 0;
  for (const auto& d : v.opaque)
    if (d.primitive == Prim::Sphere) coarse += d.detail > 0 ? 1 : 0;
  EXPECT_EQ(coarse, 1);
  EXPECT_EQ(v.opaque[0].detail, 0);  // the near sphere keeps its full roundness
  // Fewer segments make fewer triangles.
  EXPECT_LT(BuildPrimitive(Prim::Sphere, 2, 2).indices.size(), BuildPrimitive(Prim::Sphere, 2, 0).indices.size());
}

TEST_F(SceneFixture, ShadowsLieOnTheGroundAndFadeWithHeightParticlesSplitByBlend) {
  Load([](hx::SceneBuild& b) {
    hx::Engine& e = b.engine;
    MakeCamera(e, {0, 30, -40}, {30, 0, 0});
    auto* ground = e.CreateObject("Terrain");
    auto* t = ground->AddComponent<hx::Terrain>();
    t->half = 100;
    t->cells = 1;
    // One cell has four corners; with all of them at 5 the ground is flat and its height is the
    // same everywhere on the terrain.
    t->heights = {5, 5, 5, 5};
    // These stand 0.5, 35 and 495 above the ground. With a fade height of 80 the first two cast a
    // shadow and the third is far past it.
    for (float y : {5.5f, 40.0f, 500.0f}) {
      auto* o = hx::AddMesh(e, nullptr, "Heli", Prim::Box, {2, 2, 2}, {0, y, 0}, {1, 0, 0, 1});
      o->AddComponent<hx::ContactShadow>()->fadeHeight = 80;
    }
    auto* fx = e.CreateObject("Fx");
    auto* ps = fx->AddComponent<hx::ParticleSystem>();
    ps->particles.resize(3);
    ps->particles[0].glow = true;
    for (auto& p : ps->particles) p.color0 = p.color1 = {1, 1, 1, 0.5f};
    // The first particle glows, the second does not, and this one would make a second smoke
    // particle if it were not culled.
    ps->particles[2].position = {0, 0, -100};  // behind the camera
  });
  SceneView v;
  CollectScene(e, 800, 600, v);
  ASSERT_EQ(v.terrains.size(), 1u);
  // Only x and z pick the spot; the height of 100 in the query has no part in the result.
  EXPECT_FLOAT_EQ(GroundHeight(v, {3, 100, 3}), 5);
  ASSERT_EQ(v.shadows.size(), 2u);  // the one 495 above the ground casts none
  // The tolerance leaves room for a shadow held slightly off the ground.
  EXPECT_NEAR(v.shadows[0].position.y, 5, 0.2f);
  EXPECT_GT(v.shadows[0].color.a, v.shadows[1].color.a);  // higher, fainter
  EXPECT_GT(v.shadows[1].size, v.shadows[0].size);        // and wider
  EXPECT_EQ(v.glow.size(), 1u);
  EXPECT_EQ(v.smoke.size(), 1u);
}

TEST_F(SceneFixture, StaticSceneryIsMergedByLookAndCellAndTheSetIsKeyed) {
  Load([](hx::SceneBuild& b) {
    hx::Engine& e = b.engine;
    MakeCamera(e, {0, 0, 0}, {0, 0, 0});
    for (int i = 0; i < 6; ++i) {
      // Each rock gets its own red, 0.1 times its number, so the baked colours can be told apart
      // after merging.
      auto* o = hx::AddMesh(e, nullptr, "Rock " + std::to_string(i), Prim::Box, {1, 1, 1},
                            {static_cast<float>(i), 0, 10}, {0.1f * static_cast<float>(i), 0.5f, 0.5f, 1});
      auto* m = o->GetComponent<hx::MeshRenderer>();
      m->isStatic = true;
      if (i >= 4) m->material = hx::MakeMaterial("rock", hx::MaterialKind::Ground);  // another look
    }
    // Beyond the far plane of 200, and far enough from the rocks to fall in another cell.
    auto* far = hx::AddMesh(e, nullptr, "Far rock", Prim::Box, {1, 1, 1}, {0, 0, 900}, {1, 1, 1, 1});
    far->GetComponent<hx::MeshRenderer>()->isStatic = true;
    auto* glass = hx::AddMesh(e, nullptr, "Glass", Prim::Box, {1, 1, 1}, {0, 0, 12}, {1, 1, 1, 0.5f});
    glass->GetComponent<hx::MeshRenderer>()->isStatic = true;  // see-through: drawn on its own, sorted
  });
  SceneView v;
  CollectScene(e, 800, 600, v);
  EXPECT_TRUE(v.opaque.empty());
  EXPECT_EQ(v.transparent.size(), 1u);
  ASSERT_EQ(v.statics.size(), 7u);  // all of them, the far one too: merged meshes are culled whole
  auto merged = heliops::desktop::CombineStatics(v.statics);
  // The seven parts split by look and cell into 4 + 2 + 1.
  ASSERT_EQ(merged.size(), 3u);  // plain near, ground-look near, plain far
  std::size_t vertices = 0;
  // A merged vertex is ten floats: the six of a primitive, position and normal, then four of
  // colour. A box has 24 vertices, four for each face, as each face needs its own normals.
  for (const auto& m : merged) vertices += m.data.vertices.size() / 10;
  EXPECT_EQ(vertices, 7u * 24u);
  // Each part keeps its own colour, baked into its vertices.
  const auto& first = merged[0].data.vertices;
  // Offset 6 is the red of a vertex. The first 24 vertices belong to rock 0, so index 246 is the
  // red of rock 1's first vertex, 0.1.
  EXPECT_FLOAT_EQ(first[6], 0.0f);
  EXPECT_FLOAT_EQ(first[24 * 10 + 6], 0.1f);
  // The same set keeps its key; a part gone makes a new one.
  const uint64_t key = v.staticKey;
  CollectScene(e, 800, 600, v);
  EXPECT_EQ(v.staticKey, key);
  e.Find("Rock 2")->SetActive(false);
  CollectScene(e, 800, 600, v);
  EXPECT_NE(v.staticKey, key);
  // The same view is filled for the third time, so each collection must start from empty lists;
  // otherwise this would be 7 + 7 + 6 = 20.
  EXPECT_EQ(v.statics.size(), 6u);
}

TEST_F(SceneFixture, AMovedOrRecolouredStaticPartIsMergedWhereItNowIs) {
  // A part marked static that is moved anyway (a script's `place`) or recoloured must not stay
  // drawn where it started: the key changes, so the renderer merges the set again.
  Load([](hx::SceneBuild& b) {
    hx::Engine& e = b.engine;
    MakeCamera(e, {0, 0, 0}, {0, 0, 0});
    auto* o = hx::AddMesh(e, nullptr, "Crate", Prim::Box, {1, 1, 1}, {0, 0, 10}, {0.5f, 0.4f, 0.2f, 1});
    o->GetComponent<hx::MeshRenderer>()->isStatic = true;
  });
  SceneView v;
  CollectScene(e, 800, 600, v);
  ASSERT_EQ(v.statics.size(), 1u);
  const uint64_t start = v.staticKey;
  // Merges afresh at each call from what was last collected, so it follows a move only after
  // CollectScene has run again.
  auto centre = [&] { return heliops::desktop::CombineStatics(v.statics).at(0).centre; };
  EXPECT_NEAR(centre().z, 10, 1e-3);
  e.Find("Crate")->transform().SetPosition({3, 0, 20});
  CollectScene(e, 800, 600, v);
  const uint64_t moved = v.staticKey;
  EXPECT_NE(moved, start);
  EXPECT_NEAR(centre().x, 3, 1e-3);
  EXPECT_NEAR(centre().z, 20, 1e-3);
  // The colour is baked into the merged vertices, so it must count in the key even though the
  // shape and place are unchanged.
  e.Find("Crate")->GetComponent<hx::MeshRenderer>()->color = {1, 0, 0, 1};
  CollectScene(e, 800, 600, v);
  EXPECT_NE(v.staticKey, moved);
  // Left alone, it keeps its key (nothing is merged again frame after frame).
  const uint64_t settled = v.staticKey;
  CollectScene(e, 800, 600, v);
  EXPECT_EQ(v.staticKey, settled);
}

// The look is the kind the content gave the material; its name says nothing (an island is no
// ground, a landing pad no land, a sea wall no water).
TEST(MaterialLooks, TheKindDecidesNeverTheName) {
  using heliops::desktop::Look;
  using K = hx::MaterialKind;
  // Names and kinds are set against each other: "water" appears once as plain and once as ground,
  // and "terrain" as water. An empty name must work too.
  const struct {
    const char* name;
    K kind;
    Look look;
  } rows[] = {
      {"Island", K::Plain, Look::Plain}, {"LandingPad", K::Plain, Look::Plain}, {"Sea wall", K::Plain, Look::Plain},
      {"water", K::Plain, Look::Plain},  {"Rockets", K::Plain, Look::Plain},    {"", K::Ground, Look::Ground},
      {"Lagoon", K::Water, Look::Water}, {"terrain", K::Water, Look::Water},    {"water", K::Ground, Look::Ground},
  };
  for (const auto& r : rows)
    EXPECT_EQ(heliops::desktop::LookOfMaterial(hx::MakeMaterial(r.name, r.kind)), r.look) << r.name;
}

// Each shape is checked at all three levels of detail, since the coarser meshes must keep the size
// and the normals of the finest one.
TEST(Primitives, EveryMeshFitsTheUnitCubeWithUnitNormals) {
  for (Prim p : {Prim::Box, Prim::Sphere, Prim::Cylinder, Prim::Cone, Prim::Plane, Prim::Capsule})
    for (int detail : {0, 1, 2}) {
      auto d = BuildPrimitive(p, 3, detail);
      ASSERT_FALSE(d.indices.empty());
      ASSERT_EQ(d.indices.size() % 3, 0u);
      float maxExtent = 0;
      // Each vertex is six floats, three of position and three of normal.
      for (std::size_t i = 0; i < d.vertices.size(); i += 6) {
        for (int k = 0; k < 3; ++k)
          maxExtent = std::max(maxExtent, std::fabs(d.vertices[i + static_cast<std::size_t>(k)]));
        float n = std::sqrt(d.vertices[i + 3] * d.vertices[i + 3] + d.vertices[i + 4] * d.vertices[i + 4] +
                            d.vertices[i + 5] * d.vertices[i + 5]);
        EXPECT_NEAR(n, 1, 1e-3f);
      }
      // The largest coordinate must come to 0.5, not just stay below it, so a mesh that is too
      // small fails as well as one that sticks out.
      EXPECT_NEAR(maxExtent, 0.5f, 1e-3f) << static_cast<int>(p);
      // An index counts vertices, not floats: a box's 144 floats make 24 vertices, so its indices
      // run from 0 to 23.
      for (uint32_t i : d.indices) ASSERT_LT(i, d.vertices.size() / 6);
    }
}

#endif  // HELIOPS_HAS_DESKTOP
