/*
 * Turns a mission's layout data into a playable scene and registers the prefabs its weapons and
 * explosions are made from. PrepareMissions sets up the sound hook and the prefabs; MissionBuilder
 * looks up a layout by number and returns a builder that runs BuildMission. That queues three
 * steps: the world, then the enemies, then the flyable helicopters with HUD, camera and light. A
 * FlightScene record collects the third step's results and goes to AddFlightParts last. Prefab
 * names and tags are plain strings shared between the builders, so a rename has to be made at both
 * ends.
 */
#include "scenes/heli_missions.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "flight/ammo_used_cost.hpp"
#include "flight/ammocontroller.hpp"
#include "flight/bullet.hpp"
#include "flight/current_heli_activation.hpp"
#include "flight/damage_manager.hpp"
#include "flight/effects.hpp"
#include "flight/heli_activation.hpp"
#include "flight/heli_controller.hpp"
#include "flight/missile.hpp"
#include "flight/timed_removal.hpp"
#include "flight/turretfire.hpp"
#include "missions/mission_complete_controller.hpp"
#include "missions/pause.hpp"
#include "platform/engine/physics_bridge.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/kits/flight_combat/flight_combat.hpp"
#include "progress/keys.hpp"
#include "progress/scene_catalogue.hpp"
#include "scenes/content.hpp"
#include "scenes/flight_parts.hpp"
#include "scenes/options_rows.hpp"

