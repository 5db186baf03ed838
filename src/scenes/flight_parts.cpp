#include "scenes/flight_parts.hpp"

#include <array>
#include <string>

#include "flight/accelerometer_calibrator.hpp"
#include "flight/cam_controller.hpp"
#include "flight/damage_manager.hpp"
#include "flight/enemy_handler.hpp"
#include "flight/fire_controller_asm.hpp"
#include "flight/fire_controller_bullet.hpp"
#include "flight/follow_target_camera.hpp"
#include "flight/fuel_controler.hpp"
#include "flight/fuel_gauge.hpp"
#include "flight/health_controller.hpp"
#include "flight/heli_controller.hpp"
#include "flight/jets_instantiation.hpp"
#include "flight/smooth_follow_bb.hpp"
#include "flight/smooth_follow_bb1.hpp"
#include "flight/spawner.hpp"
#include "flight/tiger_rotor_rotation.hpp"
#include "flight/timed_removal.hpp"
#include "flight/turretfire.hpp"
#include "flight/water_collision.hpp"
#include "missions/pause.hpp"
#include "platform/audio/audio.hpp"
#include "platform/engine/physics_bridge.hpp"
#include "platform/engine/render.hpp"
#include "platform/kits/flight_combat/flight_combat.hpp"
#include "platform/ui/gui.hpp"
#include "platform/ui/ui.hpp"
#include "scenes/content.hpp"

