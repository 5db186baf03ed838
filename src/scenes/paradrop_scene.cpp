// The paradrop: a carrier flies its route over the missions' ground; the commando jumps (the
// button, or near the drop point by himself), falls, opens his parachute and lands.
#include "commando/carrier_drop.hpp"
#include "commando/cut_scene_controller.hpp"
#include "commando/solider_controller.hpp"
#include "commando/text_activation.hpp"
#include "platform/engine/physics_bridge.hpp"
#include "platform/kits/flight_combat/flight_combat.hpp"
#include "scenes/campaign_scenes.hpp"
#include "scenes/campaign_world.hpp"
#include "scenes/content.hpp"

namespace heliops {

using namespace content;

namespace {

constexpr float kAltitude = 150;
// West to east over the middle of the ground; the second point is the drop point.
const Vec3 kRoute[] = {{-420, kAltitude, -30}, {-20, kAltitude, 0}, {420, kAltitude, 30}};
constexpr float kCarrierSpeed = 40;
// The leg before the drop point is about 401 units long (400 along x, 30 along z), ten times this
// distance, so the player has most of the leg to jump by the button before the carrier gets near
// the point.
constexpr float kDropDistance = 40;

const Color kHull{0.36f, 0.4f, 0.3f, 1}, kDark{0.16f, 0.17f, 0.16f, 1}, kGlass{0.35f, 0.55f, 0.7f, 1},
    kUniform{0.3f, 0.34f, 0.22f, 1}, kSkin{0.78f, 0.6f, 0.45f, 1}, kCanopy{0.75f, 0.42f, 0.18f, 1},
    kBackdrop{0.09f, 0.11f, 0.08f, 1};

// A four-engined transport, nose along +z.
const ShapeRow kCarrierShapes[] = {
    {.primitive = Prim::Capsule, .size = {5, 30, 5}, .color = kHull, .euler = {90, 0, 0}},
    {.primitive = Prim::Box, .size = {40, 0.8f, 6}, .offset = {0, 1.2f, 1}, .color = kHull},
    {.primitive = Prim::Box, .size = {12, 0.6f, 3}, .offset = {0, 1.8f, -13}, .color = kHull},
    {.primitive = Prim::Box, .size = {0.6f, 6, 4}, .offset = {0, 4, -13}, .color = kHull},
    {.primitive = Prim::Sphere, .size = {3, 2, 3}, .offset = {0, 1.2f, 13}, .color = kGlass},
    {.primitive = Prim::Cylinder,
     .size = {1.6f, 3, 1.6f},
     .offset = {-8, 0.4f, 2},
     .color = kDark,
     .euler = {90, 0, 0}},
    {.primitive = Prim::Cylinder,
     .size = {1.6f, 3, 1.6f},
     .offset = {-15, 0.4f, 2},
     .color = kDark,
     .euler = {90, 0, 0}},
    {.primitive = Prim::Cylinder, .size = {1.6f, 3, 1.6f}, .offset = {8, 0.4f, 2}, .color = kDark, .euler = {90, 0, 0}},
    {.primitive = Prim::Cylinder,
     .size = {1.6f, 3, 1.6f},
     .offset = {15, 0.4f, 2},
     .color = kDark,
     .euler = {90, 0, 0}},
};

// The body is tipped 80 degrees about x, so it lies almost flat along z, with the head 0.95 ahead,
// just past the end of the 1.8 long capsule.
const ShapeRow kFreeFall[] = {
    {.primitive = Prim::Capsule, .size = {0.7f, 1.8f, 0.7f}, .color = kUniform, .euler = {80, 0, 0}},
    {.primitive = Prim::Sphere, .size = {0.4f, 0.4f, 0.4f}, .offset = {0, 0.15f, 0.95f}, .color = kSkin},
    {.primitive = Prim::Box, .size = {2.2f, 0.25f, 0.3f}, .offset = {0, 0, 0.3f}, .color = kUniform},
};

// Upright again and built around the same origin as the free-fall shape, so changing one for the
// other leaves the man in place. The canopy, 2.4 high around y = 6.5, begins near 5.3, well above
// the head at 1.05.
const ShapeRow kParachute[] = {
    {.primitive = Prim::Capsule, .size = {0.6f, 1.8f, 0.6f}, .color = kUniform},
    {.primitive = Prim::Sphere, .size = {0.4f, 0.4f, 0.4f}, .offset = {0, 1.05f, 0}, .color = kSkin},
    {.primitive = Prim::Sphere, .size = {7, 2.4f, 5}, .offset = {0, 6.5f, 0}, .color = kCanopy},
    {.primitive = Prim::Cylinder,
     .size = {0.05f, 5, 0.05f},
     .offset = {-2.5f, 3.5f, 0},
     .color = kDark,
     .euler = {0, 0, -25}},
    {.primitive = Prim::Cylinder,
     .size = {0.05f, 5, 0.05f},
     .offset = {2.5f, 3.5f, 0},
     .color = kDark,
     .euler = {0, 0, 25}},
};

// Both positions are in the parent's space, or in the world's when there is no parent. The parent
// must already stand where it belongs, because the aim is worked out once, here; after that the
// camera rides and turns with it.
GameObject* Camera(hx::Engine& e, const char* name, GameObject* parent, Vec3 localPos, Vec3 lookAtLocal) {
  GameObject* cam = e.CreateObject(name, parent);
  cam->tag = "MainCamera";
  cam->transform().SetLocalPosition(localPos);
  // LookAt takes a world point, so the local target goes through the parent's transform first. The
  // camera's position has to be set before this, as the direction is taken from it.
  cam->transform().LookAt(cam->transform().parent() ? cam->transform().parent()->TransformPoint(lookAtLocal)
                                                    : lookAtLocal);
  auto* c = cam->AddComponent<hx::Camera>();
  // Lies 100 beyond the scene's fog end of 1400, so distant ground is lost in the fog before it is
  // cut off.
  c->farClipPlane = 1500;
  return cam;
}

}  // namespace

// The order follows the dependencies: the carrier is the parent of the soldier and the first
// camera, the jump button needs the CutSceneController it calls, and the two controllers get their
// references once the objects they refer to exist.
void BuildParadrop(hx::SceneBuild& b) {
  hx::Engine& e = b.engine;
  AddAir(e, AddSun(e), {.fogStart = 300, .fogEnd = 1400});
  campaignworld::BuildGround(e);

  // The route first: the carrier heads for its points from the first one.
  GameObject* route = e.CreateObject("CarrierRoute");
  std::vector<hx::Ref<GameObject>> points;
  for (const Vec3& p : kRoute) points.push_back(Place(e, "Point", route, p)->ref());

  GameObject* carrier = Place(e, "Carrier", nullptr, kRoute[0]);
  // Starting on the first point and facing the second, the carrier points along the first leg from
  // the outset. With its nose on local +z, its left wing is on local -x, where the opening camera
  // goes.
  carrier->transform().LookAt(kRoute[1]);
  for (const ShapeRow& s : kCarrierShapes) AddShape(carrier, s);
  StandIn(carrier, "carrier");
  auto* patrol = carrier->AddComponent<hx::kits::RoutePatrol>();
  patrol->Points = points;
  patrol->Speed = kCarrierSpeed;
  carrier->AddComponent<CarrierDrop>()->DropDistance = kDropDistance;
  AddEngineSound(carrier, {.clip = "carrier", .volume = 0.9f});
  // The opening view: off the carrier's left wing, looking at it. It rides with the carrier.
  GameObject* camera1 = Camera(e, "Camera1", carrier, {-28, 8, -30}, {0, 0, 0});

  // The jumper, under the carrier's belly until he jumps; his camera follows him down.
  GameObject* soldier = Place(e, "Soilder", carrier, {0, -4, -4});
  auto* body = soldier->AddComponent<hx::Rigidbody>();
  body->mass = 90;
  auto* trigger = soldier->AddComponent<hx::Collider>();
  trigger->shapes = {hx::Collider::Capsule(0.4f, 1.8f)};
  // A trigger reports contact without pushing back, so the ground does not stop him by itself; the
  // landing has to be handled in code. The capsule's 1.8 height matches the drawn body.
  trigger->isTrigger = true;
  // The soldier has two bodies as children, this one shown and the canopy one hidden, so just one
  // is visible at the start. Physics, sound and camera sit on the soldier himself and are not
  // affected by the swap.
  GameObject* freeFall = Place(e, "FreeFall", soldier, {});
  for (const ShapeRow& s : kFreeFall) AddShape(freeFall, s);
  StandIn(freeFall, "parachutist_fall");
  GameObject* chute = Place(e, "SoilderParashoot", soldier, {});
  for (const ShapeRow& s : kParachute) AddShape(chute, s);
  StandIn(chute, "parachutist_canopy");
  // Heard when it opens: hidden from the start (the controller hides it on its first frame anyway).
  AddBang(chute, "canopy");
  chute->SetActive(false);
  // Wind as he falls, loudest in free fall; the boots meeting the ground.
  auto* air = soldier->AddComponent<hx::SoundEmitter>();
  air->loop = hx::MakeClip("wind", 3.0f);
  air->onImpact = hx::MakeClip("landing", 0.6f);
  air->space.priority = hx::kPriorityOwn;
  // Speed is taken along the downward axis, so the carrier's level flight at 40 counts as about 0,
  // under the silent mark of 3, and there is no wind until he really falls.
  air->speedAxis = {0, -1, 0};
  air->speedSilent = 3;
  air->speedFull = 35;
  // From 9 above and 14 behind, aimed 2 below and 2 ahead of him, the view slopes down by about 35
  // degrees, enough to show the ground coming up.
  Camera(e, "SoilderCamera", soldier, {0, 9, -14}, {0, -2, 2});

  GameObject* canvas = AddCanvas(e);
  GameObject* holder = e.CreateObject("CutSceneController");
  auto* cut = holder->AddComponent<CutSceneController>();
  hx::Button* jump = AddButton(e, canvas, cut,
                               {.name = "BtnJump",
                                .anchor = kBottomRight,
                                .offset = {-120, 110},
                                .size = {180, 120},
                                .caption = "JUMP",
                                .action = "JumpBtn",
                                .color = kUndyed,
                                .fontSize = 40,
                                .skin = kSkinButton});
  hx::Text* hint = AddLabel(e, canvas,
                            {.name = "Hint",
                             .anchor = kTop,
                             .offset = {0, -40},
                             .size = {760, 50},
                             .text = "Jump when you are ready, or at the drop point",
                             .fontSize = 28});
  // The hint goes with the button.
  jump->gameObject().AddComponent<TextActivation>()->Description = hint->gameObject().ref();
  // Added after the button and the hint, so it covers them when shown.
  GameObject* loading = AddPanel(e, canvas, {.name = "LoadingPanel", .anchor = kStretch, .color = kBackdrop});
  AddLabel(e, loading, {.name = "Text", .size = {600, 80}, .text = "Loading...", .fontSize = 48});

  auto* falling = soldier->AddComponent<SoliderController>();
  // The same field name means two things: here it is the free-fall body alone, while in the
  // CutSceneController below it is the whole soldier with both bodies, his physics and his camera.
  falling->Soilder = freeFall;
  falling->SoilderParashoot = chute;
  falling->LoadingPanel = loading;
  cut->Camera1 = camera1;
  cut->Soilder = soldier;
  cut->BtnJump = jump->gameObject().ref();
  // Hidden once its label is in place; SoliderController holds the reference needed to show it
  // again.
  loading->SetActive(false);
  campaignworld::AddNavigation(e);
}

}  // namespace heliops
