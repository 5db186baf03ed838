// The arcade menu and the sorties. A sortie is one row of the sortie table; this file only turns
// rows into objects.
#include "scenes/arcade_scenes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "arcade/arcade_menu.hpp"
#include "arcade/crash_on_contact.hpp"
#include "arcade/enemy_dead.hpp"
#include "arcade/game_manager.hpp"
#include "arcade/game_ui.hpp"
#include "arcade/player_controller.hpp"
#include "arcade/player_dead.hpp"
#include "arcade/player_manager.hpp"
#include "arcade/sortie_director.hpp"
#include "flight/damage_manager.hpp"
#include "flight/timed_removal.hpp"
#include "flight/turretfire.hpp"
#include "platform/engine/physics_bridge.hpp"
#include "platform/engine/render.hpp"
#include "platform/kits/flight_combat/flight_combat.hpp"
#include "platform/ui/ui.hpp"
#include "progress/scene_catalogue.hpp"
#include "scenes/commando_scenes.hpp"
#include "scenes/content.hpp"
#include "scenes/options_rows.hpp"

namespace heliops {

namespace {

using content::AddBang;
using content::AddEngineSound;
using content::Place;
using content::StandIn;
using hx::Color;
using hx::GameObject;
using hx::Vec2;
using hx::Vec3;
using Prim = hx::MeshRenderer::Primitive;

// Widens a row's Vec3 colour to the Color the engine takes; with no second argument it is opaque,
// as for the ground, the sky and the fog.
Color C(Vec3 v, float a = 1) { return {v.x, v.y, v.z, a}; }
const Color kDark{0.14f, 0.14f, 0.16f, 1}, kSteel{0.5f, 0.53f, 0.57f, 1}, kGlass{0.3f, 0.5f, 0.7f, 1},
    kFlame{1, 0.6f, 0.15f, 1}, kEnemy{0.55f, 0.22f, 0.18f, 1}, kOlive{0.35f, 0.37f, 0.22f, 1};

// Scenery is laid out the same way every time, without touching the game's random numbers.
struct Lcg {
  // The whole state: the same starting value gives the same run of numbers, so a sortie's field
  // depends only on its seed and on the order of the draws.
  uint32_t s;
  // Steps the state, with unsigned wrap-around, then keeps the upper 24 bits, which a float holds
  // exactly. The result is at least 0 and below 1: from state 0 the next state is 1013904223, its
  // upper bits are 3960563, and the result is about 0.236.
  float Next() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
  }
  // Scales one draw to the span from a to b. Each call uses up one number, so adding or moving a
  // call changes every value drawn after it.
  float Range(float a, float b) { return a + (b - a) * Next(); }
};

// Gives an aircraft a box to be hit by and a body that code moves: kinematic and without gravity,
// so the physics neither pushes it nor lets it fall.
void KinematicBox(GameObject* o, Vec3 size, Vec3 center = {}) {
  o->AddComponent<hx::Collider>()->shapes = {hx::Collider::Box(size, center)};
  auto* rb = o->AddComponent<hx::Rigidbody>();
  rb->isKinematic = true;
  rb->useGravity = false;
}

// Hangs a weapon on its own child object, so shots leave from the muzzle, given in the owner's
// space, and follow the owner as it turns. The shot is a template name and has to match one
// registered in RegisterSortieTemplates. Ammunition, locking and sounds are left to the caller.
hx::kits::WeaponLauncher* Launcher(hx::Engine& e, GameObject* owner, const char* name, Vec3 muzzle, const char* shot,
                                   float rate) {
  GameObject* g = Place(e, name, owner, muzzle);
  auto* w = g->AddComponent<hx::kits::WeaponLauncher>();
  w->Missile = shot;
  w->FireRate = rate;
  return w;
}

// An enemy's gun: endless shells that lock onto the player.
hx::kits::WeaponLauncher* EnemyGun(hx::Engine& e, GameObject* owner, const char* name, Vec3 muzzle, float rate) {
  auto* w = Launcher(e, owner, name, muzzle, "EnemyShell", rate);
  w->InfinityAmmo = true;
  w->LockTags = {"Player"};
  w->LockAngle = 25;
  // Longer than the 600 and 500 at which the jet and the gunship open fire, so a target in firing
  // distance is also in lock range.
  w->LockRange = 700;
  return w;
}

// Sets what the four kinds of shot share. Speed times life bounds the reach: a bullet at 600 for
// 1.5 seconds covers about 900 units. Callers change the result afterwards, as the missile does
// with its impact effect.
hx::kits::Projectile* Shot(GameObject* o, float speed, int damage, float life, float radius) {
  auto* p = content::AddKinematicProjectile(o, {.radius = radius, .speed = speed, .damage = damage});
  p->LifeTime = life;
  p->ImpactEffect = "ArcadeSpark";
  p->ImpactEffectLife = 0.4f;
  return p;
}

// Builds both impact effects, with the radius choosing the kind: above 3 it is an explosion with
// smoke, otherwise a small, quieter spark. The spark passes 1.2 and the blast 7.
GameObject* Flash(hx::Engine& e, const char* name, float radius, Color c, float life) {
  GameObject* o = e.CreateObject(name);
  if (radius > 3)
    AddBang(o, "explosion");
  else
    AddBang(o, "hitspark", 0.6f);
  // Mesh sizes are full widths, hence twice the radius.
  hx::AddMeshTo(o, Prim::Sphere, {radius * 2, radius * 2, radius * 2}, {}, c)->emissive = true;
  // The smoke is wider than the fireball and raised by one radius: for the blast, 18.2 across
  // against 14, with its centre 7 above the hit.
  if (radius > 3)
    hx::AddMeshTo(o, Prim::Sphere, {radius * 2.6f, radius * 2, radius * 2.6f}, {0, radius, 0},
                  {0.2f, 0.2f, 0.2f, 0.8f});
  // The flash carries its own timer, so one is not left in the scene for every shot that lands.
  o->AddComponent<TimedRemoval>()->life = life;
  return o;
}

// Gives enemies and the player the same damage handling, blast and hit sound; only the hit points
// differ.
DamageManager* Armour(GameObject* o, int hp) {
  auto* dm = o->AddComponent<DamageManager>();
  dm->HP = hp;
  dm->Effect = "ArcadeBlast";
  dm->HitSound = {hx::MakeClip("metalhit", 0.3f)};
  return dm;
}

// ---- templates ---------------------------------------------------------------------------------

void RegisterSortieTemplates(hx::Engine& e, const SortieRow& row) {
  e.RegisterPrefab("ArcadeBullet", [](hx::Engine& en) {
    GameObject* o = en.CreateObject("ArcadeBullet");
    // A capsule stands along y, so it is turned 90 degrees about x to lie along z, the direction
    // of flight. The cylinders, cones and fuselages below are turned for the same reason.
    hx::AddMeshTo(o, Prim::Capsule, {0.25f, 2.4f, 0.25f}, {}, {1, 0.9f, 0.4f, 1}, {90, 0, 0})->emissive = true;
    Shot(o, 600, 30, 1.5f, 0.5f);
    return o;
  });
  e.RegisterPrefab("ArcadeMissile", [](hx::Engine& en) {
    GameObject* o = en.CreateObject("ArcadeMissile");
    hx::AddMeshTo(o, Prim::Cylinder, {0.4f, 2.2f, 0.4f}, {}, {0.9f, 0.9f, 0.85f, 1}, {90, 0, 0});
    hx::AddMeshTo(o, Prim::Sphere, {0.5f, 0.5f, 1.0f}, {0, 0, -1.4f}, kFlame)->emissive = true;
    // At 240 for 5 seconds it can cover about 1200 units, more than the rack's lock range of 900,
    // which leaves some reach for a target flying away.
    auto* p = Shot(o, 240, 220, 5, 0.6f);
    AddEngineSound(o, {.clip = "rocket", .volume = 0.5f, .priority = hx::kPriorityOwn});
    p->Seeker = true;
    p->TurnSpeed = 150;
    p->TargetLockDirection = 0.2f;
    p->DamageRadius = 14;
    // Has to come after Shot, which has already set the small spark and its shorter life.
    p->ImpactEffect = "ArcadeBlast";
    p->ImpactEffectLife = 1;
    return o;
  });
  // Copied out of the row so that the builder keeps the number itself. The engine runs these
  // builders after this function has returned, when a reference to a local would be dead.
  const int damage = row.enemyDamage;
  e.RegisterPrefab("EnemyShell", [damage](hx::Engine& en) {
    GameObject* o = en.CreateObject("EnemyShell");
    hx::AddMeshTo(o, Prim::Sphere, {0.7f, 0.7f, 1.6f}, {}, {1, 0.35f, 0.2f, 1})->emissive = true;
    auto* p = Shot(o, 380, damage, 2.5f, 2);
    p->Seeker = true;
    p->TurnSpeed = 28;  // the player turns at 60 degrees a second
    p->TargetLockDirection = 0.7f;
    return o;
  });
  // Flak from the ground: straight, wide, lighter.
  const int flak = std::max(1, row.enemyDamage * 3 / 5);
  // The damage is three fifths of a shell's, in whole numbers: 25 becomes 15. The floor of 1
  // matters for a shell damage of 1, which would otherwise round down to 0.
  e.RegisterPrefab("Flak", [flak](hx::Engine& en) {
    GameObject* o = en.CreateObject("Flak");
    hx::AddMeshTo(o, Prim::Sphere, {1, 1, 1}, {}, {1, 0.75f, 0.3f, 1})->emissive = true;
    // It reaches about 750 units, past the 600 at which the ground gun opens fire. The seeker is
    // not switched on here, unlike for EnemyShell.
    Shot(o, 300, flak, 2.5f, 3);
    return o;
  });
  e.RegisterPrefab("ArcadeSpark", [](hx::Engine& en) {
    return Flash(en, "ArcadeSpark", 1.2f, {1, 0.85f, 0.4f, 1}, 0.4f);
  });
  e.RegisterPrefab("ArcadeBlast", [](hx::Engine& en) { return Flash(en, "ArcadeBlast", 7, kFlame, 1.2f); });

  const float aim = row.enemyAim, rate = row.enemyFireRate;
  // A fighter: fast, wide turns, guns ahead.
  e.RegisterPrefab("EnemyJet", [aim, rate](hx::Engine& en) {
    // All three enemy templates create an object named and tagged "Enemy". The tag is what the
    // player's missile lock, target markers and radar look for, so a new kind of enemy needs it
    // too.
    GameObject* o = en.CreateObject("Enemy");
    o->tag = "Enemy";
    hx::AddMeshTo(o, Prim::Capsule, {1.4f, 11, 1.4f}, {}, kEnemy, {90, 0, 0});
    hx::AddMeshTo(o, Prim::Cone, {1.4f, 2.2f, 1.4f}, {0, 0, 6.4f}, kEnemy, {90, 0, 0});
    hx::AddMeshTo(o, Prim::Sphere, {1, 0.8f, 2.4f}, {0, 0.7f, 2.8f}, kGlass);
    hx::AddMeshTo(o, Prim::Box, {9, 0.15f, 3}, {0, 0, -0.5f}, kEnemy);
    hx::AddMeshTo(o, Prim::Box, {3.6f, 0.12f, 1.4f}, {0, 0, -4.8f}, kEnemy);
    hx::AddMeshTo(o, Prim::Box, {0.12f, 2.2f, 1.6f}, {0, 1.1f, -4.8f}, kEnemy);
    StandIn(o, "jet_enemy");
    hx::AddMeshTo(o, Prim::Sphere, {0.9f, 0.9f, 1.2f}, {0, 0, -5.8f}, kFlame)->emissive = true;
    KinematicBox(o, {9, 2.5f, 12});
    o->AddComponent<CrashOnContact>();
    // Before any growth from later waves, six bullets of 30 bring it down, or a single missile of
    // 220.
    Armour(o, 160);
    o->AddComponent<EnemyDead>();
    auto* flight = o->AddComponent<hx::kits::FlightSystem>();
    flight->SpeedMin = 55;
    // Below the player's top speed of 110, so he can outrun a jet, but well above his slowest 45,
    // so slowing down lets it close in.
    flight->SpeedMax = 95;
    flight->TurnRate = 40;
    o->AddComponent<hx::kits::HitReaction>();
    auto* pilot = o->AddComponent<hx::kits::AIPilot>();
    pilot->TargetTag = "Player";
    pilot->CircleDistance = 25;  // sits on the player's tail rather than circling it
    pilot->FireDistance = 600;
    pilot->FireAim = aim;
    pilot->HeightOffset = 0;
    EnemyGun(en, o, "Guns", {0, -0.6f, 8}, rate);
    o->AddComponent<hx::kits::WeaponController>();
    AddEngineSound(o, {.clip = "jet", .volume = 0.6f});
    return o;
  });
  // A gunship: slow, tight circles, tougher.
  e.RegisterPrefab("EnemyHeli", [aim, rate](hx::Engine& en) {
    GameObject* o = en.CreateObject("Enemy");
    o->tag = "Enemy";
    hx::AddMeshTo(o, Prim::Capsule, {2.4f, 11, 2.6f}, {}, kOlive, {90, 0, 0});
    hx::AddMeshTo(o, Prim::Sphere, {1.6f, 1.4f, 2.6f}, {0, 0.7f, 3.6f}, kGlass);
    hx::AddMeshTo(o, Prim::Box, {6, 0.2f, 1.3f}, {0, -0.4f, 0.5f}, kOlive);
    hx::AddMeshTo(o, Prim::Cylinder, {0.5f, 6.5f, 0.5f}, {0, 0.4f, -8}, kOlive, {90, 0, 0});
    hx::AddMeshTo(o, Prim::Box, {16, 0.06f, 0.4f}, {0, 2, 0}, kDark);
    hx::AddMeshTo(o, Prim::Box, {0.4f, 0.06f, 16}, {0, 2, 0}, kDark);
    // The box is moved back by 1 to take in more of the tail, and covers z from -8 to 6. The
    // rotor, 16 across and at height 2, stays outside it, so shots through the blades do not
    // count.
    KinematicBox(o, {4, 3.5f, 14}, {0, 0, -1});
    o->AddComponent<CrashOnContact>();
    // Eight bullets, or one missile and a bullet: a missile's 220 alone leaves it 20 hit points.
    Armour(o, 240);
    o->AddComponent<EnemyDead>();
    auto* flight = o->AddComponent<hx::kits::FlightSystem>();
    flight->SpeedMin = 22;
    flight->SpeedMax = 40;
    flight->TurnRate = 55;
    flight->PitchMax = 12;
    o->AddComponent<hx::kits::HitReaction>()->EvadeTime = 1;
    auto* pilot = o->AddComponent<hx::kits::AIPilot>();
    pilot->TargetTag = "Player";
    pilot->CircleDistance = 40;
    pilot->FireDistance = 500;
    // With a row aim of 0.97 this gives 0.96, which widens the firing cone from about 14 to about
    // 16 degrees off the nose.
    pilot->FireAim = aim - 0.01f;  // it turns slowly, so it fires more readily
    pilot->HeightOffset = -10;
    // Four fifths of the row's interval: 1.2 seconds becomes 0.96.
    EnemyGun(en, o, "Rockets", {0, -1, 7}, rate * 0.8f);
    o->AddComponent<hx::kits::WeaponController>();
    AddEngineSound(o, {.clip = "rotor", .volume = 0.6f});
    return o;
  });
  // A ground gun that tracks the player and fires when it sees it: a flak site, a tank in the
  // woods or on the ice, a gunboat between the islands, a gun on a rooftop.
  const Ground ground = row.ground;
  e.RegisterPrefab("GroundTarget", [ground, rate](hx::Engine& en) {
    GameObject* o = en.CreateObject("Enemy");
    o->tag = "Enemy";
    // The height of whatever the gun stands on. The turret's position and the collider are both
    // worked out from it, so a new ground type that raises the gun has to set it.
    float lift = 0;
    switch (ground) {
      case Ground::Islands:
        hx::AddMeshTo(o, Prim::Capsule, {5, 18, 4}, {0, 0.8f, 0}, {0.5f, 0.52f, 0.55f, 1}, {90, 0, 0});
        hx::AddMeshTo(o, Prim::Box, {3, 2.5f, 5}, {0, 3, -2}, kSteel);
        lift = 1;
        break;
      case Ground::City: {
        // The building under the gun is scenery too: flying into it is a crash, hitting it hits the gun.
        GameObject* building = Place(en, "Building", o, {});
        building->tag = "Barrier";
        hx::AddMeshTo(building, Prim::Box, {14, 16, 14}, {0, 8, 0}, {0.46f, 0.44f, 0.42f, 1});
        content::SolidBox(building, {14, 16, 14}, {0, 8, 0});
        lift = 16;
        break;
      }
      case Ground::Forest:
      case Ground::Snow:
        hx::AddMeshTo(o, Prim::Box, {5, 1.6f, 8}, {0, 0.8f, 0},
                      ground == Ground::Snow ? Color{0.85f, 0.86f, 0.88f, 1} : kOlive);
        break;
      // Desert and canyon end up here, with a round emplacement.
      default:
        hx::AddMeshTo(o, Prim::Cylinder, {7, 1, 7}, {0, 0.5f, 0}, {0.55f, 0.5f, 0.4f, 1});
        break;
    }
    // The mount is a child of its own, so it can turn without the hull or building under it. It
    // sits at 1.5 on flat ground, 2.5 on a boat and 17.5 on a roof.
    GameObject* turret = Place(en, "Turret", o, {0, lift + 1.5f, 0});
    hx::AddMeshTo(turret, Prim::Box, {2.6f, 1.6f, 2.6f}, {}, kDark);
    hx::AddMeshTo(turret, Prim::Cylinder, {0.35f, 4, 0.35f}, {0, 0.4f, 2.2f}, kDark, {90, 0, 0});
    // The box grows upward from the ground to just above the gun: in the city lift is 16, so it is
    // 20 high with its centre at 10.
    o->AddComponent<hx::Collider>()->shapes = {hx::Collider::Box({8, lift + 4, 8}, {0, (lift + 4) / 2, 0})};
    Armour(o, 280);
    o->AddComponent<EnemyDead>();
    auto* tf = turret->AddComponent<Turretfire>();
    tf->Range = 600;
    // A row rate of 1.2 gives 3 seconds between shots. The launcher's own interval of 0.1 is much
    // shorter, so this delay sets the pace.
    tf->delay = rate * 2.5f;
    auto* gun = Launcher(en, turret, "Gun", {0, 0.4f, 4.5f}, "Flak", 0.1f);
    gun->InfinityAmmo = true;
    tf->weapon = gun;
    return o;
  });
}

// ---- the field ---------------------------------------------------------------------------------

// Scenery is solid ("Barrier"): an aircraft that flies into it crashes. It never moves, so it is drawn
// merged with its like.
void Prop(hx::Engine& e, Ground g, Lcg& r, Vec3 pos) {
  // The heading is drawn first, then the scale, then the height for a city block. Changing that
  // order gives every sortie a different field.
  GameObject* o = Place(e, "Scenery", nullptr, pos, r.Range(0, 360));
  o->tag = "Barrier";
  // One scale for the mesh and the collider, so that what is seen and what is hit stay in step.
  float s = r.Range(0.7f, 1.6f);
  switch (g) {
    case Ground::Desert:
      hx::AddMeshTo(o, Prim::Sphere, {60 * s, 10 * s, 40 * s}, {}, {0.8f, 0.68f, 0.46f, 1});
      content::SolidBox(o, {48 * s, 8 * s, 32 * s});
      break;
    case Ground::Forest:
      // The trunk runs from 0 to 6s and the crown from 3s to 21s, so they overlap without a gap,
      // and the solid box is 21s high to match.
      hx::AddMeshTo(o, Prim::Cylinder, {1.2f, 6 * s, 1.2f}, {0, 3 * s, 0}, {0.36f, 0.25f, 0.14f, 1});
      hx::AddMeshTo(o, Prim::Cone, {9 * s, 18 * s, 9 * s}, {0, 12 * s, 0}, {0.14f, 0.36f, 0.16f, 1});
      content::SolidBox(o, {6 * s, 21 * s, 6 * s}, {0, 10.5f * s, 0});
      break;
    case Ground::Snow:
      hx::AddMeshTo(o, Prim::Cone, {10 * s, 20 * s, 10 * s}, {0, 10 * s, 0}, {0.2f, 0.34f, 0.28f, 1});
      hx::AddMeshTo(o, Prim::Cone, {6 * s, 8 * s, 6 * s}, {0, 17 * s, 0}, {0.95f, 0.96f, 1, 1});
      content::SolidBox(o, {6 * s, 20 * s, 6 * s}, {0, 10 * s, 0});
      break;
    case Ground::Islands:
      hx::AddMeshTo(o, Prim::Sphere, {90 * s, 12 * s, 70 * s}, {}, {0.86f, 0.78f, 0.55f, 1});
      hx::AddMeshTo(o, Prim::Sphere, {50 * s, 20 * s, 40 * s}, {0, 4 * s, 0}, {0.25f, 0.5f, 0.22f, 1});
      content::SolidBox(o, {40 * s, 12 * s, 32 * s}, {0, 2 * s, 0});
      break;
    case Ground::Canyon:
      // The column ends at 30s and the cap spans 29s to 35s, which is why the solid box is 35s
      // high.
      hx::AddMeshTo(o, Prim::Cylinder, {40 * s, 30 * s, 34 * s}, {0, 15 * s, 0}, {0.58f, 0.3f, 0.18f, 1});
      hx::AddMeshTo(o, Prim::Cylinder, {30 * s, 6 * s, 26 * s}, {0, 32 * s, 0}, {0.7f, 0.42f, 0.26f, 1});
      content::SolidBox(o, {32 * s, 35 * s, 28 * s}, {0, 17.5f * s, 0});
      break;
    case Ground::City: {
      // The height is drawn apart from the scale, which sets only the footprint, so wide blocks
      // can be low and narrow ones tall.
      float h = r.Range(12, 34);
      hx::AddMeshTo(o, Prim::Box, {18 * s, h, 18 * s}, {0, h / 2, 0}, {0.55f, 0.55f, 0.58f, 1});
      hx::AddMeshTo(o, Prim::Box, {18.4f * s, 1, 18.4f * s}, {0, h, 0}, kDark);
      content::SolidBox(o, {18 * s, h, 18 * s}, {0, h / 2, 0});
      break;
    }
  }
  content::MarkStatic(o);
}

// Lays out ground, scenery, light and the outside camera. The two reference parameters are
// results: BuildSortie takes the chase camera from the switcher and hands the terrain to the
// director.
void BuildField(hx::Engine& e, const SortieRow& row, int sortie, hx::kits::CameraSwitcher*& switcher,
                GameObject*& terrain) {
  // The slab is 2 thick with its centre at -1, so its top lies at height 0, where the scenery
  // stands.
  terrain = Place(e, "Terrain", nullptr, {0, -1, 0});
  auto* mesh = hx::AddMeshTo(terrain, Prim::Box, {12000, 2, 12000}, {}, C(row.groundColor));
  mesh->material = row.ground == Ground::Islands ? hx::MakeMaterial("water", hx::MaterialKind::Water)
                                                 : hx::MakeMaterial("terrain", hx::MaterialKind::Ground);
  // Multiplying spreads neighbouring sortie numbers far apart, wrapping at 32 bits: sortie 2
  // starts from 1013904226. Each sortie gets its own layout, the same on every visit.
  Lcg r{static_cast<uint32_t>(sortie) * 2654435761u};
  // The braces matter: a braced list is evaluated left to right, so x is drawn before z with every
  // compiler, which plain function arguments would not promise.
  for (int i = 0; i < row.props; ++i) Prop(e, row.ground, r, {r.Range(-1800, 1800), 0, r.Range(-1800, 1800)});

  content::AddSun(e, {.euler = {45, -30, 0}});
  // Fog takes the sky's colour and is complete at 2400, before the cameras' far plane at 3000, so
  // distant scenery fades out instead of being cut off.
  content::AddAir(e, nullptr, {.fogColor = C(row.skyColor), .fogStart = 400, .fogEnd = 2400});

  // Starts 6 above and 30 behind the place where BuildPlayer puts the aircraft, so the first frame
  // already frames it.
  GameObject* chase = Place(e, "ChaseCamera", nullptr, {0, 126, -30});
  chase->tag = "MainCamera";
  auto* cam = chase->AddComponent<hx::Camera>();
  cam->farClipPlane = 3000;
  cam->background = C(row.skyColor);
  switcher = e.CreateObject("CameraSwitcher")->AddComponent<hx::kits::CameraSwitcher>();
  // BuildSortie reads slot 0 as the chase camera, so it has to stay first.
  switcher->Cameras = {chase->ref()};
  switcher->Key = "C";
}

GameObject* BuildPlayer(hx::Engine& e, const SortieRow& row, GameObject* chase) {
  // High enough to clear all scenery at the start: the tallest, a canyon rock at scale 1.6,
  // reaches 56.
  GameObject* o = Place(e, "Player", nullptr, {0, 120, 0});
  o->tag = "Player";
  const Color body{0.62f, 0.66f, 0.7f, 1};
  hx::AddMeshTo(o, Prim::Capsule, {1.5f, 12, 1.5f}, {}, body, {90, 0, 0});
  hx::AddMeshTo(o, Prim::Cone, {1.5f, 2.4f, 1.5f}, {0, 0, 7}, body, {90, 0, 0});
  hx::AddMeshTo(o, Prim::Sphere, {1.1f, 0.9f, 3}, {0, 0.8f, 3}, kGlass);
  hx::AddMeshTo(o, Prim::Box, {10, 0.16f, 3.4f}, {0, 0, -0.6f}, body);
  hx::AddMeshTo(o, Prim::Box, {4, 0.12f, 1.5f}, {0, 0, -5.2f}, body);
  hx::AddMeshTo(o, Prim::Box, {0.14f, 2.4f, 1.8f}, {0, 1.2f, -5.2f}, body);
  StandIn(o, "jet_player");
  hx::AddMeshTo(o, Prim::Sphere, {1, 1, 1.4f}, {0, 0, -6.3f}, kFlame)->emissive = true;
  KinematicBox(o, {10, 2.5f, 13});
  o->AddComponent<CrashOnContact>();

  auto* flight = o->AddComponent<hx::kits::FlightSystem>();
  flight->SpeedMin = 45;
  flight->SpeedMax = 110;
  flight->Acceleration = 30;
  flight->TurnRate = 60;
  flight->PitchMax = 35;
  flight->BankMax = 55;
  flight->Ease = 3;
  o->AddComponent<PlayerController>();
  o->AddComponent<PlayerDead>();
  Armour(o, row.armor);

  GameObject* cockpit = Place(e, "CockpitCamera", o, {0, 1.3f, 3.6f});
  cockpit->tag = "MainCamera";
  auto* cam = cockpit->AddComponent<hx::Camera>();
  cam->farClipPlane = 3000;
  cam->background = C(row.skyColor);
  // Keeps the parts of the aircraft right in front of the eye out of the picture.
  cam->nearClipPlane = 0.5f;
  // Off at the start, since the chase camera carries the same tag and gives the opening view.
  cockpit->SetActive(false);
  auto* indicator = o->AddComponent<hx::kits::Indicator>();
  indicator->CockpitCamera = cockpit->ref();
  indicator->TargetTags = {"Enemy"};
  // The distances are stepped: markers show from 1500, the radar from 1200, and missiles lock from
  // 900, so an enemy is seen before it can be locked.
  indicator->Range = 1500;
  indicator->Marker = hx::MakeTexture("TargetMarker");
  auto* radar = o->AddComponent<hx::kits::Radar>();
  radar->TargetTags = {"Enemy"};
  radar->Range = 1200;
  radar->Size = 150;
  radar->Top = 60;  // under the armour label
  radar->Background = hx::MakeTexture("RadarScreen");
  radar->Blip = hx::MakeTexture("EnemyBlip");

  auto* gun = Launcher(e, o, "Gun", {0, -0.4f, 8}, "ArcadeBullet", 0.08f);
  gun->InfinityAmmo = true;
  gun->Icon = hx::MakeSprite("GunIcon");
  gun->SoundGun = hx::MakeClip("gunshot", 0.15f);
  gun->SoundPriority = hx::kPriorityOwn;
  auto* rack = Launcher(e, o, "Missiles", {0, -1, 4}, "ArcadeMissile", 0.5f);
  rack->Ammo = row.missiles;
  rack->ReloadTime = 6;
  rack->LockTags = {"Enemy"};
  rack->LockAngle = 25;
  rack->LockRange = 900;
  rack->Icon = hx::MakeSprite("MissileIcon");
  rack->SoundGun = hx::MakeClip("missilelaunch", 0.6f);
  rack->SoundPriority = hx::kPriorityOwn;
  // The ear rides with the aircraft: its own engine has no Doppler shift.
  AddEngineSound(o, {.clip = "jet", .volume = 0.45f, .priority = hx::kPriorityOwn, .doppler = 0});
  o->AddComponent<hx::kits::WeaponController>();
  o->AddComponent<PlayerManager>();

  // The view is attached here because it needs the finished aircraft as its target. A null camera
  // is allowed and simply gets no view.
  if (chase) chase->AddComponent<hx::kits::ChaseView>()->Target = o->ref();
  return o;
}

// Builds one sortie from its row. Templates are registered first, because the weapons and the
// director refer to them by name; the field comes before the player, who needs its camera, and the
// options screen before the UI that points to it.
void BuildSortie(hx::SceneBuild& b, int sortie) {
  hx::Engine& e = b.engine;
  // Sorties count from 1 and the table from 0. The index is not checked, so the number has to be
  // from 1 to 12.
  const SortieRow& row = SortieTable()[static_cast<std::size_t>(sortie - 1)];
  RegisterSortieTemplates(e, row);
  hx::kits::CameraSwitcher* switcher = nullptr;
  GameObject* terrain = nullptr;
  BuildField(e, row, sortie, switcher, terrain);
  BuildPlayer(e, row, switcher->Cameras[0].get());

  e.CreateObject("GameManager")->AddComponent<GameManager>();
  OptionsScreen* options = AddOptionsScreen(e);
  auto* ui = e.CreateObject("GameUI")->AddComponent<GameUI>();
  ui->options = options->ref<hx::Component>();
  ui->optionsScreen = options->screen;
  ui->Logo = hx::MakeTexture("HeliopsLogo");
  ui->Backdrop = hx::MakeTexture("EndScreenPanel");
  ui->skin.name = "ArcadeSkin";
  ui->skin.fontSize = 18;  // the HUD's rectangles are fixed pixels: so is its text

  auto* d = e.CreateObject("SortieDirector")->AddComponent<SortieDirector>();
  d->Sortie = sortie;
  // These three names must match the ones registered in RegisterSortieTemplates; the compiler
  // cannot notice a misspelling.
  d->JetTemplate = "EnemyJet";
  d->HeliTemplate = "EnemyHeli";
  d->GroundTemplate = "GroundTarget";
  d->Jets = row.jets;
  d->Helis = row.helis;
  d->Ground = row.targets;
  d->JetsGrow = row.jetsGrow;
  d->HelisGrow = row.helisGrow;
  d->GroundGrow = row.targetsGrow;
  d->HpGrow = row.hpGrow;
  d->MaxPerKind = 8;
  d->Terrain = terrain->ref();
}

// ---- the arcade menu ---------------------------------------------------------------------------

}  // namespace