namespace heliops {

// Draws the fire buttons of the gun pivot it sits on: the fire controls leave their pictures
// to the scene. Hidden while paused, like the flight buttons.
class FireButtons : public hx::Component {
  HX_COMPONENT(FireButtons)
 public:
  void OnGUI() override {
    if (Pause::p) return;
    if (auto* f = gameObject().GetComponent<FireControllerASM>()) {
      hx::GUI::DrawTexture(f->RectFireM, f->FireRocket);
      hx::GUI::DrawTexture(f->RectFire, f->Fire);
    } else if (auto* b = gameObject().GetComponent<FireControllerBullet>()) {
      hx::GUI::DrawTexture(b->RectFire, b->Fire);
    }
  }
};

using namespace content;

namespace {

constexpr Color kDark{0.15f, 0.15f, 0.16f, 1}, kOlive{0.33f, 0.36f, 0.22f, 1}, kGrey{0.5f, 0.52f, 0.55f, 1},
    kRed{1, 0.15f, 0.1f, 1}, kFoam{0.85f, 0.92f, 1, 0.8f};

GameObject* FindChild(GameObject* o, const std::string& name) {
  for (GameObject* c : o->children())
    if (c->name == name) return c;
  return nullptr;
}

hx::kits::WeaponLauncher* Launcher(hx::Engine& e, GameObject* owner, Vec3 muzzle, float rate) {
  return AddEnemyLauncher(e, owner, {.muzzle = muzzle, .rate = rate});
}

// ---- one flyable model ----------------------------------------------------------------

void FitModel(hx::Engine& e, GameObject* heli, const FlightScene& s) {
  // The fuselage box tells where the nose is, so muzzles and the crosshair clear the helicopter.
  Vec3 size{2, 2, 10}, center{};
  if (auto* col = heli->GetComponent<hx::Collider>(); col && !col->shapes.empty()) {
    size = col->shapes[0].size;
    center = col->shapes[0].center;
  }
  const float nose = center.z + size.z * 0.5f, belly = -size.y * 0.4f;

  if (auto* hc = heli->GetComponent<HeliController>()) {
    hc->Forward = hx::MakeTexture("Forward");
    hc->Back = hx::MakeTexture("Back");
    hc->Blockage = hx::MakeTexture("Blockage");
    hc->LowerY = s.lowerY;
    hc->UpperY = s.upperY;
    hc->speedmin = 20;
  }
  if (GameObject* r = FindChild(heli, "MainRotor")) r->AddComponent<TigerRotorRotation>()->speed = 900;
  if (GameObject* r = FindChild(heli, "TailRotor")) {
    auto* spin = r->AddComponent<TigerRotorRotation>();
    spin->speed = 1500;
    spin->x = true;
  }

  // The chase camera's marker: above the rotor mast, tipped down so the view looks over the nose.
  GameObject* cam = Place(e, "Camhelper", heli, {0, 5.5f, 0});
  cam->tag = "Camhelper";
  cam->transform().SetLocalEulerAngles({12, 0, 0});

  // The crosshair floats ahead of the nose, a little low, and faces the gun so that its
  // backward axis runs along the line of fire.
  const Vec3 pivotPos{0, belly, nose + 1.5f};
  const Vec3 crossPos{0, belly - 6, nose + 80};
  GameObject* cross = Place(e, "Crosshair", heli, crossPos);
  cross->transform().SetLocalRotation(hx::Quat::LookRotation(pivotPos - crossPos));
  auto* mark = AddShape(cross, {.primitive = Prim::Box, .size = {2.4f, 2.4f, 0.05f}, .color = kRed});
  mark->emissive = true;

  GameObject* pivot = Place(e, "Gun", heli, pivotPos);
  auto* gunSound = pivot->AddComponent<hx::AudioSource>();
  gunSound->clip = hx::MakeClip("gun", 0.2f);
  gunSound->spatial = true;
  gunSound->priority = hx::kPriorityOwn;
  AddShape(pivot, {.primitive = Prim::Cylinder, .size = {0.25f, 1.6f, 0.25f}, .color = kDark, .euler = {90, 0, 0}});
  // Every model flies the cockpit with both fire buttons: each carries a missile launcher and its upgrades.
  GameObject* right = Place(e, "Rightlauncher", heli, {1.3f, belly, nose + 1.5f});
  GameObject* left = Place(e, "Leftlauncher", heli, {-1.3f, belly, nose + 1.5f});
  auto* fc = pivot->AddComponent<FireControllerASM>();
  fc->mesileLauncher = heli->GetComponentInChildren<hx::kits::WeaponLauncher>(true);
  fc->Crosshair = cross;
  fc->bullet = "Bullet";
  fc->Fire = hx::MakeTexture("Fire");
  fc->FireRocket = hx::MakeTexture("FireRocket");
  fc->Rightlauncher = right;
  fc->Leftlauncher = left;
  fc->FireForce = 60;
  pivot->AddComponent<FireButtons>();

  // A cockpit view that leans with the tilt, and a spare view from in front of the nose.
  Place(e, "CockpitView", heli, {0, 0.8f, nose - 1.5f})->AddComponent<CamController>();
  GameObject* front = Place(e, "FrontView", heli, {0, 0, nose + 30});
  auto* rig = front->AddComponent<SmoothFollowBB1>();
  rig->target = heli;
  rig->distance = 30;
}

// ---- the cockpit gauges --------------------------------------------------------------

// Returns the fuel readout, for the fuel clock made after the gauges.
hx::Text* BuildGauges(hx::Engine& e, GameObject* canvas) {
  GameObject* cockpit = e.CreateObject("Cockpit");
  auto* hc = cockpit->AddComponent<HealthController>();
  hc->Empty = hx::MakeSprite("Empty");
  if (!canvas) return nullptr;

  GameObject* bar = AddPanel(
      e, canvas,
      {.name = "HealthBar", .anchor = kTopLeft, .offset = {170, -95}, .size = {300, 30}, .color = {0, 0, 0, 0.4f}});
  const std::array<hx::Ref<hx::Image>*, 10> slots = {&hc->I1, &hc->I2, &hc->I3, &hc->I4, &hc->I5,
                                                     &hc->I6, &hc->I7, &hc->I8, &hc->I9, &hc->I10};
  for (std::size_t i = 0; i < slots.size(); ++i)
    *slots[i] = AddPicture(e, bar,
                           {.name = "I" + std::to_string(i + 1),
                            .anchor = kLeft,
                            .offset = {16 + 29.5f * static_cast<float>(i), 0},
                            .size = {26, 22},
                            .sprite = "healthfull",
                            .color = {0.3f, 0.85f, 0.3f, 1}});

  // The cash with its unit, as the hangar shows it, and the flying time left beside it.
  AddLabel(e, canvas,
           {.name = "CashLabel",
            .anchor = kTopLeft,
            .offset = {70, -135},
            .size = {100, 36},
            .text = "CASH $",
            .align = hx::Text::Align::Left});
  hc->dollars = AddLabel(e, canvas,
                         {.name = "dollars",
                          .anchor = kTopLeft,
                          .offset = {175, -135},
                          .size = {110, 36},
                          .text = "0",
                          .align = hx::Text::Align::Left});
  hx::Text* fuel = AddLabel(e, canvas,
                            {.name = "FuelText",
                             .anchor = kTopLeft,
                             .offset = {310, -135},
                             .size = {140, 36},
                             .text = "",
                             .align = hx::Text::Align::Left});

  const ButtonLook side{.size = {180, 48}};
  hc->CalliberateButton = &AddButton(e, canvas, hc,
                                     {.name = "CalliberateButton",
                                      .anchor = kTopLeft,
                                      .offset = {110, -185},
                                      .caption = "CALIBRATE",
                                      .action = "Calliberate",
                                      .sprite = "calibrate"},
                                     side)
                               ->gameObject();
  AddButton(e, canvas, hc,
            {.name = "back",
             .anchor = kTopLeft,
             .offset = {110, -240},
             .caption = "HANGAR",
             .action = "back",
             .sprite = "button"},
            side);
  return fuel;
}

// ---- enemies ----------------------------------------------------------------------------

void BuildEnemyGroup(hx::Engine& e, const FlightScene& s) {
  GameObject* group = e.CreateObject("Enemies");
  int i = 0;
  for (const Vec3& p : s.groupGuns) {
    GameObject* o = Place(e, "AntiAircraftGun", group, p);
    o->transform().SetLocalEulerAngles({0, 180.0f * static_cast<float>(i++), 0});
    AddShape(o, {.primitive = Prim::Cylinder, .size = {3.0f, 1.0f, 3.0f}, .offset = {0, 0.5f, 0}, .color = kGrey});
    AddShape(o, {.primitive = Prim::Box, .size = {1.8f, 1.4f, 1.8f}, .offset = {0, 1.6f, 0}, .color = kOlive});
    AddShape(o, {.primitive = Prim::Cylinder,
                 .size = {0.2f, 3.5f, 0.2f},
                 .offset = {0, 2.9f, 1.2f},
                 .color = kDark,
                 .euler = {-45, 0, 0}});
    o->AddComponent<hx::Collider>()->shapes = {hx::Collider::Box({3, 3, 3}, {0, 1.5f, 0})};
    auto* dm = o->AddComponent<DamageManager>();
    dm->HP = 250;
    dm->Effect = "BigExplosion";
    dm->HitSound = {hx::MakeClip("metalhit", 0.3f)};
    auto* tf = o->AddComponent<Turretfire>();
    tf->Range = 320;
    tf->delay = 2.5f;
    // No faster than its firing delay, also when a hit makes it shoot back.
    tf->weapon = Launcher(e, o, {0, 4.5f, 2.8f}, tf->delay);
  }
  group->SetActive(false);

  GameObject* volume = e.CreateObject("EnemyHandler");
  volume->transform().SetLocalPosition(s.groupVolume);
  auto* col = volume->AddComponent<hx::Collider>();
  col->shapes = {hx::Collider::Box(s.groupVolumeSize)};
  col->isTrigger = true;
  volume->AddComponent<EnemyHandler>()->Enemies = group;
}

}  // namespace

void RegisterFlightTemplates(hx::Engine& e) {
  // An enemy jet: flies by itself, hunts the player and pays the top bounty as "FighterAI(Clone)".
  e.RegisterPrefab("FighterAI", [](hx::Engine& en) {
    GameObject* o = en.CreateObject("FighterAI");
    o->tag = "Enemy";
    AddShape(o, {.primitive = Prim::Capsule, .size = {1.4f, 11, 1.4f}, .color = kGrey, .euler = {90, 0, 0}});
    AddShape(o, {.primitive = Prim::Cone,
                 .size = {1.4f, 2.2f, 1.4f},
                 .offset = {0, 0, 6.4f},
                 .color = kGrey,
                 .euler = {90, 0, 0}});
    AddShape(o, {.primitive = Prim::Box, .size = {9, 0.15f, 3}, .offset = {0, 0, -0.5f}, .color = kGrey});
    AddShape(o, {.primitive = Prim::Box, .size = {3.6f, 0.12f, 1.4f}, .offset = {0, 0, -4.8f}, .color = kGrey});
    AddShape(o, {.primitive = Prim::Box, .size = {0.12f, 2.2f, 1.6f}, .offset = {0, 1.1f, -4.8f}, .color = kGrey});
    StandIn(o, "jet_fighter");
    auto* burner = AddShape(
        o,
        {.primitive = Prim::Sphere, .size = {0.9f, 0.9f, 1.2f}, .offset = {0, 0, -5.8f}, .color = {1, 0.55f, 0.1f, 1}});
    burner->emissive = true;
    AddContactShadow(o, 5, 140);
    o->AddComponent<hx::Collider>()->shapes = {hx::Collider::Box({9, 2, 12})};
    auto* rb = o->AddComponent<hx::Rigidbody>();
    rb->isKinematic = true;
    rb->useGravity = false;
    auto* dm = o->AddComponent<DamageManager>();
    dm->HP = 200;
    dm->Effect = "BigExplosion";
    dm->HitSound = {hx::MakeClip("metalhit", 0.3f)};
    auto* flight = o->AddComponent<hx::kits::FlightSystem>();
    flight->SpeedMin = 70;
    flight->SpeedMax = 120;
    flight->TurnRate = 35;
    o->AddComponent<hx::kits::HitReaction>();
    auto* pilot = o->AddComponent<hx::kits::AIPilot>();
    pilot->TargetTag = "Player";
    // Close in before breaking away: past the target it turns about and comes back for
    // another run, where a wide orbit would keep its nose off the target for good.
    pilot->CircleDistance = 80;
    pilot->FireDistance = 450;
    pilot->HeightOffset = 0;
    // Too fast to turn inside its circle, it fires homing missiles whenever the target is ahead
    // of its wings, so it keeps attacking as it circles rather than only on its first pass.
    pilot->FireAim = 0;
    AddEnemyLauncher(
        en, o, {.muzzle = {0, -1, 8}, .projectile = "TurretMissile", .rate = 2.5f, .lockAngle = 90, .lockRange = 600});
    o->AddComponent<hx::kits::WeaponController>();
    AddEngineSound(o, {.clip = "jet", .volume = 0.6f});
    return o;
  });
  // A field bunker, dropped from above; stretched sideways at random by the spawner.
  e.RegisterPrefab("Bunker", [](hx::Engine& en) {
    GameObject* o = en.CreateObject("Bunker");
    o->tag = "Enemy";
    o->transform().SetLocalScale({3, 3, 3});
    AddShape(o, {.primitive = Prim::Box, .size = {1, 0.8f, 1}, .offset = {0, 0.4f, 0}, .color = kOlive});
    AddShape(o, {.primitive = Prim::Box, .size = {1.05f, 0.12f, 1.05f}, .offset = {0, 0.86f, 0}, .color = kDark});
    o->AddComponent<hx::Collider>()->shapes = {hx::Collider::Box({1, 0.9f, 1}, {0, 0.45f, 0})};
    auto* rb = o->AddComponent<hx::Rigidbody>();
    rb->mass = 400;
    auto* dm = o->AddComponent<DamageManager>();
    dm->HP = 120;
    dm->Effect = "BigExplosion";
    o->AddComponent<WaterCollision>()->Effect = "Splash";
    return o;
  });
  e.RegisterPrefab("Splash", [](hx::Engine& en) {
    GameObject* o = en.CreateObject("Splash");
    AddShape(o, {.primitive = Prim::Cone, .size = {6, 7, 6}, .offset = {0, 3.5f, 0}, .color = kFoam})->emissive = true;
    AddShape(o, {.primitive = Prim::Cylinder, .size = {9, 0.3f, 9}, .color = kFoam});
    o->AddComponent<TimedRemoval>()->life = 1.5f;
    return o;
  });
}

void AddFlightParts(const FlightScene& s) {
  if (!s.engine) return;
  hx::Engine& e = *s.engine;
  RegisterFlightTemplates(e);

  for (std::size_t i = 0; i < s.models.size(); ++i)
    if (s.models[i]) FitModel(e, s.models[i], s);

  e.CreateObject("AccelerometerCalibrator")->AddComponent<AccelerometerCalibrator>();
  hx::Text* fuelText = BuildGauges(e, s.hud);
  auto* fuel = e.CreateObject("fuelControler")->AddComponent<fuelControler>();
  fuel->t1 = s.fuelSeconds;
  if (fuelText) {
    auto* gauge = fuelText->gameObject().AddComponent<FuelGauge>();
    gauge->fuel = fuel;
    gauge->FuelText = fuelText;
  }

  if (s.camera) s.camera->AddComponent<SmoothFollowBB>()->distance = 24;
  // A spare softened rig over the five models, in model-number order.
  GameObject* follow = e.CreateObject("FollowCamera");
  auto* ftc = follow->AddComponent<FollowTargetCamera>();
  for (GameObject* m : s.models) ftc->Target.emplace_back(m);

  GameObject* spawn = e.CreateObject("Spawner");
  spawn->transform().SetLocalPosition(s.spawnPoint);
  AddShape(spawn, {.primitive = Prim::Sphere, .size = {2, 2, 2}, .color = kRed});
  auto* sp = spawn->AddComponent<Spawner>();
  sp->Objectman = "Bunker";
  sp->enemyCount = s.spawnCount;
  sp->timeSpawnMax = 90;
  sp->radiun = s.spawnRadius;

  GameObject* carrier = e.CreateObject("carrier");
  carrier->transform().SetLocalPosition(s.carrier);
  auto* jets = e.CreateObject("jetsInstantiation")->AddComponent<jetsInstantiation>();
  jets->F16 = "FighterAI";
  jets->carrier = carrier;
  jets->Quantity = s.jets;

  BuildEnemyGroup(e, s);
}

}  // namespace heliops