namespace heliops {

using namespace content;

namespace {

constexpr Color kOlive{0.33f, 0.36f, 0.22f, 1}, kDark{0.15f, 0.15f, 0.16f, 1}, kGlass{0.35f, 0.55f, 0.7f, 1},
    kRust{0.5f, 0.28f, 0.16f, 1}, kSteel{0.45f, 0.47f, 0.5f, 1}, kWood{0.45f, 0.32f, 0.18f, 1},
    kCanvas{0.55f, 0.52f, 0.36f, 1}, kFire{1.0f, 0.55f, 0.1f, 1}, kCrate{0.6f, 0.45f, 0.2f, 1};

// ---- projectile and effect templates -----------------------------------------------------

GameObject* Effect(hx::Engine& e, const char* name, float radius, float life) {
  // Radius sets the sound as well as the particles: 0.8 gets the spark, 4 the explosion at 0.8
  // volume, 7 the same clip at full volume. The life passed in is only a wish, since it is raised
  // to at least 2.5: "Explosion" asks for 1.5 and gets 2.5, "BigExplosion" asks for 3.0 and keeps
  // it.
  GameObject* o = e.CreateObject(name);
  AddExplosionParticles(o, radius);
  // A bullet's spark cracks; anything bigger goes off.
  if (radius < 2)
    AddBang(o, "hitspark", 0.6f);
  else
    AddBang(o, "explosion", radius > 5 ? 1.0f : 0.8f);
  // The smoke needs longer than the flash to clear.
  o->AddComponent<TimedRemoval>()->life = std::max(life, 2.5f);
  return o;
}

// A moving projectile: a kinematic body moved by transform, so its path is swept.
GameObject* Rocket(hx::Engine& e, const char* name, float speed, int damage, float radius, bool seeker, Color c) {
  // Common body of the homing missiles and the unguided rocket. Callers fetch the Projectile
  // component from the returned object and override what differs, so this function has to leave
  // one attached. Forward is +Z: the cone sits at z = 1 and the flame at z = -1.
  GameObject* o = e.CreateObject(name);
  o->tag = "Untagged";
  // The cylinder's long side is its Y axis, so turning it 90 degrees about X lays it along the
  // flight direction. It then reaches z = 0.8, and the cone, 0.5 long and centred on 1.0, starts
  // at 0.75, which leaves no gap between them.
  AddShape(o, {.primitive = Prim::Cylinder, .size = {0.3f, 1.6f, 0.3f}, .color = c, .euler = {90, 0, 0}});
  AddShape(
      o,
      {.primitive = Prim::Cone, .size = {0.3f, 0.5f, 0.3f}, .offset = {0, 0, 1.0f}, .color = c, .euler = {90, 0, 0}});
  auto* flame =
      AddShape(o, {.primitive = Prim::Sphere, .size = {0.35f, 0.35f, 0.6f}, .offset = {0, 0, -1.0f}, .color = kFire});
  flame->emissive = true;
  AddSmokeTrail(o, 0.5f);
  AddEngineSound(o, {.clip = "rocket", .volume = 0.5f});
  auto* p = AddKinematicProjectile(o, {.radius = 0.35f, .speed = speed, .damage = damage});
  p->DamageRadius = radius;
  p->Seeker = seeker;
  // A default that a template may replace afterwards, as the player's missile does. Without a
  // seeker the turn rate is zero and the rocket keeps its launch direction.
  p->TurnSpeed = seeker ? 70 : 0;
  p->IgnoreTag = "arms";
  return o;
}

}  // namespace

// The names given here are the keys by which launchers and effects refer to a prefab: BuildFlyable
// asks for "missile" and "HeliWreck", Launcher() for "TurretMissile" or "Rocket", Damage() for
// "BigExplosion". They are matched as text, so a misspelt name still compiles.
void RegisterMissionTemplates(hx::Engine& e) {
  // The player's missile: homing, charged to the ammunition account, clears blocks.
  e.RegisterPrefab("missile", [](hx::Engine& en) {
    GameObject* o = Rocket(en, "missile", 160, 120, 12, true, {0.85f, 0.85f, 0.8f, 1});
    o->GetComponent<hx::SoundEmitter>()->space.priority = hx::kPriorityOwn;
    // Replaces the seeker default of 70 that Rocket() has just set, so the player's missile turns
    // more sharply than the turrets' one. It has to come after the Rocket() call.
    o->GetComponent<hx::kits::Projectile>()->TurnSpeed = 120;
    o->AddComponent<missile>()->maxExplosion = "Explosion";
    o->AddComponent<ammocontroller>()->ammoPrice = 50;
    return o;
  });
  // The player's gun bullet: a dynamic body pushed once by the fire control, swept against thin walls.
  e.RegisterPrefab("Bullet", [](hx::Engine& en) {
    GameObject* o = en.CreateObject("Bullet");
    auto* m = AddShape(
        o,
        {.primitive = Prim::Capsule, .size = {0.18f, 2.4f, 0.18f}, .color = {1, 0.92f, 0.55f, 1}, .euler = {90, 0, 0}});
    m->emissive = true;  // a tracer
    AddMuzzleFlash(o, 1.6f);
    auto* col = o->AddComponent<hx::Collider>();
    // Hits are tested with a ball of radius 0.15, not with the 2.4 long streak that is drawn.
    // Lengthening the tracer therefore does not change what the bullet strikes.
    col->shapes = {hx::Collider::Sphere(0.15f)};
    auto* rb = o->AddComponent<hx::Rigidbody>();
    // With gravity off the bullet flies straight on from its one push, so the aim needs no
    // allowance for drop.
    rb->useGravity = false;
    rb->continuous = true;
    rb->mass = 1;
    auto* p = o->AddComponent<hx::kits::Projectile>();
    // Zero because the motion comes from the push on the rigidbody. The rockets differ: they are
    // kinematic and carry their speed in the projectile itself.
    p->Speed = 0;
    p->Damage = 20;
    p->IgnoreTag = "arms";
    o->AddComponent<Bullet>()->miniExplosion = "MiniExplosion";
    o->AddComponent<ammocontroller>()->ammoPrice = 5;
    return o;
  });
  e.RegisterPrefab("TurretMissile", [](hx::Engine& en) {
    // Shared by the homing turrets and the anti-aircraft gun, so a change here alters both. It
    // keeps the turn rate of 70 from Rocket() and is slower than the player's missile, 90 against
    // 160.
    GameObject* o = Rocket(en, "TurretMissile", 90, 60, 8, true, {0.6f, 0.2f, 0.2f, 1});
    auto* p = o->GetComponent<hx::kits::Projectile>();
    p->LifeTime = 6;
    p->ImpactEffect = "Explosion";
    return o;
  });
  e.RegisterPrefab("Rocket", [](hx::Engine& en) {
    // The unguided shot of the rocket turrets, the APC and the enemy aircraft. Speed times
    // lifetime bounds its flight: 140 * 4 = 560 units.
    GameObject* o = Rocket(en, "Rocket", 140, 35, 5, false, {0.4f, 0.4f, 0.35f, 1});
    auto* p = o->GetComponent<hx::kits::Projectile>();
    p->LifeTime = 4;
    p->ImpactEffect = "MiniExplosion";
    return o;
  });
  e.RegisterPrefab("Explosion", [](hx::Engine& en) { return Effect(en, "Explosion", 4, 1.5f); });
  e.RegisterPrefab("MiniExplosion", [](hx::Engine& en) { return Effect(en, "MiniExplosion", 0.8f, 1.0f); });
  e.RegisterPrefab("BigExplosion", [](hx::Engine& en) { return Effect(en, "BigExplosion", 7, 3.0f); });
  // A burning wreck that keeps the helicopter's momentum and falls.
  e.RegisterPrefab("HeliWreck", [](hx::Engine& en) {
    GameObject* o = en.CreateObject("HeliWreck");
    AddBang(o, "explosion");
    AddShape(o, {.primitive = Prim::Capsule, .size = {2.4f, 9, 2.4f}, .color = kDark, .euler = {90, 0, 0}});
    AddBurningParticles(o, 3);
    SolidBox(o, {2.4f, 2.4f, 9});
    // This body is not made kinematic and its gravity is not switched off, unlike the flown
    // helicopter's. That is what lets the wreck carry on moving and drop.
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
  const char* name = "";  // the CurrentHeliActivation field
  Vec3 body{};            // fuselage (width, height, length)
  float tail = 0;         // tail boom length
  // More than a size: zero also selects the cabin shape in BuildFlyable, with windows and engine
  // housing in place of wings and pods. The comparison is exact, so write a plain 0 for a wingless
  // model.
  float wings = 0;        // stub wing span (0: none)
  float rotor = 0;        // main rotor diameter
  Color color{};
  float speedmax = 0;  // scene values, until an upgrade is stored
  int hp = 0;
  int missiles = 0;
  // Passed to StandIn for the hull, the main rotor and the tail rotor alike, so one key covers all
  // three parts.
  const char* model = "";  // what it looks like
};

// clang-format off
constexpr std::array<HeliStyle, 5> kHelis = {{
    {.name = "Appache", .body = {1.8f, 2.2f, 8.0f}, .tail = 7.0f, .wings = 4.6f, .rotor = 14.0f,
     .color = {0.3f, 0.33f, 0.24f, 1}, .speedmax = 62, .hp = 600, .missiles = 8, .model = "apache"},
    {.name = "Tiger", .body = {1.7f, 2.0f, 7.6f}, .tail = 6.6f, .wings = 4.2f, .rotor = 13.0f,
     .color = {0.36f, 0.4f, 0.38f, 1}, .speedmax = 65, .hp = 700, .missiles = 8, .model = "tiger"},
    {.name = "Cobra", .body = {1.1f, 1.9f, 8.4f}, .tail = 7.6f, .wings = 3.6f, .rotor = 13.5f,
     .color = {0.42f, 0.4f, 0.3f, 1}, .speedmax = 70, .hp = 700, .missiles = 8, .model = "cobra"},
    {.name = "Havoc", .body = {2.2f, 2.4f, 9.0f}, .tail = 7.4f, .wings = 5.4f, .rotor = 16.0f,
     .color = {0.22f, 0.23f, 0.25f, 1}, .speedmax = 80, .hp = 1000, .missiles = 14, .model = "havoc"},
    {.name = "Mi17", .body = {3.4f, 3.4f, 11.0f}, .tail = 8.0f, .wings = 0.0f, .rotor = 21.0f,
     .color = {0.4f, 0.45f, 0.35f, 1}, .speedmax = 45, .hp = 600, .missiles = 16, .model = "mi17"},
}};
// clang-format on

GameObject* BuildFlyable(hx::Engine& e, const HeliStyle& s, const MissionLayout& m) {
  // Builds one complete player helicopter at the mission's start point. Sizes and offsets are
  // derived from the style's measurements, so a new model is mostly a new row in kHelis. The
  // "Player" tag is the one the enemy pilots look for.
  GameObject* o = Place(e, s.name, nullptr, m.playerStart, m.playerHeading);
  o->tag = "Player";
  const Vec3 b = s.body;
  // Fuselage, cockpit glass, tail boom, fin, skids, mast; the Mi-17 is a bulky cabin with windows.
  AddShape(o, {.primitive = Prim::Capsule, .size = {b.x, b.z, b.y}, .color = s.color, .euler = {90, 0, 0}});
  if (s.wings == 0) {
    AddShape(o, {.primitive = Prim::Box,
                 .size = {b.x * 1.02f, b.y * 0.8f, b.z * 0.6f},
                 .offset = {0, 0.1f, -0.3f},
                 .color = s.color});
    // Four window bands at z = -2.0, -0.7, 0.6 and 1.9. They are 1.05 times the body width while
    // the cabin box is 1.02 times, so the glass stands just proud of the wall instead of vanishing
    // inside it.
    for (int i = 0; i < 4; ++i)
      AddShape(o, {.primitive = Prim::Box,
                   .size = {b.x * 1.05f, 0.6f, 0.8f},
                   .offset = {0, 0.5f, -2.0f + 1.3f * static_cast<float>(i)},
                   .color = kGlass});
    AddShape(o, {.primitive = Prim::Box,
                 .size = {b.x * 0.9f, 0.5f, 1.2f},
                 .offset = {0, b.y * 0.55f, 0.5f},
                 .color = kDark});  // engines
  } else {
    AddShape(o, {.primitive = Prim::Box, .size = {s.wings, 0.2f, 1.2f}, .offset = {0, -0.3f, 0.2f}, .color = s.color});
    // The pods hang at 45% of the span to each side, just inside the wing tips: a span of 4.6 puts
    // them at 2.07, with the tip at 2.3.
    AddShape(o, {.primitive = Prim::Cylinder,
                 .size = {0.5f, 1.8f, 0.5f},
                 .offset = {s.wings * 0.45f, -0.6f, 0.3f},
                 .color = kDark,
                 .euler = {90, 0, 0}});
    AddShape(o, {.primitive = Prim::Cylinder,
                 .size = {0.5f, 1.8f, 0.5f},
                 .offset = {-s.wings * 0.45f, -0.6f, 0.3f},
                 .color = kDark,
                 .euler = {90, 0, 0}});
  }
  AddShape(o, {.primitive = Prim::Sphere,
               .size = {b.x * 0.8f, b.y * 0.6f, b.z * 0.35f},
               .offset = {0, b.y * 0.3f, b.z * 0.25f},
               .color = kGlass});
  // The boom's centre lies 0.45 of its length behind the hull's end, not 0.5, so its front end
  // sinks into the hull. With a hull of 8 and a tail of 7 the centre is at -7.15 and the front at
  // -3.65, inside the hull that ends at -4. The fin and the tail rotor share one z, 0.9 of the
  // tail length back.
  AddShape(o, {.primitive = Prim::Cylinder,
               .size = {0.5f, s.tail, 0.5f},
               .offset = {0, 0.3f, -(b.z * 0.5f + s.tail * 0.45f)},
               .color = s.color,
               .euler = {90, 0, 0}});
  AddShape(o, {.primitive = Prim::Box,
               .size = {0.15f, 2.0f, 1.2f},
               .offset = {0, 1.1f, -(b.z * 0.5f + s.tail * 0.9f)},
               .color = s.color});
  AddShape(o, {.primitive = Prim::Box,
               .size = {0.15f, 0.15f, b.z * 0.8f},
               .offset = {b.x * 0.6f, -b.y * 0.6f, 0},
               .color = kDark});
  AddShape(o, {.primitive = Prim::Box,
               .size = {0.15f, 0.15f, b.z * 0.8f},
               .offset = {-b.x * 0.6f, -b.y * 0.6f, 0},
               .color = kDark});
  // The mast is 0.8 high around b.y * 0.5 + 0.3, so its top is at b.y * 0.5 + 0.7, exactly where
  // the main rotor is placed. Change the two together.
  AddShape(
      o,
      {.primitive = Prim::Cylinder, .size = {0.3f, 0.8f, 0.3f}, .offset = {0, b.y * 0.5f + 0.3f, 0}, .color = kDark});
  StandIn(o, s.model);
  // The rotors are child objects of their own rather than more shapes on the hull, so they can
  // turn without turning the helicopter.
  GameObject* rotor = Place(e, "MainRotor", o, {0, b.y * 0.5f + 0.7f, 0});
  AddShape(rotor, {.primitive = Prim::Box, .size = {s.rotor, 0.06f, 0.35f}, .color = kDark});
  AddShape(rotor, {.primitive = Prim::Box, .size = {0.35f, 0.06f, s.rotor}, .color = kDark});
  StandIn(rotor, s.model);
  AddRotorBlur(rotor, s.rotor);
  GameObject* tailRotor = Place(e, "TailRotor", o, {0.35f, 1.1f, -(b.z * 0.5f + s.tail * 0.9f)});
  AddShape(tailRotor, {.primitive = Prim::Box, .size = {0.05f, 2.2f, 0.2f}, .color = kDark});
  StandIn(tailRotor, s.model);
  AddContactShadow(o, s.rotor * 0.4f, m.upperY + 40);

  // One box covers hull and wings and part of the boom. Shifting it back by half of the added
  // length keeps its front face at the nose: for a hull of 8 and a tail of 7 it is 12.2 long,
  // centred at -2.1, and runs from -8.2 to 4.0. The width takes 0.8 of the wing span, or the body
  // width where that is larger, as on a wingless model.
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
  // The player leaves the falling wreck behind, whereas enemies, set up by Damage(), name the big
  // explosion instead.
  dm->Effect = "HeliWreck";
  dm->HitSound = {hx::MakeClip("hit1", 0.4f), hx::MakeClip("hit2", 0.4f)};
  o->AddComponent<AmmoUsedCost>();
  auto* radar = o->AddComponent<hx::kits::Radar>();
  // "cub" is the tag BuildWorld gives the target blocks. An object with neither of these tags is
  // not among the radar's targets.
  radar->TargetTags = {"cub", "Enemy"};
  // The same figure as the missile launcher's LockRange further down, so the radar reaches as far
  // as a lock does. Keep the two equal when tuning either.
  radar->Range = 700;
  radar->Top = 70;  // below the top bar
  radar->Background = hx::MakeTexture("radar");
  radar->Blip = hx::MakeTexture("blip");
  o->AddComponent<hx::kits::WeaponController>();
  // The missile launcher sits under the nose, clear of the helicopter's own collider.
  GameObject* ml = Place(e, "MissileLauncher", o, {0, -b.y * 0.5f, b.z * 0.5f + 2.5f});
  auto* wl = ml->AddComponent<hx::kits::WeaponLauncher>();
  wl->Missile = "missile";
  // The starting load from the style table, between 8 and 16 missiles. Like speedmax and hp it is
  // the value for a helicopter without a stored upgrade.
  wl->Ammo = s.missiles;
  wl->FireRate = 0.5f;
  wl->ReloadTime = 12;
  wl->LockAngle = 25;
  wl->LockRange = 700;
  wl->Icon = hx::MakeSprite("missileicon");
  wl->SoundGun = hx::MakeClip("missileshot", 1.2f);
  wl->SoundPriority = hx::kPriorityOwn;
  // The player hears their own rotor: only the flown model is active, so only its loop plays.
  AddLoop(o, "rotor", 0.35f, true);
  // All five models stand on the same start point, so they must not be active together.
  // BuildMission hands them all to CurrentHeliActivation.
  o->SetActive(false);
  return o;
}

// ---- enemies ------------------------------------------------------------------------------

// The missions' enemy guns lock on wider and farther than the kit's defaults.
hx::kits::WeaponLauncher* Launcher(hx::Engine& e, GameObject* owner, Vec3 muzzle, const char* projectile, float rate,
                                   Vec3 euler = {}) {
  // The wide lock is shared by the turrets, the APC and the aircraft. The launcher is returned so
  // that a caller can adjust it afterwards, as the anti-aircraft gun does when it widens the angle
  // from 40 to 90. Muzzle offsets are relative to the owner and should lie outside its collider.
  return AddEnemyLauncher(
      e, owner,
      {.muzzle = muzzle, .euler = euler, .projectile = projectile, .rate = rate, .lockAngle = 40, .lockRange = 800});
}

// Damage set-up common to turrets, ground targets and enemy aircraft; only the hit points differ
// between them. The player's DamageManager is filled in separately by BuildFlyable.
DamageManager* Damage(GameObject* o, int hp) {
  auto* dm = o->AddComponent<DamageManager>();
  dm->HP = hp;
  dm->Effect = "BigExplosion";
  dm->HitSound = {hx::MakeClip("metalhit", 0.3f)};
  return dm;
}

void BuildTurret(hx::Engine& e, const MissionLayout::Turret& t) {
  // The layout name alone decides the kind of turret, and this one flag then drives the shape, the
  // model and the projectile. The spelling must match the layout data exactly; a turret with
  // another name becomes the rocket kind.
  const bool homing = std::string(t.name) == "turretsmisile";
  // The object's origin is the turret head, where it sees from and turns about.
  GameObject* o = Place(e, t.name, nullptr, t.pos);
  AddShape(o, {.primitive = Prim::Cylinder, .size = {4.5f, 2.5f, 4.5f}, .offset = {0, -1.6f, 0}, .color = kSteel});
  AddShape(
      o, {.primitive = Prim::Box, .size = {3.2f, 2.0f, 3.4f}, .color = homing ? Color{0.35f, 0.3f, 0.25f, 1} : kOlive});
  if (homing) {
    AddShape(o, {.primitive = Prim::Box, .size = {1.0f, 1.0f, 3.0f}, .offset = {1.5f, 0.4f, 0.8f}, .color = kDark});
    AddShape(o, {.primitive = Prim::Box, .size = {1.0f, 1.0f, 3.0f}, .offset = {-1.5f, 0.4f, 0.8f}, .color = kDark});
  } else {
    AddShape(o, {.primitive = Prim::Cylinder,
                 .size = {0.45f, 3.2f, 0.45f},
                 .offset = {0, 0.2f, 2.6f},
                 .color = kDark,
                 .euler = {90, 0, 0}});
  }
  StandIn(o, homing ? "turret_missile" : "turret_rocket");
  // The box runs from 2.85 below the origin to 1.65 above it, and its bottom matches that of the
  // steel base. A turret meant to stand on the ground therefore needs a layout position 2.85 above
  // it, unlike the targets of BuildTarget, whose origin is at their foot. The muzzle at z = 4 is
  // clear of the box, which ends at 2.25.
  SolidBox(o, {4.5f, 4.5f, 4.5f}, {0, -0.6f, 0});
  Damage(o, t.hp);
  auto* tf = o->AddComponent<Turretfire>();
  tf->Range = t.range;
  tf->delay = t.delay;
  // No faster than its own firing delay, also when a hit makes it shoot back.
  tf->weapon = Launcher(e, o, {0, 0.3f, 4.0f}, homing ? "TurretMissile" : "Rocket", t.delay);
}

void BuildTarget(hx::Engine& e, const MissionLayout::Target& t) {
  // The name picks one branch, which adds the shapes and any launcher and sets the model key and
  // the collision box. The code after the chain then applies these in the same way for all
  // targets, so a new kind needs only a new branch.
  GameObject* o = Place(e, t.name, nullptr, t.pos, t.heading);
  const std::string n = t.name;
  // The box centre is relative to the target's foot, so a box that stands on the ground has its
  // centre at half its height, for example 3.4 high and 1.7 up for the APC. Each branch sets its
  // own pair.
  Vec3 box{3, 3, 3}, center{0, 1.5f, 0};
  const char* model = nullptr;  // what it looks like, where one is made
  if (n == "minijeep") {
    model = "minijeep";
    AddShape(o, {.primitive = Prim::Box, .size = {2.0f, 1.0f, 3.6f}, .offset = {0, 0.9f, 0}, .color = kOlive});
    AddShape(o, {.primitive = Prim::Box, .size = {1.8f, 0.8f, 1.2f}, .offset = {0, 1.7f, -0.4f}, .color = kDark});
    // Two x values times two z values give the four wheels. Turning the cylinders 90 degrees about
    // Z lays their axis across the vehicle, as an axle would be.
    for (float x : {-1.0f, 1.0f})
      for (float z : {-1.2f, 1.2f})
        AddShape(o, {.primitive = Prim::Cylinder,
                     .size = {0.8f, 0.4f, 0.8f},
                     .offset = {x, 0.4f, z},
                     .color = kDark,
                     .euler = {0, 0, 90}});
    box = {2.2f, 2.2f, 3.8f}, center = {0, 1.1f, 0};
  } else if (n == "APC") {
    model = "apc";
    AddShape(o, {.primitive = Prim::Box, .size = {3.2f, 2.0f, 6.5f}, .offset = {0, 1.4f, 0}, .color = kOlive});
    AddShape(o, {.primitive = Prim::Cylinder, .size = {1.6f, 0.8f, 1.6f}, .offset = {0, 2.8f, 0.5f}, .color = kOlive});
    AddShape(o, {.primitive = Prim::Cylinder,
                 .size = {0.25f, 2.4f, 0.25f},
                 .offset = {0, 2.9f, 2.2f},
                 .color = kDark,
                 .euler = {90, 0, 0}});
    for (float x : {-1.7f, 1.7f})
      AddShape(o, {.primitive = Prim::Box, .size = {0.5f, 1.0f, 6.0f}, .offset = {x, 0.5f, 0}, .color = kDark});
    box = {3.6f, 3.4f, 6.6f}, center = {0, 1.7f, 0};
    // The muzzle at z = 4 lies ahead of the collision box, whose front is at 3.3, so a rocket does
    // not start inside its own vehicle.
    Launcher(e, o, {0, 3.0f, 4.0f}, "Rocket", 0.8f, {-20, 0, 0});
  } else if (n == "AntiAircraftGun") {
    model = "aagun";
    AddShape(o, {.primitive = Prim::Cylinder, .size = {3.0f, 1.0f, 3.0f}, .offset = {0, 0.5f, 0}, .color = kSteel});
    AddShape(o, {.primitive = Prim::Box, .size = {1.8f, 1.4f, 1.8f}, .offset = {0, 1.6f, 0}, .color = kOlive});
    AddShape(o, {.primitive = Prim::Cylinder,
                 .size = {0.2f, 3.5f, 0.2f},
                 .offset = {0.4f, 2.9f, 1.2f},
                 .color = kDark,
                 .euler = {-45, 0, 0}});
    AddShape(o, {.primitive = Prim::Cylinder,
                 .size = {0.2f, 3.5f, 0.2f},
                 .offset = {-0.4f, 2.9f, 1.2f},
                 .color = kDark,
                 .euler = {-45, 0, 0}});
    box = {3.0f, 3.0f, 3.0f}, center = {0, 1.5f, 0};
    // Hit, it shoots back with missiles that home in from anywhere above it; slowly, so one hit
    // answers with two of them, not a salvo.
    Launcher(e, o, {0, 4.5f, 2.8f}, "TurretMissile", 1.5f, {-45, 0, 0})->LockAngle = 90;
  } else if (n == "Tents") {
    model = "tents";
    AddShape(o, {.primitive = Prim::Cone, .size = {6.0f, 3.5f, 6.0f}, .offset = {0, 1.75f, 0}, .color = kCanvas});
    AddShape(o, {.primitive = Prim::Cone, .size = {5.0f, 3.0f, 5.0f}, .offset = {7.0f, 1.5f, 1.0f}, .color = kCanvas});
    // A single box spans both tents, from x = -2.5 to 9.5, hence the centre away from the origin.
    // The tents share their hit points, and a shot through the gap between them counts as a hit
    // too.
    box = {12.0f, 3.5f, 6.0f}, center = {3.5f, 1.75f, 0.5f};
  } else if (n == "OilTank") {
    model = "oiltank";
    AddShape(o, {.primitive = Prim::Cylinder, .size = {7.0f, 6.0f, 7.0f}, .offset = {0, 3.0f, 0}, .color = kRust});
    AddShape(o, {.primitive = Prim::Cylinder, .size = {7.2f, 0.4f, 7.2f}, .offset = {0, 6.1f, 0}, .color = kSteel});
    box = {7.0f, 6.4f, 7.0f}, center = {0, 3.2f, 0};
  } else if (n == "VEHICLE_SUV") {
    model = "suv";
    AddShape(
        o,
        {.primitive = Prim::Box, .size = {2.2f, 1.4f, 4.6f}, .offset = {0, 1.1f, 0}, .color = {0.2f, 0.22f, 0.3f, 1}});
    AddShape(o, {.primitive = Prim::Box, .size = {2.0f, 0.9f, 2.6f}, .offset = {0, 2.2f, -0.5f}, .color = kGlass});
    box = {2.4f, 2.8f, 4.8f}, center = {0, 1.4f, 0};
  } else if (n == "WoodenWatchTower1") {
    model = "watchtower";
    // The parts are stacked without gaps: legs up to 9, the cabin from 8.8 to 11.2, the roof from
    // there to 12.8. The collision box has the full 12.8 height, so the open space between the
    // legs is solid as well.
    for (float x : {-1.5f, 1.5f})
      for (float z : {-1.5f, 1.5f})
        AddShape(o, {.primitive = Prim::Box, .size = {0.4f, 9.0f, 0.4f}, .offset = {x, 4.5f, z}, .color = kWood});
    AddShape(o, {.primitive = Prim::Box, .size = {4.4f, 2.4f, 4.4f}, .offset = {0, 10.0f, 0}, .color = kWood});
    AddShape(o, {.primitive = Prim::Cone, .size = {5.4f, 1.6f, 5.4f}, .offset = {0, 12.0f, 0}, .color = kWood});
    box = {4.4f, 12.8f, 4.4f}, center = {0, 6.4f, 0};
  } else {  // a parked helicopter ("Mi24") or anything else: a plain hull
    // Only the exact name "Mi24" gets a model key. An unknown name falls through to here with the
    // pointer still null, so StandIn is skipped and the plain shapes remain; a misspelt target
    // name shows up as a parked helicopter.
    if (n == "Mi24") model = "mi24_parked";
    AddShape(o, {.primitive = Prim::Capsule,
                 .size = {2.6f, 12.0f, 2.8f},
                 .offset = {0, 2.0f, 0},
                 .color = kOlive,
                 .euler = {90, 0, 0}});
    AddShape(o, {.primitive = Prim::Box, .size = {18.0f, 0.1f, 0.4f}, .offset = {0, 3.8f, 0}, .color = kDark});
    box = {3.0f, 3.5f, 12.0f}, center = {0, 2.0f, 0};
  }
  if (model) StandIn(o, model);
  SolidBox(o, box, center);
  // Sized from the longer side of the footprint so that long and square targets are both covered:
  // 12 by 6 for the tents gives 9.
  AddContactShadow(o, std::max(box.x, box.z) * 0.75f, 30);
  Damage(o, t.hp);
}

void BuildAircraft(hx::Engine& e, const MissionLayout::Aircraft& a) {
  // Enemy aircraft are built active and visible, but with their flying, hit reaction and pilot
  // components disabled, so they hold their layout position until those are enabled.
  // HeliActivation receives the distance for this from the layout.
  GameObject* o = Place(e, a.name, nullptr, a.pos, a.heading);
  // An Mi-24 gunship: long hull, stepped canopies, stub wings with rocket pods.
  AddShape(o, {.primitive = Prim::Capsule,
               .size = {2.4f, 13.0f, 2.6f},
               .color = {0.38f, 0.36f, 0.24f, 1},
               .euler = {90, 0, 0}});
  AddShape(o, {.primitive = Prim::Sphere, .size = {1.6f, 1.4f, 2.6f}, .offset = {0, 0.7f, 4.2f}, .color = kGlass});
  AddShape(o, {.primitive = Prim::Box, .size = {6.4f, 0.2f, 1.4f}, .offset = {0, -0.4f, 0.5f}, .color = kOlive});
  AddShape(o, {.primitive = Prim::Cylinder,
               .size = {0.6f, 2.0f, 0.6f},
               .offset = {2.8f, -0.8f, 0.6f},
               .color = kDark,
               .euler = {90, 0, 0}});
  AddShape(o, {.primitive = Prim::Cylinder,
               .size = {0.6f, 2.0f, 0.6f},
               .offset = {-2.8f, -0.8f, 0.6f},
               .color = kDark,
               .euler = {90, 0, 0}});
  AddShape(o, {.primitive = Prim::Cylinder,
               .size = {0.5f, 7.0f, 0.5f},
               .offset = {0, 0.4f, -9.0f},
               .color = kOlive,
               .euler = {90, 0, 0}});
  StandIn(o, "mi24");
  GameObject* rotor = Place(e, "MainRotor", o, {0, 2.0f, 0});
  AddShape(rotor, {.primitive = Prim::Box, .size = {17.0f, 0.06f, 0.4f}, .color = kDark});
  AddShape(rotor, {.primitive = Prim::Box, .size = {0.4f, 0.06f, 17.0f}, .color = kDark});
  StandIn(rotor, "mi24");
  AddRotorBlur(rotor, 17.0f);
  AddContactShadow(o, 7, 140);
  // As on the player's model, the front face is level with the nose: 16 long and centred at -1.5,
  // the box runs from -9.5 to 6.5, and the hull also ends at 6.5. The muzzle at z = 8.5 is 2 units
  // ahead of it.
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
  // Must equal the tag BuildFlyable sets. The circling distance of 140 lies well within the firing
  // distance of 350, and both are within the launcher's lock range of 800.
  pilot->TargetTag = "Player";
  pilot->CircleDistance = 140;
  pilot->FireDistance = 350;
  pilot->setEnabled(false);
  Launcher(e, o, {0, -1.0f, 8.5f}, "Rocket", 1.2f);
  o->AddComponent<hx::kits::WeaponController>();
  o->AddComponent<HeliActivation>()->ActivationDistance = a.activationDistance;
}

// ---- the HUD ------------------------------------------------------------------------------

// The HUD's dialogs: dark panels in the middle of the screen, with sprite buttons.
const ButtonLook kHudButtons{.size = {220, 56}, .sprite = "button"};

GameObject* Dialog(hx::Engine& e, GameObject* canvas, const char* name, Vec2 size) {
  // The skin's plate, a little see-through: the mission stays in view behind it.
  return AddPanel(e, canvas, {.name = name, .size = size, .color = {1, 1, 1, 0.9f}, .sprite = "panel"});
}

// Besides creating the widgets, this fills in the references that Pause and
// MissionCompleteController work through, so both components must exist before the call. Buttons
// name their action by string and send it to the component passed along with them. The three
// dialogs are hidden once built.
GameObject* BuildHud(hx::Engine& e, Pause* pause, MissionCompleteController* mcc) {
  GameObject* canvas = AddCanvas(e);

  // Anchored to both top corners, the bar stretches with the screen, so its width of 0 means no
  // extra width. The offset of -30 is half its height of 60, which puts its upper edge on the edge
  // of the screen.
  GameObject* top = AddPanel(e, canvas,
                             {.name = "TopBar",
                              .anchor = {{0, 1}, {1, 1}},
                              .offset = {0, -30},
                              .size = {0, 60},
                              .color = {0, 0, 0, 0.35f},
                              .sprite = "panel"});
  hx::Text* counter = AddLabel(e, top, {.name = "Targetcounter", .size = {200, 50}, .text = "0/0", .fontSize = 30});
  counter->gameObject().GetComponent<hx::RectTransform>()->anchorMin = {0.5f, 0.5f};
  AddLabel(e, top, {.name = "TargetsLabel", .offset = {-160, 0}, .size = {160, 50}, .text = "Targets"});
  AddButton(e, top, pause,
            {.name = "pause",
             .anchor = kLeft,
             .offset = {50, 0},
             .size = {70, 50},
             .action = "pause",
             .sprite = "pausebutton"});
  mcc->Targetcounter = counter;

  const ButtonRow kPauseButtons[] = {
      {.name = "Resume", .offset = {0, 10}, .caption = "RESUME", .action = "Resume"},
      {.name = "Restart", .offset = {0, -70}, .caption = "RESTART", .action = "Restart"},
      {.name = "Menu", .offset = {0, -150}, .caption = "MENU", .action = "Menu"},
  };
  // Tall enough for OPTIONS under the three written buttons, clear of MENU and of the frame.
  GameObject* menu = Dialog(e, canvas, "PauseMenu", {560, 540});
  AddLabel(e, menu,
           {.name = "Title",
            .offset = {0, 160},
            .size = {500, 60},
            .text = "PAUSED",
            .fontSize = 40,
            .color = kHeadingColor,
            .skin = kSkinHeading});
  // Created without text; the label is handed to Pause through this reference, as gameOverTip is
  // below.
  pause->PauseTip = AddLabel(e, menu, {.name = "PauseTip", .offset = {0, 90}, .size = {520, 50}, .fontSize = 22});
  AddButtons(e, menu, pause, kPauseButtons, kHudButtons);
  // This button calls the options screen, not Pause like the others in the menu. At -226 and 48
  // high it spans -250 to -202: 24 below the MENU button, which ends at -178, and 20 above the
  // panel's edge at -270.
  AddButton(e, menu, AddOptionsScreen(e),
            {.name = "OPTIONS", .offset = {0, -226}, .size = {220, 48}, .caption = "OPTIONS", .action = "Open"},
            kHudButtons);
  menu->SetActive(false);

  const ButtonRow kGameOverButtons[] = {
      {.name = "Restart", .offset = {0, -30}, .caption = "RESTART", .action = "Restart"},
      {.name = "Menu", .offset = {0, -110}, .caption = "MENU", .action = "Menu"},
  };
  GameObject* over = Dialog(e, canvas, "GameOverDialog", {560, 380});
  AddLabel(e, over,
           {.name = "Title",
            .offset = {0, 140},
            .size = {500, 60},
            .text = "MISSION FAILED",
            .fontSize = 40,
            .color = kHeadingColor,
            .skin = kSkinHeading});
  pause->gameOverTip = AddLabel(e, over, {.name = "gameOverTip", .offset = {0, 70}, .size = {520, 50}, .fontSize = 22});
  AddButtons(e, over, pause, kGameOverButtons, kHudButtons);
  over->SetActive(false);

  GameObject* done = Dialog(e, canvas, "MissionCompdialog", {640, 560});
  AddLabel(e, done,
           {.name = "Title",
            .offset = {0, 230},
            .size = {600, 60},
            .text = "MISSION COMPLETE",
            .fontSize = 40,
            .color = kHeadingColor,
            .skin = kSkinHeading});
  struct Line {
    const char* label;
    const char* field;
    // A pointer to a member of Pause, so that one table row can say which reference its label
    // belongs in. The loop below assigns through it, and a new result line needs only a new row
    // and a matching field.
    hx::Ref<hx::Text> Pause::*slot;
  };
  const Line lines[] = {
      {.label = "Previous Cash", .field = "PreviousCashText", .slot = &Pause::PreviousCashText},
      {.label = "Destruction Cash", .field = "DestructionCashText", .slot = &Pause::DestructionCashText},
      {.label = "Ammo Used", .field = "AmmoUsedText", .slot = &Pause::AmmoUsedText},
      {.label = "Mission Reward", .field = "MissionRewardText", .slot = &Pause::MissionRewardText},
      {.label = "Total Cash", .field = "TotalCashText", .slot = &Pause::TotalCashText}};
  // The five rows land at 150, 100, 50, 0 and -50. Being 44 high they stay 6 apart, and the last
  // ends at -72, above the NEXT button that starts at -112. A sixth row would overlap that button.
  float y = 150;
  for (const Line& l : lines) {
    AddLabel(
        e, done,
        {.name = l.label, .offset = {-130, y}, .size = {260, 44}, .text = l.label, .align = hx::Text::Align::Left});
    pause->*(l.slot) = AddLabel(e, done, {.name = l.field, .offset = {150, y}, .size = {240, 44}, .text = "0 $"});
    y -= 50;
  }
  const ButtonRow kDoneButtons[] = {
      {.name = "next", .offset = {0, -140}, .caption = "NEXT", .action = "next"},
      {.name = "Restart", .offset = {-160, -220}, .caption = "RESTART", .action = "Restart"},
      {.name = "Menu", .offset = {160, -220}, .caption = "MENU", .action = "Menu"},
  };
  AddButtons(e, done, pause, kDoneButtons, kHudButtons);
  done->SetActive(false);

  // Pause needs these to show and hide the panels, and BuildMission reads TopBar back right after
  // this function to attach the gauges to it.
  pause->TopBar = top;
  pause->PauseMenu = menu;
  pause->GameOverDialog = over;
  pause->MissionCompdialog = done;
  return canvas;
}

// ---- the world ----------------------------------------------------------------------------

void BuildWorld(hx::Engine& e, const MissionLayout& m) {
  // Half the side of the flyable square, which is centred on the origin. The terrain, the hills
  // and the edge walls are all measured from it.
  const float h = m.terrainHalf;
  // The flyable square stays flat as laid out; hills rise beyond its edge walls to ridges
  // above the height band, so the edge reads as a valley's rim.
  const Color grass{m.groundColor.x, m.groundColor.y, m.groundColor.z, 1};
  // The ground reaches 1.7 times the half side, which leaves room for the hills outside the walls:
  // with h = 1000 they get the strip from 1000 to 1700. The seed is h without its fraction, so a
  // mission has the same seed each time it is loaded, and two maps of equal size share theirs.
  AddTerrain(e, {.half = h * 1.7f,
                 .flatRadius = h,
                 .peak = m.upperY + 160,
                 .low = grass,
                 .high = {grass.r * 0.7f + 0.2f, grass.g * 0.6f + 0.17f, grass.b * 0.6f + 0.16f, 1},
                 .seed = static_cast<uint32_t>(h)});

  for (const auto& w : m.water) {
    GameObject* o = Place(e, "Water", nullptr, w.pos);
    o->tag = "water";
    AddShape(o, {.primitive = Prim::Box, .size = w.size, .color = {0.15f, 0.35f, 0.55f, 0.85f}})->material =
        hx::MakeMaterial("water", hx::MaterialKind::Water);
    // Water gets a collider of its full size, so it is a body that things can meet and recognise
    // by its tag, not just a coloured surface.
    SolidBox(o, w.size);
  }
  for (const auto& r : m.barriers) {
    GameObject* o = Place(e, "Barrier", nullptr, r.pos);
    o->tag = "Barrier";
    // A rocky outcrop: a ragged heap over the solid core.
    const Color rock{0.42f, 0.38f, 0.33f, 1}, light{0.5f, 0.46f, 0.4f, 1};
    // The three spheres are for looks; collision follows the box of r.size alone. This largest one
    // is a tenth bigger than the box and so bulges out of each face by 5% of the size, which hides
    // the flat sides.
    AddShape(o, {.primitive = Prim::Sphere, .size = r.size * 1.1f, .color = rock})->material =
        hx::MakeMaterial("rock", hx::MaterialKind::Ground);
    AddShape(o, {.primitive = Prim::Sphere,
                 .size = {r.size.x * 0.7f, r.size.y * 0.9f, r.size.z * 0.6f},
                 .offset = {r.size.x * 0.2f, r.size.y * 0.3f, 0},
                 .color = light});
    AddShape(o, {.primitive = Prim::Sphere,
                 .size = {r.size.x * 0.5f, r.size.y * 0.6f, r.size.z * 0.7f},
                 .offset = {-r.size.x * 0.25f, r.size.y * 0.2f, r.size.z * 0.15f},
                 .color = rock});
    SolidBox(o, r.size);
    MarkStatic(o);
  }
  // The edge of the map: high walls the helicopter cannot pass.
  const float wallH = m.upperY + 60;
  // Each pair is a centre and a size. Centring at half the height puts the foot at y = 0: an
  // upperY of 100 gives walls 160 high centred at 80, topping the flight band by 60. They are 2h
  // long, so neighbours overlap at the corners and leave no gap, and 4 thick, so the inner face is
  // at h - 2.
  const std::array<std::pair<Vec3, Vec3>, 4> walls = {{{{0, wallH / 2, h}, {2 * h, wallH, 4}},
                                                       {{0, wallH / 2, -h}, {2 * h, wallH, 4}},
                                                       {{h, wallH / 2, 0}, {4, wallH, 2 * h}},
                                                       {{-h, wallH / 2, 0}, {4, wallH, 2 * h}}}};
  for (const auto& [pos, size] : walls) {
    // Unseen: the ridges show where the map ends.
    GameObject* o = Place(e, "Barrier", nullptr, pos);
    // The same tag as the rocks, so code that goes by tags treats the map's edge and an outcrop
    // alike.
    o->tag = "Barrier";
    SolidBox(o, size);
  }

  // Numbers the blocks from 0 in layout order, so that each gets a name of its own.
  int i = 0;
  for (const Vec3& p : m.blocks) {
    GameObject* o = Place(e, "TargetBlock " + std::to_string(i++), nullptr, p);
    o->tag = "cub";
    AddShape(o, {.primitive = Prim::Box, .size = {3, 3, 3}, .color = kCrate});
    // The band is 3.05 wide against the crate's 3, so it stands out by 0.025 on each side and does
    // not flicker against the crate's faces.
    AddShape(o, {.primitive = Prim::Box, .size = {3.05f, 0.3f, 3.05f}, .offset = {0, 0.9f, 0}, .color = kDark});
    SolidBox(o, {3, 3, 3});
  }
}

}  // namespace

void BuildMission(hx::SceneBuild& b, const MissionLayout& m) {
  // The steps capture pointers and copies rather than references to this function's parameters and
  // locals, so they stay valid if they run after it has returned. The engine and the layout
  // themselves must outlive the steps.
  hx::Engine* ep = &b.engine;
  const MissionLayout* mp = &m;
  // Only the values known from the layout are set here. The models, plane, HUD and camera are
  // added in the third step, once those objects exist.
  FlightScene fs;
  fs.engine = ep;
  fs.lowerY = m.lowerY;
  fs.upperY = m.upperY;
  fs.fuelSeconds = m.fuelSeconds;
  fs.jets = m.jets;
  fs.spawnCount = m.bunkers;
  fs.groupVolume = m.groupVolume;
  fs.groupGuns = m.groupGuns;

  b.Step([ep, mp] { BuildWorld(*ep, *mp); });
  b.Step([ep, mp] {
    hx::Engine& e = *ep;
    const MissionLayout& m = *mp;
    for (const auto& t : m.turrets) BuildTurret(e, t);
    for (const auto& t : m.targets) BuildTarget(e, t);
    for (const auto& a : m.aircraft) BuildAircraft(e, a);
  });
  // The record is copied into the step at this point, so layout values have to be set before this
  // line to be seen inside. The step is mutable because it completes its own copy.
  b.Step([ep, mp, fs]() mutable {
    hx::Engine& e = *ep;
    const MissionLayout& m = *mp;
    for (const HeliStyle& s : kHelis) fs.models.push_back(BuildFlyable(e, s, m));
    auto* pick = e.CreateObject("CurrentHeliActivation")->AddComponent<CurrentHeliActivation>();
    // These indices rely on the order of kHelis, since the loop above appends the models in table
    // order. Reordering or inserting a row there without changing these lines would put the wrong
    // helicopter into a field.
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
    // Must come after both components are created, since it writes into them, and before the next
    // statement, which reads the TopBar it sets.
    BuildHud(e, pause, mcc);
    // The gauges and the cockpit's own buttons ride on the top bar, which the pause and the end
    // dialogs hide: nothing of them is live or drawn over a dialog.
    fs.hud = pause->TopBar.get();

    // The camera starts 8 above the player's start and 25 back along the world's Z axis. The
    // heading turns the camera itself but not this offset.
    GameObject* cam = Place(e, "MainCamera", nullptr, m.playerStart + Vec3{0, 8, -25}, m.playerHeading);
    cam->tag = "MainCamera";
    // Slightly farther than the fog's end at 2400, so distant ground has faded into the fog before
    // the far plane cuts it off. Raise both together.
    cam->AddComponent<hx::Camera>()->farClipPlane = 2500;
    fs.camera = cam;
    AddSun(e);
    AddAir(e, nullptr, {.fogEnd = 2400});  // the ridges round the map stay in sight

    // Has to stay last: it receives the record with the models, plane, HUD and camera filled in by
    // the lines above.
    AddFlightParts(fs);
  });
}

// Call this before a mission is played, since the launchers refer to prefabs by name and need them
// registered. The sound setting is read whenever the hook is called, not once here, so a change in
// the options takes effect during play. With nothing stored it defaults to 1, which means sound
// on.
void PrepareMissions(hx::Engine& e) {
  // The kit's launchers ask the game whether shot sounds may play.
  hx::kits::WeaponLauncher::maySound = [] { return hx::PlayerPrefs::GetInt(keys::kSound, 1) == 1; };
  RegisterMissionTemplates(e);
}

hx::SceneBuilder MissionBuilder(int number) {
  // Mission numbers start at 1 and the table at 0, so mission 1 uses entry 0. A number of 0
  // becomes a huge index after the cast, and at() rejects it like one past the end, here and not
  // later during loading. The builder keeps only a pointer, so the layout table has to outlive it.
  const MissionLayout* m = &MissionLayouts().at(static_cast<std::size_t>(number - 1));
  return [m](hx::SceneBuild& b) { BuildMission(b, *m); };
}

}  // namespace heliops
