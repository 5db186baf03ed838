#include "scenes/heli_missions.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "flight/ammo_used_cost.hpp"
#include "flight/ammocontroller.hpp"
#include "flight/bullet.hpp"
#include "flight/damage_manager.hpp"
#include "flight/heli_activation.hpp"
#include "flight/heli_controller.hpp"
#include "flight/missile.hpp"
#include "flight/timed_removal.hpp"
#include "flight/turretfire.hpp"
#include "missions/mission_complete_controller.hpp"
#include "missions/pause.hpp"
#include "platform/engine/physics_bridge.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/engine/render.hpp"
#include "platform/kits/flight_aircraft.hpp"
#include "platform/kits/flight_hud.hpp"
#include "platform/kits/flight_weapons.hpp"
#include "platform/ui/ui.hpp"
#include "progress/current_heli_activation.hpp"
#include "progress/keys.hpp"
#include "progress/scene_catalogue.hpp"
#include "scenes/flight_parts.hpp"

namespace heliops {

using hx::Color;
using hx::GameObject;
using hx::Vec2;
using hx::Vec3;
using Prim = hx::MeshRenderer::Primitive;

namespace {

// ---- small builders ------------------------------------------------------------------------

GameObject* Place(hx::Engine& e, const std::string& name, GameObject* parent, Vec3 pos, float heading = 0) {
  GameObject* o = e.CreateObject(name, parent);
  o->transform().SetLocalPosition(pos);
  o->transform().SetLocalEulerAngles({0, heading, 0});
  return o;
}

void SolidBox(GameObject* o, Vec3 size, Vec3 center = {}) {
  auto* c = o->AddComponent<hx::Collider>();
  c->shapes = {hx::Collider::Box(size, center)};
}

constexpr Color kOlive{0.33f, 0.36f, 0.22f, 1}, kDark{0.15f, 0.15f, 0.16f, 1}, kGlass{0.35f, 0.55f, 0.7f, 1},
    kSand{0.72f, 0.64f, 0.45f, 1}, kRust{0.5f, 0.28f, 0.16f, 1}, kSteel{0.45f, 0.47f, 0.5f, 1},
    kWood{0.45f, 0.32f, 0.18f, 1}, kCanvas{0.55f, 0.52f, 0.36f, 1}, kFire{1.0f, 0.55f, 0.1f, 1},
    kCrate{0.6f, 0.45f, 0.2f, 1};

// ---- projectile and effect templates -----------------------------------------------------

GameObject* Effect(hx::Engine& e, const char* name, float radius, Color c, float life) {
  GameObject* o = e.CreateObject(name);
  auto* m = hx::AddMeshTo(o, Prim::Sphere, {radius * 2, radius * 2, radius * 2}, {}, c);
  m->emissive = true;
  if (radius > 2) hx::AddMeshTo(o, Prim::Sphere, {radius * 2.6f, radius * 2.2f, radius * 2.6f}, {0, radius, 0}, {0.2f, 0.2f, 0.2f, 0.8f});
  o->AddComponent<TimedRemoval>()->life = life;
  return o;
}

// A moving projectile: a kinematic body moved by transform, so its path is swept.
GameObject* Rocket(hx::Engine& e, const char* name, float speed, int damage, float radius, bool seeker, Color c) {
  GameObject* o = e.CreateObject(name);
  o->tag = "Untagged";
  hx::AddMeshTo(o, Prim::Cylinder, {0.3f, 1.6f, 0.3f}, {}, c, {90, 0, 0});
  hx::AddMeshTo(o, Prim::Cone, {0.3f, 0.5f, 0.3f}, {0, 0, 1.0f}, c, {90, 0, 0});
  auto* flame = hx::AddMeshTo(o, Prim::Sphere, {0.35f, 0.35f, 0.6f}, {0, 0, -1.0f}, kFire);
  flame->emissive = true;
  auto* col = o->AddComponent<hx::Collider>();
  col->shapes = {hx::Collider::Sphere(0.35f)};
  auto* rb = o->AddComponent<hx::Rigidbody>();
  rb->isKinematic = true;
  rb->useGravity = false;
  auto* p = o->AddComponent<hx::kits::Projectile>();
  p->Speed = speed;
  p->Damage = damage;
  p->DamageRadius = radius;
  p->Seeker = seeker;
  p->TurnSpeed = seeker ? 70 : 0;
  p->IgnoreTag = "arms";
  return o;
}

}  // namespace

void RegisterMissionTemplates(hx::Engine& e) {
  // The player's missile: homing, charged to the ammunition account, clears blocks.
  e.RegisterPrefab("missile", [](hx::Engine& en) {
    GameObject* o = Rocket(en, "missile", 160, 120, 12, true, {0.85f, 0.85f, 0.8f, 1});
    o->GetComponent<hx::kits::Projectile>()->TurnSpeed = 120;
    o->AddComponent<missile>()->maxExplosion = "Explosion";
    o->AddComponent<ammocontroller>()->ammoPrice = 50;
    return o;
  });
  // The player's gun bullet: a dynamic body pushed once by the fire control, swept against thin walls.
  e.RegisterPrefab("Bullet", [](hx::Engine& en) {
    GameObject* o = en.CreateObject("Bullet");
    auto* m = hx::AddMeshTo(o, Prim::Capsule, {0.15f, 0.6f, 0.15f}, {}, {1, 0.9f, 0.4f, 1}, {90, 0, 0});
    m->emissive = true;
    auto* col = o->AddComponent<hx::Collider>();
    col->shapes = {hx::Collider::Sphere(0.15f)};
    auto* rb = o->AddComponent<hx::Rigidbody>();
    rb->useGravity = false;
    rb->continuous = true;
    rb->mass = 1;
    auto* p = o->AddComponent<hx::kits::Projectile>();
    p->Speed = 0;
    p->Damage = 20;
    p->IgnoreTag = "arms";
    o->AddComponent<Bullet>()->miniExplosion = "MiniExplosion";
    o->AddComponent<ammocontroller>()->ammoPrice = 5;
    return o;
  });
  e.RegisterPrefab("TurretMissile", [](hx::Engine& en) {
    GameObject* o = Rocket(en, "TurretMissile", 90, 60, 8, true, {0.6f, 0.2f, 0.2f, 1});
    auto* p = o->GetComponent<hx::kits::Projectile>();
    p->LifeTime = 6;
    p->ImpactEffect = "Explosion";
    return o;
  });
  e.RegisterPrefab("Rocket", [](hx::Engine& en) {
    GameObject* o = Rocket(en, "Rocket", 140, 35, 5, false, {0.4f, 0.4f, 0.35f, 1});
    auto* p = o->GetComponent<hx::kits::Projectile>();
    p->LifeTime = 4;
    p->ImpactEffect = "MiniExplosion";
    return o;
  });
  e.RegisterPrefab("Explosion", [](hx::Engine& en) { return Effect(en, "Explosion", 4, kFire, 1.5f); });
  e.RegisterPrefab("MiniExplosion", [](hx::Engine& en) { return Effect(en, "MiniExplosion", 0.8f, kFire, 1.0f); });
  e.RegisterPrefab("BigExplosion", [](hx::Engine& en) { return Effect(en, "BigExplosion", 7, kFire, 3.0f); });
  // A burning wreck that keeps the helicopter's momentum and falls.
  e.RegisterPrefab("HeliWreck", [](hx::Engine& en) {
    GameObject* o = en.CreateObject("HeliWreck");
    hx::AddMeshTo(o, Prim::Capsule, {2.4f, 9, 2.4f}, {}, kDark, {90, 0, 0});
    auto* fire = hx::AddMeshTo(o, Prim::Sphere, {5, 4, 5}, {0, 1.5f, 0}, kFire);
    fire->emissive = true;
    SolidBox(o, {2.4f, 2.4f, 9});
    auto* rb = o->AddComponent<hx::Rigidbody>();
    rb->mass = 800;
    rb->drag = 0.3f;
    o->AddComponent<TimedRemoval>()->life = 10;
    return o;
  });
}

namespace {

// ---- the five flyable models --------------------------------------------------------------

struct HeliStyle {
  const char* name;   // the CurrentHeliActivation field
  Vec3 body;          // fuselage (width, height, length)
  float tail;         // tail boom length
  float wings;        // stub wing span (0: none)
  float rotor;        // main rotor diameter
  Color color;
  float speedmax;     // scene values, until an upgrade is stored
  int hp;
  int missiles;
};

constexpr std::array<HeliStyle, 5> kHelis = {{
    {"Appache", {1.8f, 2.2f, 8.0f}, 7.0f, 4.6f, 14.0f, {0.3f, 0.33f, 0.24f, 1}, 62, 600, 8},
    {"Tiger", {1.7f, 2.0f, 7.6f}, 6.6f, 4.2f, 13.0f, {0.36f, 0.4f, 0.38f, 1}, 65, 700, 8},
    {"Cobra", {1.1f, 1.9f, 8.4f}, 7.6f, 3.6f, 13.5f, {0.42f, 0.4f, 0.3f, 1}, 70, 700, 8},
    {"Havoc", {2.2f, 2.4f, 9.0f}, 7.4f, 5.4f, 16.0f, {0.22f, 0.23f, 0.25f, 1}, 80, 1000, 14},
    {"Mi17", {3.4f, 3.4f, 11.0f}, 8.0f, 0.0f, 21.0f, {0.4f, 0.45f, 0.35f, 1}, 45, 600, 16},
}};

GameObject* BuildFlyable(hx::Engine& e, const HeliStyle& s, const MissionLayout& m) {
  GameObject* o = Place(e, s.name, nullptr, m.playerStart, m.playerHeading);
  o->tag = "Player";
  const Vec3 b = s.body;
  // Fuselage, cockpit glass, tail boom, fin, skids, mast; the Mi-17 is a bulky cabin with windows.
  hx::AddMeshTo(o, Prim::Capsule, {b.x, b.z, b.y}, {}, s.color, {90, 0, 0});
  if (s.wings == 0) {
    hx::AddMeshTo(o, Prim::Box, {b.x * 1.02f, b.y * 0.8f, b.z * 0.6f}, {0, 0.1f, -0.3f}, s.color);
    for (int i = 0; i < 4; ++i)
      hx::AddMeshTo(o, Prim::Box, {b.x * 1.05f, 0.6f, 0.8f}, {0, 0.5f, -2.0f + 1.3f * static_cast<float>(i)}, kGlass);
    hx::AddMeshTo(o, Prim::Box, {b.x * 0.9f, 0.5f, 1.2f}, {0, b.y * 0.55f, 0.5f}, kDark);  // engines
  } else {
    hx::AddMeshTo(o, Prim::Box, {s.wings, 0.2f, 1.2f}, {0, -0.3f, 0.2f}, s.color);
    hx::AddMeshTo(o, Prim::Cylinder, {0.5f, 1.8f, 0.5f}, {s.wings * 0.45f, -0.6f, 0.3f}, kDark, {90, 0, 0});
    hx::AddMeshTo(o, Prim::Cylinder, {0.5f, 1.8f, 0.5f}, {-s.wings * 0.45f, -0.6f, 0.3f}, kDark, {90, 0, 0});
  }
  hx::AddMeshTo(o, Prim::Sphere, {b.x * 0.8f, b.y * 0.6f, b.z * 0.35f}, {0, b.y * 0.3f, b.z * 0.25f}, kGlass);
  hx::AddMeshTo(o, Prim::Cylinder, {0.5f, s.tail, 0.5f}, {0, 0.3f, -(b.z * 0.5f + s.tail * 0.45f)}, s.color, {90, 0, 0});
  hx::AddMeshTo(o, Prim::Box, {0.15f, 2.0f, 1.2f}, {0, 1.1f, -(b.z * 0.5f + s.tail * 0.9f)}, s.color);
  hx::AddMeshTo(o, Prim::Box, {0.15f, 0.15f, b.z * 0.8f}, {b.x * 0.6f, -b.y * 0.6f, 0}, kDark);
  hx::AddMeshTo(o, Prim::Box, {0.15f, 0.15f, b.z * 0.8f}, {-b.x * 0.6f, -b.y * 0.6f, 0}, kDark);
  hx::AddMeshTo(o, Prim::Cylinder, {0.3f, 0.8f, 0.3f}, {0, b.y * 0.5f + 0.3f, 0}, kDark);
  GameObject* rotor = Place(e, "MainRotor", o, {0, b.y * 0.5f + 0.7f, 0});
  hx::AddMeshTo(rotor, Prim::Box, {s.rotor, 0.06f, 0.35f}, {}, kDark);
  hx::AddMeshTo(rotor, Prim::Box, {0.35f, 0.06f, s.rotor}, {}, kDark);
  GameObject* tailRotor = Place(e, "TailRotor", o, {0.35f, 1.1f, -(b.z * 0.5f + s.tail * 0.9f)});
  hx::AddMeshTo(tailRotor, Prim::Box, {0.05f, 2.2f, 0.2f}, {}, kDark);

  SolidBox(o, {std::max(b.x, s.wings * 0.8f), b.y, b.z + s.tail * 0.6f}, {0, 0, -s.tail * 0.3f});
  // Flown by transform: a kinematic body still meets barriers, triggers and shots, and no hit
  // knocks it about between two frames of the flight controller.
  auto* rb = o->AddComponent<hx::Rigidbody>();
  rb->isKinematic = true;
  rb->blockedByStatic = true;  // rocks, buildings and the edge walls stop it
  rb->useGravity = false;
  rb->mass = 1000;
  o->AddComponent<HeliController>()->speedmax = s.speedmax;
  auto* dm = o->AddComponent<DamageManager>();
  dm->HP = s.hp;
  dm->Effect = "HeliWreck";
  dm->HitSound = {hx::MakeClip("hit1", 0.4f), hx::MakeClip("hit2", 0.4f)};
  o->AddComponent<AmmoUsedCost>();
  auto* radar = o->AddComponent<hx::kits::Radar>();
  radar->TargetTags = {"cub", "Enemy"};
  radar->Range = 700;
  radar->Background = hx::MakeTexture("radar");
  radar->Blip = hx::MakeTexture("blip");
  o->AddComponent<hx::kits::WeaponController>();
  // The missile launcher sits under the nose, clear of the helicopter's own collider.
  GameObject* ml = Place(e, "MissileLauncher", o, {0, -b.y * 0.5f, b.z * 0.5f + 2.5f});
  auto* wl = ml->AddComponent<hx::kits::WeaponLauncher>();
  wl->Missile = "missile";
  wl->Ammo = s.missiles;
  wl->FireRate = 0.5f;
  wl->ReloadTime = 12;
  wl->LockAngle = 25;
  wl->LockRange = 700;
  wl->Icon = hx::MakeSprite("missileicon");
  wl->SoundGun = hx::MakeClip("missileshot", 1.2f);
  o->SetActive(false);
  return o;
}

// ---- enemies ------------------------------------------------------------------------------

hx::kits::WeaponLauncher* Launcher(hx::Engine& e, GameObject* owner, Vec3 muzzle, const char* projectile, float rate,
                                   Vec3 euler = {}) {
  GameObject* g = Place(e, "Launcher", owner, muzzle);
  g->transform().SetLocalEulerAngles(euler);
  auto* w = g->AddComponent<hx::kits::WeaponLauncher>();
  w->Missile = projectile;
  w->FireRate = rate;
  w->InfinityAmmo = true;
  w->LockTags = {"Player"};
  w->LockAngle = 40;
  w->LockRange = 800;
  w->SoundGun = hx::MakeClip("enemyshot", 0.8f);
  return w;
}

DamageManager* Damage(GameObject* o, int hp) {
  auto* dm = o->AddComponent<DamageManager>();
  dm->HP = hp;
  dm->Effect = "BigExplosion";
  dm->HitSound = {hx::MakeClip("metalhit", 0.3f)};
  return dm;
}

void BuildTurret(hx::Engine& e, const MissionLayout::Turret& t) {
  const bool homing = std::string(t.name) == "turretsmisile";
  // The object's origin is the turret head, where it sees from and turns about.
  GameObject* o = Place(e, t.name, nullptr, t.pos);
  hx::AddMeshTo(o, Prim::Cylinder, {4.5f, 2.5f, 4.5f}, {0, -1.6f, 0}, kSteel);
  hx::AddMeshTo(o, Prim::Box, {3.2f, 2.0f, 3.4f}, {}, homing ? Color{0.35f, 0.3f, 0.25f, 1} : kOlive);
  if (homing) {
    hx::AddMeshTo(o, Prim::Box, {1.0f, 1.0f, 3.0f}, {1.5f, 0.4f, 0.8f}, kDark);
    hx::AddMeshTo(o, Prim::Box, {1.0f, 1.0f, 3.0f}, {-1.5f, 0.4f, 0.8f}, kDark);
  } else {
    hx::AddMeshTo(o, Prim::Cylinder, {0.45f, 3.2f, 0.45f}, {0, 0.2f, 2.6f}, kDark, {90, 0, 0});
  }
  SolidBox(o, {4.5f, 4.5f, 4.5f}, {0, -0.6f, 0});
  Damage(o, t.hp);
  auto* tf = o->AddComponent<Turretfire>();
  tf->Range = t.range;
  tf->delay = t.delay;
  tf->weapon = Launcher(e, o, {0, 0.3f, 4.0f}, homing ? "TurretMissile" : "Rocket", 0.2f);
}

void BuildTarget(hx::Engine& e, const MissionLayout::Target& t) {
  GameObject* o = Place(e, t.name, nullptr, t.pos, t.heading);
  const std::string n = t.name;
  Vec3 box{3, 3, 3}, center{0, 1.5f, 0};
  if (n == "minijeep") {
    hx::AddMeshTo(o, Prim::Box, {2.0f, 1.0f, 3.6f}, {0, 0.9f, 0}, kOlive);
    hx::AddMeshTo(o, Prim::Box, {1.8f, 0.8f, 1.2f}, {0, 1.7f, -0.4f}, kDark);
    for (float x : {-1.0f, 1.0f})
      for (float z : {-1.2f, 1.2f}) hx::AddMeshTo(o, Prim::Cylinder, {0.8f, 0.4f, 0.8f}, {x, 0.4f, z}, kDark, {0, 0, 90});
    box = {2.2f, 2.2f, 3.8f}, center = {0, 1.1f, 0};
  } else if (n == "APC") {
    hx::AddMeshTo(o, Prim::Box, {3.2f, 2.0f, 6.5f}, {0, 1.4f, 0}, kOlive);
    hx::AddMeshTo(o, Prim::Cylinder, {1.6f, 0.8f, 1.6f}, {0, 2.8f, 0.5f}, kOlive);
    hx::AddMeshTo(o, Prim::Cylinder, {0.25f, 2.4f, 0.25f}, {0, 2.9f, 2.2f}, kDark, {90, 0, 0});
    for (float x : {-1.7f, 1.7f}) hx::AddMeshTo(o, Prim::Box, {0.5f, 1.0f, 6.0f}, {x, 0.5f, 0}, kDark);
    box = {3.6f, 3.4f, 6.6f}, center = {0, 1.7f, 0};
    Launcher(e, o, {0, 3.0f, 4.0f}, "Rocket", 0.8f, {-20, 0, 0});
  } else if (n == "AntiAircraftGun") {
    hx::AddMeshTo(o, Prim::Cylinder, {3.0f, 1.0f, 3.0f}, {0, 0.5f, 0}, kSteel);
    hx::AddMeshTo(o, Prim::Box, {1.8f, 1.4f, 1.8f}, {0, 1.6f, 0}, kOlive);
    hx::AddMeshTo(o, Prim::Cylinder, {0.2f, 3.5f, 0.2f}, {0.4f, 2.9f, 1.2f}, kDark, {-45, 0, 0});
    hx::AddMeshTo(o, Prim::Cylinder, {0.2f, 3.5f, 0.2f}, {-0.4f, 2.9f, 1.2f}, kDark, {-45, 0, 0});
    box = {3.0f, 3.0f, 3.0f}, center = {0, 1.5f, 0};
    // Hit, it shoots back with missiles that home in from anywhere above it.
    Launcher(e, o, {0, 4.5f, 2.8f}, "TurretMissile", 0.5f, {-45, 0, 0})->LockAngle = 90;
  } else if (n == "Tents") {
    hx::AddMeshTo(o, Prim::Cone, {6.0f, 3.5f, 6.0f}, {0, 1.75f, 0}, kCanvas);
    hx::AddMeshTo(o, Prim::Cone, {5.0f, 3.0f, 5.0f}, {7.0f, 1.5f, 1.0f}, kCanvas);
    box = {12.0f, 3.5f, 6.0f}, center = {3.5f, 1.75f, 0.5f};
  } else if (n == "OilTank") {
    hx::AddMeshTo(o, Prim::Cylinder, {7.0f, 6.0f, 7.0f}, {0, 3.0f, 0}, kRust);
    hx::AddMeshTo(o, Prim::Cylinder, {7.2f, 0.4f, 7.2f}, {0, 6.1f, 0}, kSteel);
    box = {7.0f, 6.4f, 7.0f}, center = {0, 3.2f, 0};
  } else if (n == "VEHICLE_SUV") {
    hx::AddMeshTo(o, Prim::Box, {2.2f, 1.4f, 4.6f}, {0, 1.1f, 0}, {0.2f, 0.22f, 0.3f, 1});
    hx::AddMeshTo(o, Prim::Box, {2.0f, 0.9f, 2.6f}, {0, 2.2f, -0.5f}, kGlass);
    box = {2.4f, 2.8f, 4.8f}, center = {0, 1.4f, 0};
  } else if (n == "WoodenWatchTower1") {
    for (float x : {-1.5f, 1.5f})
      for (float z : {-1.5f, 1.5f}) hx::AddMeshTo(o, Prim::Box, {0.4f, 9.0f, 0.4f}, {x, 4.5f, z}, kWood);
    hx::AddMeshTo(o, Prim::Box, {4.4f, 2.4f, 4.4f}, {0, 10.0f, 0}, kWood);
    hx::AddMeshTo(o, Prim::Cone, {5.4f, 1.6f, 5.4f}, {0, 12.0f, 0}, kWood);
    box = {4.4f, 12.8f, 4.4f}, center = {0, 6.4f, 0};
  } else {  // a parked helicopter ("Mi24") or anything else: a plain hull
    hx::AddMeshTo(o, Prim::Capsule, {2.6f, 12.0f, 2.8f}, {0, 2.0f, 0}, kOlive, {90, 0, 0});
    hx::AddMeshTo(o, Prim::Box, {18.0f, 0.1f, 0.4f}, {0, 3.8f, 0}, kDark);
    box = {3.0f, 3.5f, 12.0f}, center = {0, 2.0f, 0};
  }
  SolidBox(o, box, center);
  Damage(o, t.hp);
}

void BuildAircraft(hx::Engine& e, const MissionLayout::Aircraft& a) {
  GameObject* o = Place(e, a.name, nullptr, a.pos, a.heading);
  // An Mi-24 gunship: long hull, stepped canopies, stub wings with rocket pods.
  hx::AddMeshTo(o, Prim::Capsule, {2.4f, 13.0f, 2.6f}, {}, {0.38f, 0.36f, 0.24f, 1}, {90, 0, 0});
  hx::AddMeshTo(o, Prim::Sphere, {1.6f, 1.4f, 2.6f}, {0, 0.7f, 4.2f}, kGlass);
  hx::AddMeshTo(o, Prim::Box, {6.4f, 0.2f, 1.4f}, {0, -0.4f, 0.5f}, kOlive);
  hx::AddMeshTo(o, Prim::Cylinder, {0.6f, 2.0f, 0.6f}, {2.8f, -0.8f, 0.6f}, kDark, {90, 0, 0});
  hx::AddMeshTo(o, Prim::Cylinder, {0.6f, 2.0f, 0.6f}, {-2.8f, -0.8f, 0.6f}, kDark, {90, 0, 0});
  hx::AddMeshTo(o, Prim::Cylinder, {0.5f, 7.0f, 0.5f}, {0, 0.4f, -9.0f}, kOlive, {90, 0, 0});
  GameObject* rotor = Place(e, "MainRotor", o, {0, 2.0f, 0});
  hx::AddMeshTo(rotor, Prim::Box, {17.0f, 0.06f, 0.4f}, {}, kDark);
  hx::AddMeshTo(rotor, Prim::Box, {0.4f, 0.06f, 17.0f}, {}, kDark);
  SolidBox(o, {3.0f, 3.0f, 16.0f}, {0, 0, -1.5f});
  auto* rb = o->AddComponent<hx::Rigidbody>();
  rb->isKinematic = true;
  rb->useGravity = false;
  Damage(o, a.hp);
  auto* flight = o->AddComponent<hx::kits::FlightSystem>();
  flight->SpeedMin = 25;
  flight->SpeedMax = 55;
  flight->setEnabled(false);
  o->AddComponent<hx::kits::HitReaction>()->setEnabled(false);
  auto* pilot = o->AddComponent<hx::kits::AIPilot>();
  pilot->TargetTag = "Player";
  pilot->CircleDistance = 140;
  pilot->FireDistance = 350;
  pilot->setEnabled(false);
  Launcher(e, o, {0, -1.0f, 8.5f}, "Rocket", 1.2f);
  o->AddComponent<hx::kits::WeaponController>();
  o->AddComponent<HeliActivation>()->ActivationDistance = a.activationDistance;
}

// ---- the HUD ------------------------------------------------------------------------------

GameObject* Panel(hx::Engine& e, const std::string& name, GameObject* parent, Vec2 amin, Vec2 amax, Vec2 pos, Vec2 size,
                  Color c) {
  GameObject* o = hx::CreateUiObject(e, name, parent, amin, amax, pos, size);
  auto* img = o->AddComponent<hx::Image>();
  img->color = c;
  img->sprite = hx::MakeSprite("panel");
  return o;
}

hx::Text* Label(hx::Engine& e, const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, const std::string& text,
                int fontSize = 24) {
  GameObject* o = hx::CreateUiObject(e, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
  auto* t = o->AddComponent<hx::Text>();
  t->text = text;
  t->fontSize = fontSize;
  return t;
}

void Action(hx::Engine& e, const std::string& name, GameObject* parent, Vec2 pos, const std::string& caption,
            hx::Component* target, const std::string& op) {
  GameObject* o = hx::CreateUiObject(e, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {220, 56});
  auto* img = o->AddComponent<hx::Image>();
  img->sprite = hx::MakeSprite("button");
  o->AddComponent<hx::Text>()->text = caption;
  o->AddComponent<hx::Button>()->Bind(target, op);
}

GameObject* BuildHud(hx::Engine& e, Pause* pause, MissionCompleteController* mcc) {
  GameObject* canvas = hx::CreateUiObject(e, "Canvas", nullptr, {0, 0}, {1, 1}, {}, {});
  const Color dim{0, 0, 0, 0.65f};

  GameObject* top = Panel(e, "TopBar", canvas, {0, 1}, {1, 1}, {0, -30}, {0, 60}, {0, 0, 0, 0.35f});
  hx::Text* counter = Label(e, "Targetcounter", top, {0, 0}, {200, 50}, "0/0", 30);
  counter->gameObject().GetComponent<hx::RectTransform>()->anchorMin = {0.5f, 0.5f};
  Label(e, "TargetsLabel", top, {-160, 0}, {160, 50}, "Targets", 24);
  GameObject* pauseBtn = hx::CreateUiObject(e, "pause", top, {0, 0.5f}, {0, 0.5f}, {50, 0}, {70, 50});
  pauseBtn->AddComponent<hx::Image>()->sprite = hx::MakeSprite("pausebutton");
  pauseBtn->AddComponent<hx::Button>()->Bind(pause, "pause");
  mcc->Targetcounter = counter;

  GameObject* menu = Panel(e, "PauseMenu", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {560, 420}, dim);
  Label(e, "Title", menu, {0, 160}, {500, 60}, "PAUSED", 40);
  pause->PauseTip = Label(e, "PauseTip", menu, {0, 90}, {520, 50}, "", 22);
  Action(e, "Resume", menu, {0, 10}, "RESUME", pause, "Resume");
  Action(e, "Restart", menu, {0, -70}, "RESTART", pause, "Restart");
  Action(e, "Menu", menu, {0, -150}, "MENU", pause, "Menu");
  menu->SetActive(false);

  GameObject* over = Panel(e, "GameOverDialog", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {560, 380}, dim);
  Label(e, "Title", over, {0, 140}, {500, 60}, "MISSION FAILED", 40);
  pause->gameOverTip = Label(e, "gameOverTip", over, {0, 70}, {520, 50}, "", 22);
  Action(e, "Restart", over, {0, -30}, "RESTART", pause, "Restart");
  Action(e, "Menu", over, {0, -110}, "MENU", pause, "Menu");
  over->SetActive(false);

  GameObject* done = Panel(e, "MissionCompdialog", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {640, 560}, dim);
  Label(e, "Title", done, {0, 230}, {600, 60}, "MISSION COMPLETE", 40);
  struct Line {
    const char* label;
    const char* field;
    hx::Ref<hx::Text> Pause::*slot;
  };
  const Line lines[] = {{"Previous Cash", "PreviousCashText", &Pause::PreviousCashText},
                        {"Destruction Cash", "DestructionCashText", &Pause::DestructionCashText},
                        {"Ammo Used", "AmmoUsedText", &Pause::AmmoUsedText},
                        {"Mission Reward", "MissionRewardText", &Pause::MissionRewardText},
                        {"Total Cash", "TotalCashText", &Pause::TotalCashText}};
  float y = 150;
  for (const Line& l : lines) {
    Label(e, std::string(l.label), done, {-130, y}, {260, 44}, l.label, 24)->alignment = hx::Text::Align::Left;
    pause->*(l.slot) = Label(e, l.field, done, {150, y}, {240, 44}, "0 $", 24);
    y -= 50;
  }
  Action(e, "next", done, {0, -140}, "NEXT", pause, "next");
  Action(e, "Restart", done, {-160, -220}, "RESTART", pause, "Restart");
  Action(e, "Menu", done, {160, -220}, "MENU", pause, "Menu");
  done->SetActive(false);

  pause->TopBar = top;
  pause->PauseMenu = menu;
  pause->GameOverDialog = over;
  pause->MissionCompdialog = done;
  return canvas;
}

// ---- the world ----------------------------------------------------------------------------

void BuildWorld(hx::Engine& e, const MissionLayout& m) {
  const float h = m.terrainHalf;
  GameObject* ground = Place(e, "Terrain", nullptr, {0, -1, 0});
  hx::AddMeshTo(ground, Prim::Box, {2 * h, 2, 2 * h}, {}, {m.groundColor.x, m.groundColor.y, m.groundColor.z, 1})->material.name =
      "terrain";
  SolidBox(ground, {2 * h, 2, 2 * h});

  for (const auto& w : m.water) {
    GameObject* o = Place(e, "Water", nullptr, w.pos);
    o->tag = "water";
    hx::AddMeshTo(o, Prim::Box, w.size, {}, {0.15f, 0.35f, 0.55f, 0.85f})->material.name = "water";
    SolidBox(o, w.size);
  }
  for (const auto& r : m.barriers) {
    GameObject* o = Place(e, "Barrier", nullptr, r.pos);
    o->tag = "Barrier";
    // A rocky outcrop: a ragged heap over the solid core.
    const Color rock{0.42f, 0.38f, 0.33f, 1}, light{0.5f, 0.46f, 0.4f, 1};
    hx::AddMeshTo(o, Prim::Sphere, r.size * 1.1f, {}, rock)->material.name = "rock";
    hx::AddMeshTo(o, Prim::Sphere, {r.size.x * 0.7f, r.size.y * 0.9f, r.size.z * 0.6f}, {r.size.x * 0.2f, r.size.y * 0.3f, 0}, light);
    hx::AddMeshTo(o, Prim::Sphere, {r.size.x * 0.5f, r.size.y * 0.6f, r.size.z * 0.7f}, {-r.size.x * 0.25f, r.size.y * 0.2f, r.size.z * 0.15f},
         rock);
    SolidBox(o, r.size);
  }
  // The edge of the map: high walls the helicopter cannot pass.
  const float wallH = m.upperY + 60;
  const std::array<std::pair<Vec3, Vec3>, 4> walls = {{{{0, wallH / 2, h}, {2 * h, wallH, 4}},
                                                        {{0, wallH / 2, -h}, {2 * h, wallH, 4}},
                                                        {{h, wallH / 2, 0}, {4, wallH, 2 * h}},
                                                        {{-h, wallH / 2, 0}, {4, wallH, 2 * h}}}};
  for (const auto& [pos, size] : walls) {
    GameObject* o = Place(e, "Barrier", nullptr, pos);
    o->tag = "Barrier";
    hx::AddMeshTo(o, Prim::Box, size, {}, {0.6f, 0.65f, 0.7f, 0.25f});
    SolidBox(o, size);
  }

  int i = 0;
  for (const Vec3& p : m.blocks) {
    GameObject* o = Place(e, "TargetBlock " + std::to_string(i++), nullptr, p);
    o->tag = "cub";
    hx::AddMeshTo(o, Prim::Box, {3, 3, 3}, {}, kCrate);
    hx::AddMeshTo(o, Prim::Box, {3.05f, 0.3f, 3.05f}, {0, 0.9f, 0}, kDark);
    SolidBox(o, {3, 3, 3});
  }
}

}  // namespace

void BuildMission(hx::SceneBuild& b, const MissionLayout& m) {
  hx::Engine* ep = &b.engine;
  const MissionLayout* mp = &m;
  FlightScene fs;
  fs.engine = ep;
  fs.lowerY = m.lowerY;
  fs.upperY = m.upperY;
  fs.fuelSeconds = m.fuelSeconds;
  fs.jets = m.jets;
  fs.spawnCount = m.bunkers;

  b.Step([ep, mp] { BuildWorld(*ep, *mp); });
  b.Step([ep, mp] {
    hx::Engine& e = *ep;
    const MissionLayout& m = *mp;
    for (const auto& t : m.turrets) BuildTurret(e, t);
    for (const auto& t : m.targets) BuildTarget(e, t);
    for (const auto& a : m.aircraft) BuildAircraft(e, a);
  });
  b.Step([ep, mp, fs]() mutable {
    hx::Engine& e = *ep;
    const MissionLayout& m = *mp;
    for (const HeliStyle& s : kHelis) fs.models.push_back(BuildFlyable(e, s, m));
    auto* pick = e.CreateObject("CurrentHeliActivation")->AddComponent<CurrentHeliActivation>();
    pick->Appache = fs.models[0];
    pick->Tiger = fs.models[1];
    pick->Cobra = fs.models[2];
    pick->Havoc = fs.models[3];
    pick->Mi17 = fs.models[4];

    GameObject* plane = e.CreateObject("Plane");
    auto* pause = plane->AddComponent<Pause>();
    pause->click = hx::MakeClip("click", 0.2f);
    auto* mcc = plane->AddComponent<MissionCompleteController>();
    fs.plane = plane;
    fs.hud = BuildHud(e, pause, mcc);

    GameObject* cam = Place(e, "MainCamera", nullptr, m.playerStart + Vec3{0, 8, -25}, m.playerHeading);
    cam->tag = "MainCamera";
    cam->AddComponent<hx::Camera>()->farClipPlane = 2500;
    fs.camera = cam;
    GameObject* sun = e.CreateObject("Directional Light");
    sun->transform().SetLocalEulerAngles({50, -30, 0});
    sun->AddComponent<hx::Light>();
    auto* look = e.CreateObject("RenderSettings")->AddComponent<hx::RenderSettings>();
    look->fogEnd = 1600;

    AddFlightParts(fs);
  });
}

void PrepareMissions(hx::Engine& e) {
  // The kit's launchers ask the game whether shot sounds may play.
  hx::kits::WeaponLauncher::maySound = [] { return hx::PlayerPrefs::GetInt(keys::kSound, 1) == 1; };
  RegisterMissionTemplates(e);
}

hx::SceneBuilder MissionBuilder(int number) {
  const MissionLayout* m = &MissionLayouts().at(static_cast<std::size_t>(number - 1));
  return [m](hx::SceneBuild& b) { BuildMission(b, *m); };
}

}  // namespace heliops
