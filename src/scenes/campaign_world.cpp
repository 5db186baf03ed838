/*
 * Builds the static outdoor ground in two steps. BuildGround lays the terrain, then walks two
 * fixed tables to put a solid shape at each rock and tree position. AddNavigation afterwards marks
 * a smaller box around the origin as walkable. Positions are world coordinates with ground level
 * at y = 0.
 */
#include "scenes/campaign_world.hpp"

#include "platform/kits/shooter/shooter.hpp"

namespace heliops::campaignworld {

using namespace content;

namespace {

// The position is the rock's centre, so its height must stay below half the size to sink the rock
// in: y 2 with height 6 spans -1 to 5.
struct Rock {
  Vec3 pos;
  Vec3 size;
};
const Rock kRocks[] = {
    {.pos = {-150, 2, 90}, .size = {14, 6, 10}},  {.pos = {60, 3, -140}, .size = {18, 8, 12}},
    {.pos = {210, 2, 60}, .size = {10, 5, 16}},   {.pos = {-260, 4, -80}, .size = {22, 9, 14}},
    {.pos = {-40, 1.5f, 210}, .size = {8, 4, 8}}, {.pos = {320, 3, -210}, .size = {16, 7, 20}},
};

struct Tree {
  Vec3 pos;
  float height;
};
const Tree kTrees[] = {
    {.pos = {-80, 0, -30}, .height = 9},  {.pos = {-90, 0, -18}, .height = 7},  {.pos = {35, 0, 60}, .height = 8},
    {.pos = {140, 0, -40}, .height = 10}, {.pos = {150, 0, -55}, .height = 8},  {.pos = {-200, 0, 160}, .height = 9},
    {.pos = {260, 0, 150}, .height = 7},  {.pos = {-310, 0, 40}, .height = 10}, {.pos = {90, 0, 230}, .height = 8},
    {.pos = {-20, 0, -120}, .height = 9}, {.pos = {380, 0, -20}, .height = 8},  {.pos = {-380, 0, -180}, .height = 9},
};

const Color kGrass{0.42f, 0.5f, 0.28f, 1}, kRock{0.45f, 0.42f, 0.37f, 1}, kBark{0.35f, 0.25f, 0.15f, 1},
    kLeaves{0.2f, 0.36f, 0.16f, 1};

}  // namespace

void BuildGround(hx::Engine& e) {
  AddTerrain(e, {.half = kHalf * 1.6f, .flatRadius = kHalf, .peak = 90, .low = kGrass, .seed = 5});
  for (const Rock& r : kRocks) {
    GameObject* o = Place(e, "Rock", nullptr, r.pos);
    AddShape(o, {.primitive = Prim::Sphere, .size = r.size, .color = kRock})->material =
        hx::MakeMaterial("rock", hx::MaterialKind::Ground);
    // The box is a fifth smaller than the sphere's extents, so its corners stick out less beyond
    // the rounded sides.
    SolidBox(o, r.size * 0.8f);
    o->AddComponent<hx::FootstepSurface>()->step = hx::MakeClip("stephard", 0.18f);
    MarkStatic(o);
  }
  for (const Tree& t : kTrees) {
    GameObject* o = Place(e, "Tree", nullptr, t.pos);
    AddShape(o, {.primitive = Prim::Cylinder,
                 .size = {0.6f, t.height * 0.5f, 0.6f},
                 .offset = {0, t.height * 0.25f, 0},
                 .color = kBark});
    // The cone starts inside the trunk: at height 8 the trunk spans 0 to 4 and the leaves 2 to
    // 7.6.
    AddShape(o, {.primitive = Prim::Cone,
                 .size = {4, t.height * 0.7f, 4},
                 .offset = {0, t.height * 0.6f, 0},
                 .color = kLeaves});
    SolidBox(o, {0.8f, t.height * 0.5f, 0.8f}, {0, t.height * 0.25f, 0});
    MarkStatic(o);
  }
}

void AddNavigation(hx::Engine& e) {
  // Every mission's things lie within 160 m of the landing ground.
  auto* nav = e.CreateObject("NavigationArea")->AddComponent<hx::kits::NavigationArea>();
  // Leaves 20 m beyond the 160 m that the missions use.
  nav->Min = {-180, -2, -180};
  nav->Max = {180, 20, 180};
}

}  // namespace heliops::campaignworld