void BuildArcadeMenu(hx::SceneBuild& b) {
  hx::Engine& e = b.engine;
  AddBaseView(e);  // the base the sorties fly from, behind the panel
  // Made before the buttons, which are given this component as the receiver of their actions.
  auto* menu = e.CreateObject("ArcadeMenu")->AddComponent<ArcadeMenu>();
  menu->click = hx::MakeClip("click", 0.2f);
  GameObject* canvas = content::AddCanvas(e);
  // Clear: the base shows through it.
  content::AddPanel(e, canvas, {.name = "Backdrop", .anchor = content::kStretch, .color = {0, 0, 0, 0}});
  // Sized for an 800 x 600 screen, centred on larger ones.
  GameObject* panel = content::AddPanel(
      e, canvas, {.name = "Panel", .size = {780, 580}, .color = content::kUndyed, .skin = content::kSkinPanel});
  content::AddLabel(e, panel,
                    {.name = "Title",
                     .offset = {0, 250},
                     .size = {700, 50},
                     .text = "ARCADE SORTIES",
                     .fontSize = 36,
                     .color = content::kHeadingColor,
                     .skin = content::kSkinHeading});
  content::AddLabel(e, panel,
                    {.name = "Subtitle",
                     .offset = {0, 212},
                     .size = {700, 28},
                     .text = "Fly a jet through endless waves. Beat your best score.",
                     .fontSize = 17});

  const auto& table = SortieTable();
  for (int i = 0; i < static_cast<int>(table.size()); ++i) {
    // Four columns, with the row taken by whole-number division before the cast. Entry 5 is column
    // 1, row 1, so it lands at x -93, y 32. Buttons 176 wide at steps of 186 leave gaps of 10.
    const float x = -279 + 186 * static_cast<float>(i % 4), y = 150 - 118 * static_cast<float>(i / 4);
    const std::string n = std::to_string(i + 1);
    // The argument is the sortie's number counted from 1, as in the caption, not the table index.
    content::AddButton(e, panel, menu,
                       {.name = "PlaySortie " + n,
                        .offset = {x, y},
                        .size = {176, 60},
                        .caption = n + "  " + table[static_cast<std::size_t>(i)].title,
                        .action = "PlaySortie",
                        .arg = hx::Arg{i + 1},
                        .color = content::kUndyed,
                        .fontSize = 17,
                        .skin = content::kSkinButton});
    // Placed 44 below its button and starting with the text for a score of 0.
    hx::Text* best = content::AddLabel(e, panel,
                                       {.name = "BestScores " + std::to_string(i),
                                        .offset = {x, y - 44},
                                        .size = {176, 26},
                                        .text = ArcadeMenu::BestText(0),
                                        .fontSize = 16});
    // Added in table order, so entry i belongs to sortie i + 1.
    menu->BestScores.push_back(best->ref<hx::Text>());
  }
  const content::ButtonRow exits[] = {
      {.name = "LevelSelect", .offset = {-140, -210}, .caption = "Level select", .action = "LevelSelect"},
      {.name = "CommandoMenu",
       .offset = {140, -210},
       .caption = "Back",
       .action = "CommandoMenu",
       .skin = content::kSkinBack},
  };
  // The shared style fills in what a row leaves out; "Back" names its own skin in its row.
  content::AddButtons(e, panel, menu, exits,
                      {.size = {250, 54}, .color = content::kUndyed, .fontSize = 22, .skin = content::kSkinButton});
  content::AddLabel(e, panel,
                    {.name = "Controls",
                     .offset = {0, -262},
                     .size = {760, 26},
                     .text = "Mouse steer  W boost  A/D turn  Left button fire  R weapon  C camera  Esc pause",
                     .fontSize = 15});
}

// Returns a builder and builds nothing yet. The number is captured by value, so the builder stays
// valid after this call, and a wrong number only shows when the scene is built.
hx::SceneBuilder SortieBuilder(int number) {
  return [number](hx::SceneBuild& b) { BuildSortie(b, number); };
}

}  // namespace heliops
