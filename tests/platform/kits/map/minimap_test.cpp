/*
 * Places markers around a player and checks the map's blips, the markers' hooks and the drop zone
 * events. Refresh turns marker positions into blips for a given screen size: offsets from the
 * player, turned so that the heading is up and divided by the range. Hooks are collected in local
 * vectors, so their order and number can be compared exactly. Zone tests move bodies and let a few
 * frames pass, since entering and leaving are noticed during physics steps.
 */
#include "platform/kits/map/minimap.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/physics_bridge.hpp"

using hx::GameObject;
using hx::Vec3;
using hx::kits::Minimap;
using hx::kits::MinimapMarker;

namespace {
constexpr double kDt = 1.0 / 60.0;

class Map : public ::testing::Test {
 protected:
  void SetUp() override {
    e.AddScene(0, "field", [](hx::SceneBuild&) {});
    // A second scene gives the tests somewhere to go when the first one has to be unloaded.
    e.AddScene(1, "other", [](hx::SceneBuild&) {});
    e.LoadFirstScene(0);
    e.Step(kDt);
  }
  MinimapMarker* Marked(std::string name, Vec3 at) {
    GameObject* o = e.CreateObject(std::move(name));
    o->transform().SetPosition(at);
    return o->AddComponent<MinimapMarker>();
  }
  GameObject* Player(Vec3 at, float yaw = 0) {
    GameObject* p = e.CreateObject("RFPSPlayer");
    p->tag = "Player";
    p->transform().SetPosition(at);
    p->transform().SetEulerAngles({0, yaw, 0});
    return p;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.Step(kDt);
  }
  hx::Engine e;
};

struct BlipCase {
  const char* what;
  float yaw;
  Vec3 marker;  // relative to the player
  bool shown;
  // In fractions of the map's half size: x to the player's right, y ahead.
  hx::Vec2 offset;
  bool pin = false;  // the marker is pinned to the rim when beyond the range
};

class Blips : public Map, public ::testing::WithParamInterface<BlipCase> {};

TEST_P(Blips, MarkersSitAroundThePlayerHeadingUp) {
  const BlipCase c = GetParam();
  GameObject* p = Player({100, 0, 50}, c.yaw);
  Marked("Enemy", Vec3{100, 0, 50} + c.marker)->PinToRim = c.pin;
  auto* map = e.CreateObject("Minimap")->AddComponent<Minimap>();
  map->Range = 50;
  Frames(1);
  map->Refresh(1280, 720);
  // This must stop the test on a wrong count, because the first blip is read below.
  ASSERT_EQ(map->Blips().size(), c.shown ? 1u : 0u) << c.what;
  if (!c.shown) return;
  const Minimap::Blip& b = map->Blips()[0];
  EXPECT_NEAR(b.offset.x, c.offset.x, 1e-4f) << c.what;
  EXPECT_NEAR(b.offset.y, c.offset.y, 1e-4f) << c.what;
  // Pinning needs both the marker's setting and a distance beyond the range; a near marker keeps
  // its true place.
  EXPECT_EQ(b.pinned, c.pin && c.marker.magnitude() > map->Range) << c.what;
  // Drawn inside the map's frame, the right way round on the screen (y down).
  const hx::Rect f = map->Frame(1280, 720);
  const float cx = b.rect.x + b.rect.width / 2, cy = b.rect.y + b.rect.height / 2;
  // An offset of 0 is the frame's centre and 1 its edge, so 0.5 lands at three quarters of the
  // width.
  EXPECT_NEAR(cx, f.x + f.width / 2 * (1 + c.offset.x), 0.01f) << c.what;
  // The sign turns over because ahead is up on the map while screen y grows downwards.
  EXPECT_NEAR(cy, f.y + f.height / 2 * (1 - c.offset.y), 0.01f) << c.what;
  (void)p;
}

// With a range of 50, a marker 25 ahead gives 0.5. Facing east, the same marker lies to the left,
// hence -0.5. At {40, 0, 40} the distance is about 56.6, beyond the range, so it is hidden unless
// pinned. Pinned markers stop at 0.92, a little inside the edge.
INSTANTIATE_TEST_SUITE_P(
    Cases, Blips,
    ::testing::Values(BlipCase{"ahead", 0, {0, 0, 25}, true, {0, 0.5f}},
                      BlipCase{"right", 0, {25, 0, 0}, true, {0.5f, 0}},
                      BlipCase{"facing east, north is left", 90, {0, 0, 25}, true, {-0.5f, 0}},
                      BlipCase{"height does not count", 0, {0, 40, 10}, true, {0, 0.2f}},
                      BlipCase{"out of range", 0, {40, 0, 40}, false, {}},
                      BlipCase{"far, pinned on the rim its way", 0, {100, 0, 0}, true, {0.92f, 0}, true},
                      BlipCase{"far north facing east", 90, {0, 0, 500}, true, {-0.92f, 0}, true},
                      BlipCase{"pinned but near: where it is", 0, {0, 0, 25}, true, {0, 0.5f}, true}));

TEST_F(Map, SwitchedOffMarkersLeaveTheMapAndTheKillHookHidesFirst) {
  Player({});
  MinimapMarker* a = Marked("A", {0, 0, 10});
  MinimapMarker* b = Marked("B", {0, 0, 20});
  auto* map = e.CreateObject("Minimap")->AddComponent<Minimap>();
  std::vector<bool> enabledInHook;
  // Notes the marker's state during the hook: false shows that it was switched off before the hook
  // ran.
  a->onKill.Add([&](MinimapMarker& m) { enabledInHook.push_back(m.enabled()); });
  Frames(1);
  map->Refresh(800, 600);
  EXPECT_EQ(map->Blips().size(), 2u);
  a->HideEnemy();
  a->HideEnemy();  // each call runs the hook; the game decides what counts
  // Switching off the whole object hides its marker too, without running a kill hook.
  b->gameObject().SetActive(false);
  map->Refresh(800, 600);
  EXPECT_TRUE(map->Blips().empty());
  EXPECT_EQ(enabledInHook, (std::vector<bool>{false, false}));
  // Another frame must not bring the hidden markers back.
  Frames(1);
  map->Refresh(800, 600);
  EXPECT_TRUE(map->Blips().empty());
}

TEST_F(Map, DestroyedHookRunsInPlayButNotWhenTheSceneGoes) {
  std::vector<std::string> destroyed;
  auto note = [&](MinimapMarker& m) { destroyed.push_back(m.gameObject().name); };
  Marked("BarrelGameObject", {})->onDestroyed.Add(note);
  Marked("Coin", {})->onDestroyed.Add(note);
  Frames(1);
  // Only this object is destroyed in play; Coin is left to go with its scene.
  e.Destroy(e.Find("BarrelGameObject"));
  Frames(1);
  EXPECT_EQ(destroyed, std::vector<std::string>{"BarrelGameObject"});
  e.LoadScene(1);
  Frames(2);
  EXPECT_EQ(destroyed, std::vector<std::string>{"BarrelGameObject"});
}

TEST_F(Map, DropZoneReportsThePlayerEnteringAndLeaving) {
  GameObject* zone = e.CreateObject("level 9-2");
  zone->AddComponent<hx::Collider>()->isTrigger = true;
  zone->GetComponent<hx::Collider>()->shapes = {hx::Collider::Box({4, 4, 4})};
  auto* m = zone->AddComponent<MinimapMarker>();
  m->DropZone = true;
  std::vector<std::string> events;
  m->onZoneEnter.Add(
      [&](MinimapMarker& z, GameObject& who) { events.push_back("in " + who.name + " " + z.gameObject().name); });
  m->onZoneExit.Add([&](MinimapMarker&, GameObject& who) { events.push_back("out " + who.name); });

  // Bodies start 20 units from the zone, well outside its box, so none is inside at the start.
  auto mover = [&](std::string name, std::string tag) {
    GameObject* o = e.CreateObject(std::move(name));
    o->tag = std::move(tag);
    o->transform().SetPosition({20, 1, 0});
    o->AddComponent<hx::Collider>()->shapes = {hx::Collider::Capsule(0.4f, 1.8f)};
    auto* rb = o->AddComponent<hx::Rigidbody>();
    rb->isKinematic = true;
    return o;
  };
  GameObject* p = mover("RFPSPlayer", "Player");
  GameObject* dog = mover("Dog", "Enemy");
  // Lets the bodies settle outside first, so that moving them in counts as an entry.
  Frames(3);
  // The dog enters as well, but lacks the Player tag and must leave no event.
  dog->transform().SetPosition({0, 1, 0});
  p->transform().SetPosition({1, 1, 0});
  Frames(3);
  p->transform().SetPosition({20, 1, 0});
  Frames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"in RFPSPlayer level 9-2", "out RFPSPlayer"}));

  // A body that vanishes inside (switched off) is let out as well.
  events.clear();
  p->transform().SetPosition({0, 1, 0});
  Frames(3);
  // The object stays in place and active; only its collider goes, and that alone has to end the
  // stay.
  p->GetComponent<hx::Collider>()->setEnabled(false);
  Frames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"in RFPSPlayer level 9-2", "out RFPSPlayer"}));

  // Its body made anew elsewhere: the physics has no exit to tell, the zone still lets it out.
  events.clear();
  p->GetComponent<hx::Collider>()->setEnabled(true);
  Frames(3);
  // Drop, move and register must come in this order: the new body then first appears outside, so
  // no step ever sees it leave.
  e.physics().Drop(*p->GetComponent<hx::Collider>());
  p->transform().SetPosition({20, 1, 0});
  e.physics().Register(*p->GetComponent<hx::Collider>());
  Frames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"in RFPSPlayer level 9-2", "out RFPSPlayer"}));
}

}  // namespace
