// The missions scene: one ground holding the ten campaign missions' object groups, the commando
// at the paradrop's landing point, four helicopters he can fly, and the level referee's screens.
#include <span>
#include <string>
#include <vector>

#include "commando/campaign_hooks.hpp"
#include "commando/gamecontroler.hpp"
#include "commando/level_hooks.hpp"
#include "commando/mission_controller.hpp"
#include "commando/player_position_controller.hpp"
#include "commando/two_player_contrlleer.hpp"
#include "commando/vehicle_hooks.hpp"
#include "flight/follow_target_camera.hpp"
#include "platform/engine/physics_bridge.hpp"
#include "platform/kits/helicopter/heli_flight.hpp"
#include "platform/kits/map/minimap.hpp"
#include "platform/kits/shooter/shooter.hpp"
#include "scenes/campaign_scenes.hpp"
#include "scenes/campaign_world.hpp"
#include "scenes/commando_level.hpp"
#include "scenes/commando_parts.hpp"
#include "scenes/content.hpp"

namespace heliops {

using namespace content;
using commandoparts::SoldierBody;
using commandoparts::WeaponRow;

namespace {

// Mission numbers run from 0 to 9 and index MissionsObjects, LevelDestinationPlace and
// LevelMissionDropItem. All three are resized to this count before anything is stored, and the
// stores are unchecked, so a new mission needs a higher count here first.
constexpr int kMissions = 10;
// Used twice: as the far plane of the commando's own camera and as cameraDistance on
// TwoPlayerContrlleer. It has to stay above the fogEnd of 280 set in BuildCampaignMissions, or the
// clipping edge would show through the fog.
constexpr float kViewOnFoot = 300;  // the commando's far clipping distance

const Color kEnemyUniform{0.42f, 0.2f, 0.16f, 1}, kGunMetal{0.16f, 0.16f, 0.17f, 1}, kHeli{0.32f, 0.38f, 0.26f, 1},
    kGlass{0.35f, 0.55f, 0.7f, 1}, kDark{0.15f, 0.15f, 0.16f, 1}, kBarrel{0.62f, 0.18f, 0.12f, 1},
    kGold{0.95f, 0.78f, 0.2f, 1}, kCrate{0.5f, 0.4f, 0.22f, 1}, kDog{0.36f, 0.3f, 0.26f, 1},
    kZone{0.95f, 0.85f, 0.2f, 0.35f}, kSteel{0.55f, 0.57f, 0.6f, 1}, kRed{0.9f, 0.15f, 0.1f, 1},
    kYellow{0.95f, 0.85f, 0.2f, 1};

// ---- the tables ------------------------------------------------------------------------------

// An enemy soldier at its post, or patrolling to `patrol` further on and back.
struct EnemyRow {
  Vec3 pos{};
  float heading = 0;
  // An offset from pos, not a place. {48, 0, 52} with {0, 0, -10} gives a route between (48, 0,
  // 52) and (48, 0, 42). Left at zero, the soldier gets no waypoints.
  Vec3 patrol{};
};

// Mission 0: a camp north-east of the landing ground.
const EnemyRow kCampEnemies[] = {
    {.pos = {40, 0, 45}, .heading = 200},
    {.pos = {48, 0, 52}, .heading = 220, .patrol = {0, 0, -10}},
    {.pos = {32, 0, 58}, .heading = 180},
    {.pos = {55, 0, 38}, .heading = 250},
    {.pos = {44, 0, 66}, .heading = 190, .patrol = {8, 0, 0}},
    {.pos = {26, 0, 44}, .heading = 160},
};

// Mission 6: a base to the north, fourteen and more.
const EnemyRow kBaseEnemies[] = {
    {.pos = {-20, 0, 110}, .heading = 180},
    {.pos = {-10, 0, 112}, .heading = 180, .patrol = {0, 0, 10}},
    {.pos = {0, 0, 108}, .heading = 180},
    {.pos = {10, 0, 112}, .heading = 190},
    {.pos = {20, 0, 110}, .heading = 170, .patrol = {-8, 0, 0}},
    {.pos = {-25, 0, 125}, .heading = 160},
    {.pos = {-12, 0, 128}, .heading = 180},
    {.pos = {2, 0, 126}, .heading = 200, .patrol = {0, 0, 10}},
    {.pos = {15, 0, 130}, .heading = 180},
    {.pos = {28, 0, 124}, .heading = 220},
    {.pos = {-18, 0, 142}, .heading = 180},
    {.pos = {-4, 0, 145}, .heading = 170},
    {.pos = {10, 0, 146}, .heading = 190, .patrol = {8, 0, 0}},
    {.pos = {24, 0, 140}, .heading = 200},
    {.pos = {-30, 0, 135}, .heading = 150},
    {.pos = {34, 0, 134}, .heading = 210},
};
// Indexed by mission. Both targets leave spare soldiers: 5 of the 6 in the camp and 14 of the 16
// in the base. The list stops at mission 6, so the vector filled from it has seven elements where
// the other per-mission vectors have ten; check its size before indexing with a later mission.
constexpr int kKillTargets[] = {5, 0, 0, 0, 0, 0, 14};

// Weapons the commando finds: rack index, what it is, where it lies (group by mission).
// clang-format off
const WeaponRow kRack[] = {
    {.name = "Pistol", .owned = true, .damage = 25, .range = 90, .fireRate = 0.25f, .automatic = false,
     .spread = 0.6f, .magazine = 12, .reserve = 120, .size = {0.06f, 0.12f, 0.22f}, .sound = "pistol", .model = "pistol"},
    {.name = "Rifle", .damage = 30, .fireRate = 0.1f, .magazine = 30, .reserve = 240, .sound = "rifle"},
    {.name = "MachineGun", .damage = 28, .fireRate = 0.07f, .spread = 1, .magazine = 100, .reserve = 400,
     .size = {0.12f, 0.16f, 0.75f}, .sound = "machinegun", .model = "machinegun"},
};
// clang-format on
struct WeaponPickupRow {
  int mission;
  // Counts rows of kRack: 0 is the Pistol, 1 the Rifle, 2 the MachineGun. The commando's weapons
  // are added in the same order, so reordering kRack changes what each pickup hands out.
  int weapon;  // rack index
  Vec3 pos;
};
// Rows may come in any order and a mission may have several, as 6 does, or none, as 1, 2, 4, 5 and
// 8. Each row lands in its own mission's group.
const WeaponPickupRow kWeaponPickups[] = {
    {.mission = 0, .weapon = 1, .pos = {6, 0.6f, 6}},  {.mission = 6, .weapon = 2, .pos = {6, 0.6f, 6}},
    {.mission = 6, .weapon = 1, .pos = {-6, 0.6f, 8}}, {.mission = 7, .weapon = 1, .pos = {6, 0.6f, 6}},
    {.mission = 3, .weapon = 1, .pos = {6, 0.6f, 6}},  {.mission = 9, .weapon = 1, .pos = {6, 0.6f, 6}},
};

// Where each mission's things lie.
const Vec3 kWeaponBox{30, 0.5f, -30}, kWeaponBoxDestination{-40, 0, -60};
const Vec3 kLaptop{-30, 0.9f, 50}, kLaptopDestination{70, 0, 70};
const Vec3 kHelicopters[] = {{60, 0, -20}, {90, 0, -20}, {60, 0, 15}, {90, 0, 15}};
const Vec3 kBarrels[] = {{-60, 0, 40}, {-70, 0, 55}, {-50, 0, 62}, {-82, 0, 38}, {-64, 0, 75}};
const Vec3 kCoins[] = {{20, 0.8f, -70}, {40, 0.8f, -85}, {60, 0.8f, -70}, {75, 0.8f, -95}, {30, 0.8f, -110}};
// The dogs roam the south-west, out of sight of every other mission's things and of the ways to them
// (they notice from 60 m all round): they stay out in every mission, and only mission 7 goes to them.
const EnemyRow kDogs[] = {
    {.pos = {-135, 0, -135}, .heading = 45, .patrol = {0, 0, -14}},
    {.pos = {-123, 0, -141}, .heading = 45, .patrol = {10, 0, 10}},
    {.pos = {-143, 0, -149}, .heading = 45, .patrol = {-12, 0, 4}},
};
// The order is kept: entry k becomes the site named "level 9-(k+1)" and element k of
// LandMinesPosition.
const Vec3 kBombSites[] = {{-30, 0, -20}, {35, 0, 25}, {-60, 0, 70}, {80, 0, -50}, {10, 0, 95}};
const Vec3 kCommunication[] = {{100, 0, 40}, {110, 0, 52}, {120, 0, 40}, {106, 0, 28}, {124, 0, 58}};

// What the commando carries to a destination, and what the drop action leaves there (a template
// kept out of sight, copied at the destination).
struct CarryRow {
  Vec3 pos{};
  Vec3 size{};
  Color color{};
  Vec3 destination{};
  const char* left = "";              // the template's name
  std::span<const ShapeRow> looks{};  // its shapes
};
// clang-format off
const ShapeRow kSuppliedBoxes[] = {
    {.primitive = Prim::Box, .size = {1.2f, 0.8f, 0.8f}, .offset = {-0.7f, 0.4f, 0}, .color = kCrate},
    {.primitive = Prim::Box, .size = {1.2f, 0.8f, 0.8f}, .offset = {0.7f, 0.4f, 0}, .color = kCrate},
};
const ShapeRow kJammerLooks[] = {
    {.primitive = Prim::Box, .size = {0.6f, 0.4f, 0.4f}, .offset = {0, 0.2f, 0}, .color = kDark},
    {.primitive = Prim::Cylinder, .size = {0.05f, 1.2f, 0.05f}, .offset = {0, 1, 0}, .color = kSteel},
};
// clang-format on
const CarryRow kWeaponBoxCarry{.pos = kWeaponBox,
                               .size = {1.2f, 0.8f, 0.8f},
                               .color = kCrate,
                               .destination = kWeaponBoxDestination,
                               .left = "WeaponBoxes",
                               .looks = kSuppliedBoxes};
const CarryRow kLaptopCarry{.pos = kLaptop,
                            .size = {0.5f, 0.06f, 0.35f},
                            .color = kDark,
                            .destination = kLaptopDestination,
                            .left = "Jammer",
                            .looks = kJammerLooks};

// One campaign mission: what its group holds. Its objective line and rule are the mission
// controller's; the kill targets are listed below the table.
struct CampaignMissionRow {
  std::span<const EnemyRow> enemies{};  // soldiers to fight
  const CarryRow* carry = nullptr;      // an item to take somewhere
  std::span<const Vec3> helicopters{};  // to fly and land
  std::span<const Vec3> barrels{};      // fuel that blows up when shot
  std::span<const Vec3> coins{};        // taken by walking into them
  std::span<const EnemyRow> dogs{};     // the zombie dogs (out in every mission from 3 on)
  std::span<const Vec3> bombSites{};    // drop zones for the time bombs
  std::span<const Vec3> masts{};        // the communication system, mission explosives
};
const CampaignMissionRow kMissionRows[kMissions] = {
    {.enemies = kCampEnemies}, {.carry = &kWeaponBoxCarry}, {.helicopters = kHelicopters}, {.barrels = kBarrels},
    {.coins = kCoins},         {.carry = &kLaptopCarry},    {.enemies = kBaseEnemies},     {.dogs = kDogs},
    {.bombSites = kBombSites}, {.masts = kCommunication},
};

// ---- builders ------------------------------------------------------------------------------------

// Red blips for what is to be fought or destroyed, green ones for what is to be taken or reached.
// The mission's things stay on the map's rim when far, so a destination 100 m off is on the map.
hx::kits::MinimapMarker* Marker(GameObject* o, const char* icon, bool objective = true) {
  auto* m = o->AddComponent<hx::kits::MinimapMarker>();
  m->Icon = hx::MakeTexture(icon);
  m->PinToRim = objective;
  return m;
}

// A light pole over one of the mission's things, seen from afar: only the current mission's group
// is out, so it marks what this mission is about.
void Beacon(hx::Engine& e, GameObject* o) {
  AddMeshObject(
      e, o,
      {.name = "Beacon", .primitive = Prim::Cylinder, .size = {0.25f, 6, 0.25f}, .pos = {0, 6, 0}, .color = kYellow})
      ->GetComponent<hx::MeshRenderer>()
      ->emissive = true;
}

// A trigger volume the commando walks into, marked on the minimap.
hx::kits::MinimapMarker* DropZone(hx::Engine& e, GameObject* parent, const std::string& name, Vec3 pos) {
  GameObject* o = Place(e, name, parent, pos);
  AddShape(o, {.primitive = Prim::Cylinder, .size = {6, 0.1f, 6}, .offset = {0, 0.05f, 0}, .color = kZone});
  auto* c = o->AddComponent<hx::Collider>();
  c->shapes = {hx::Collider::Box({6, 4, 6}, {0, 2, 0})};
  c->isTrigger = true;
  auto* m = Marker(o, "friendblip");
  levelhooks::DropZone(*m);
  Beacon(e, o);
  return m;
}

GameObject* Commando(hx::Engine& e, std::vector<hx::Ref<hx::kits::FPSWeapon>>& rack, hx::Camera*& camera) {
  commandoparts::CommandoRig rig = commandoparts::AddCommando(e, {.hitPoints = 150,
                                                                  .view = "FPSCamera",
                                                                  .farClip = kViewOnFoot,
                                                                  .holder = {0.22f, -0.22f, 0.35f},
                                                                  .weapons = kRack,
                                                                  .firstWeapon = 0});
  vehiclehooks::GetInPrompt(*rig.player);
  for (hx::kits::FPSWeapon* w : rig.weapons) rack.push_back(w);
  camera = rig.camera;
  return rig.commando;
}

void Enemy(hx::Engine& e, GameObject* group, GameObject* routes, const EnemyRow& r) {
  GameObject* o = Place(e, "Enemy", group, r.pos, r.heading);
  o->tag = "Enemy";
  auto* ai = o->AddComponent<hx::kits::EnemyAI>();
  SoldierBody(e, o, kEnemyUniform, "soldier_enemy", *ai);
  ai->Damage = 5;
  auto* hp = o->AddComponent<hx::kits::CharacterDamage>();
  hp->HitPoints = 60;
  hp->HideBodyAfter = 3;
  hp->DieSound = hx::MakeClip("die", 0.8f);
  hp->HurtSound = hx::MakeClip("hurt", 0.3f);
  levelhooks::KillHook(*Marker(o, "blip", false));
  Place(e, "AimPoint", o, {0, 1.2f, 0});  // where a shot at him goes
  if (r.patrol.x != 0 || r.patrol.z != 0)
    ai->Waypoints = {Place(e, "Waypoint", routes, r.pos), Place(e, "Waypoint", routes, r.pos + r.patrol)};
}

// The trigger flag picks between two kinds of pickup. With true the thing can be walked through
// and is taken on touch; with false it is a solid body of its visible size that touching alone
// doesn't take. The caller sets what it is worth afterwards.
hx::kits::FPSPickup* Pickup(hx::Engine& e, GameObject* parent, const std::string& name, Vec3 pos, Vec3 size,
                            Color color, bool trigger) {
  GameObject* o = Place(e, name, parent, pos);
  AddShape(o, {.primitive = Prim::Box, .size = size, .color = color});
  auto* c = o->AddComponent<hx::Collider>();
  // Doubling makes thin things easy to walk into: a coin of 0.6 x 0.6 x 0.12 gets a trigger of 1.2
  // x 1.2 x 0.24. A solid one keeps its exact size, so nothing is blocked by empty air.
  c->shapes = {hx::Collider::Box(trigger ? size * 2.0f : size)};
  c->isTrigger = trigger;
  auto* p = o->AddComponent<hx::kits::FPSPickup>();
  p->TakeOnTouch = trigger;
  p->PickupSound = hx::MakeClip("pickup", 0.4f);
  return p;
}

// A transport helicopter parked on its skids (the pivot), nose along +z: its land point on the left,
// the chase camera's mount behind and above.
GameObject* Helicopter(hx::Engine& e, GameObject* group, const std::string& name, Vec3 pos, hx::Ref<GameObject>& land,
                       hx::Ref<GameObject>& mount) {
  GameObject* h = Place(e, name, group, pos);
  AddShape(h, {.primitive = Prim::Capsule,
               .size = {2.6f, 8, 2.6f},
               .offset = {0, 1.8f, 0},
               .color = kHeli,
               .euler = {90, 0, 0}});
  AddShape(h, {.primitive = Prim::Sphere, .size = {2, 1.6f, 2}, .offset = {0, 2, 3.4f}, .color = kGlass});
  AddShape(h, {.primitive = Prim::Box, .size = {0.5f, 0.6f, 6}, .offset = {0, 2.4f, -6}, .color = kHeli});
  AddShape(h, {.primitive = Prim::Box, .size = {14, 0.08f, 0.5f}, .offset = {0, 3.4f, 0}, .color = kDark});
  AddShape(h, {.primitive = Prim::Box, .size = {0.5f, 0.08f, 14}, .offset = {0, 3.4f, 0}, .color = kDark});
  AddShape(h, {.primitive = Prim::Box, .size = {0.15f, 0.15f, 5}, .offset = {-1.2f, 0.1f, 0}, .color = kDark});
  AddShape(h, {.primitive = Prim::Box, .size = {0.15f, 0.15f, 5}, .offset = {1.2f, 0.1f, 0}, .color = kDark});
  StandIn(h, "mi24_campaign");
  auto* c = h->AddComponent<hx::Collider>();
  c->shapes = {hx::Collider::Box({2.8f, 3, 9}, {0, 1.5f, 0})};
  h->AddComponent<hx::FootstepSurface>()->step = hx::MakeClip("stepmetal", 0.18f);
  auto* body = h->AddComponent<hx::Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  body->blockedByStatic = true;
  // Parked or flying, nobody walks into it.
  auto* block = h->AddComponent<hx::kits::BodyBlocker>();
  block->Center = {0, 1.5f, 0};
  block->Size = {2.8f, 3, 9};
  auto* flight = h->AddComponent<hx::kits::HeliFlight>();
  flight->IgnoreContactTag = "Player";
  vehiclehooks::HelicopterPickup(*h->AddComponent<hx::kits::FPSPickup>());
  Marker(h, "friendblip");
  land = Place(e, "PlayerLandPosition", h, {-3, 0.1f, 0})->ref();
  mount = Place(e, "CameraMount", h, {0, 6, -18})->ref();
  return h;
}

// Creates the root object for one mission and files it under the mission's number. MissionsObjects
// must already be long enough, since the index isn't checked.
GameObject* Group(hx::Engine& e, MissionController& mc, int mission) {
  GameObject* g = Place(e, "MissionsObjects " + std::to_string(mission), nullptr, {});
  mc.MissionsObjects[static_cast<std::size_t>(mission)] = g->ref();
  return g;
}

void WeaponPickups(hx::Engine& e, MissionController& mc) {
  for (const WeaponPickupRow& r : kWeaponPickups) {
    GameObject* group = mc.MissionsObjects[static_cast<std::size_t>(r.mission)].get();
    const Vec3 size{0.3f, 0.3f, 1.1f};
    auto* p = Pickup(e, group, "Weapon " + kRack[r.weapon].name, r.pos, size, kGunMetal, true);
    // The gun lies on the ground: its trigger stays at waist height, where the commando walks in.
    if (auto* gun = p->gameObject().GetComponent<hx::MeshRenderer>()) gun->offset = {0, size.y / 2 - r.pos.y, 0};
    p->Kind = hx::kits::PickupKind::Weapon;
    p->WeaponIndex = r.weapon;
    p->Amount = kRack[r.weapon].magazine * 2;
    campaignhooks::WeaponPickup(*p);
    Marker(&p->gameObject(), "friendblip");
  }
}

// The carried item in the mission's group, its destination, and what is left there.
void Carry(hx::Engine& e, MissionController& mc, int m, const CarryRow& r, GameObject* templates) {
  GameObject* group = mc.MissionsObjects[static_cast<std::size_t>(m)].get();
  auto* item = Pickup(e, group, "MissionItem", r.pos, r.size, r.color, false);
  item->IsMission = true;
  campaignhooks::MissionPickup(*item);
  Marker(&item->gameObject(), "friendblip");
  Beacon(e, &item->gameObject());
  mc.LevelDestinationPlace[static_cast<std::size_t>(m)] =
      DropZone(e, group, "Destination", r.destination)->gameObject().ref();
  GameObject* left = Place(e, r.left, templates, {});
  for (const ShapeRow& look : r.looks) AddShape(left, look);
  mc.LevelMissionDropItem[static_cast<std::size_t>(m)] = left->ref();
}

// The vehicle switcher and the helicopters it boards, "Mi24", "Mi24 1" ...
TwoPlayerContrlleer* Helicopters(hx::Engine& e, GameObject* group, std::span<const Vec3> at,
                                 FollowTargetCamera& chase) {
  GameObject* vehicles = e.CreateObject("TwoPlayerContrlleer");
  auto* sw = vehicles->AddComponent<TwoPlayerContrlleer>();
  vehicles->AddComponent<hx::kits::HeliControlPanel>();
  sw->PlayerLandPosition.resize(at.size());
  chase.Target.resize(at.size());
  for (std::size_t i = 0; i < at.size(); ++i)
    Helicopter(e, group, i == 0 ? std::string("Mi24") : "Mi24 " + std::to_string(i), at[i], sw->PlayerLandPosition[i],
               chase.Target[i]);
  return sw;
}

void Barrel(hx::Engine& e, GameObject* group, Vec3 p) {
  GameObject* o = Place(e, "BarrelGameObject", group, p);
  AddShape(
      o,
      {.primitive = Prim::Cylinder, .size = {1, 1.4f, 1}, .offset = {0, 0.7f, 0}, .color = kBarrel, .model = "barrel"});
  auto* c = o->AddComponent<hx::Collider>();
  c->shapes = {hx::Collider::Box({1, 1.4f, 1}, {0, 0.7f, 0})};
  Place(e, "AimPoint", o, {0, 0.8f, 0});
  auto* x = o->AddComponent<hx::kits::Explosive>();
  x->HitPoints = 30;
  x->Radius = 4;
  x->Sound = hx::MakeClip("explosion", 1.5f);
  campaignhooks::Barrel(*Marker(o, "blip"));
  Beacon(e, o);
}

void Coin(hx::Engine& e, GameObject* group, Vec3 p) {
  auto* coin = Pickup(e, group, "Coin", p, {0.6f, 0.6f, 0.12f}, kGold, true);
  coin->IsKeyCollect = true;
  campaignhooks::MissionPickup(*coin);
  Marker(&coin->gameObject(), "friendblip");
  Beacon(e, &coin->gameObject());
}

// The zombie dogs run at the commando and bite.
GameObject* Dogs(hx::Engine& e, GameObject* routes, std::span<const EnemyRow> rows) {
  GameObject* dogs = Place(e, "ZombieDog", nullptr, {});
  for (const EnemyRow& r : rows) {
    GameObject* o = Place(e, "Dog", dogs, r.pos, r.heading);
    o->tag = "Enemy";
    AddShape(o, {.primitive = Prim::Capsule,
                 .size = {0.5f, 1.2f, 0.5f},
                 .offset = {0, 0.55f, 0},
                 .color = kDog,
                 .euler = {90, 0, 0}});
    AddShape(o, {.primitive = Prim::Sphere, .size = {0.4f, 0.4f, 0.5f}, .offset = {0, 0.8f, 0.65f}, .color = kDog});
    auto* motor = o->AddComponent<hx::kits::CharacterMotor>();
    motor->Height = 0.9f;
    motor->Radius = 0.35f;
    motor->WalkSpeed = 5;
    motor->RunSpeed = 6.5f;
    auto* ai = o->AddComponent<hx::kits::EnemyAI>();
    ai->SightRange = 60;
    ai->FieldOfView = 360;
    ai->EyeHeight = 0.8f;
    ai->AttackRange = 1.8f;  // a bite
    ai->Damage = 12;
    ai->FireRate = 0.8f;
    ai->SpreadBase = 0;
    ai->SpreadPerUnit = 0;
    ai->LoseTime = 30;
    ai->FireSound = hx::MakeClip("bite", 0.3f);
    ai->Waypoints = {Place(e, "Waypoint", routes, r.pos), Place(e, "Waypoint", routes, r.pos + r.patrol)};
    auto* hp = o->AddComponent<hx::kits::CharacterDamage>();
    hp->HitPoints = 70;
    hp->HideBodyAfter = 3;
    hp->DieSound = hx::MakeClip("dogdie", 0.8f);
    Place(e, "AimPoint", o, {0, 0.6f, 0});
    auto* m = Marker(o, "blip");
    levelhooks::KillHook(*m);
    campaignhooks::ZombieDog(*m);
  }
  return dogs;
}

// Bomb sites, each a drop zone named for its site, and the bomb the drop action leaves.
void BombSites(hx::Engine& e, MissionController& mc, int m, std::span<const Vec3> sites, GameObject* templates) {
  GameObject* group = mc.MissionsObjects[static_cast<std::size_t>(m)].get();
  GameObject* bomb = Place(e, "TimeBomb", templates, {});
  AddShape(bomb, {.primitive = Prim::Box, .size = {0.5f, 0.3f, 0.3f}, .offset = {0, 0.15f, 0}, .color = kDark});
  AddShape(bomb, {.primitive = Prim::Sphere, .size = {0.12f, 0.12f, 0.12f}, .offset = {0, 0.36f, 0}, .color = kRed})
      ->emissive = true;
  mc.LevelMissionDropItem[static_cast<std::size_t>(m)] = bomb->ref();
  for (std::size_t k = 0; k < sites.size(); ++k) {
    auto* site = DropZone(e, group, "level 9-" + std::to_string(k + 1), sites[k]);
    mc.LandMinesPosition.push_back(site->gameObject().ref());
  }
}

// A mast of the communication system, a mission explosive.
void Mast(hx::Engine& e, GameObject* group, Vec3 p) {
  GameObject* o = Place(e, "CommunicationSystem", group, p);
  AddShape(o, {.primitive = Prim::Box, .size = {1.6f, 1.2f, 1.6f}, .offset = {0, 0.6f, 0}, .color = kSteel});
  AddShape(o, {.primitive = Prim::Cylinder, .size = {0.2f, 8, 0.2f}, .offset = {0, 5, 0}, .color = kSteel});
  AddShape(o, {.primitive = Prim::Sphere, .size = {1.2f, 0.3f, 1.2f}, .offset = {0, 8.5f, 0}, .color = kDark});
  auto* c = o->AddComponent<hx::Collider>();
  c->shapes = {hx::Collider::Box({1.6f, 1.2f, 1.6f}, {0, 0.6f, 0}), hx::Collider::Box({0.4f, 8, 0.4f}, {0, 5, 0})};
  Place(e, "AimPoint", o, {0, 0.8f, 0});
  auto* x = o->AddComponent<hx::kits::Explosive>();
  x->HitPoints = 80;
  x->Radius = 3;
  x->Sound = hx::MakeClip("explosion", 1.5f);
  campaignhooks::MissionExplosive(*x);
  Marker(o, "blip");
  Beacon(e, o);
}

}  // namespace

void BuildCampaignMissions(hx::SceneBuild& b) {
  hx::Engine& e = b.engine;
  // The fog closes before the commando's view ends, so its far edge never shows.
  AddAir(e, AddSun(e), {.fogStart = 80, .fogEnd = 280});
  campaignworld::BuildGround(e);
  AddAdsFather(e);

  // The chase camera comes first in the scene, so while it is up it is the main camera.
  GameObject* chaseObj = Place(e, "HeliCopterCamera", nullptr, {0, 10, -20});
  chaseObj->tag = "MainCamera";
  auto* chaseCam = chaseObj->AddComponent<hx::Camera>();
  chaseCam->farClipPlane = 900;
  auto* chase = chaseObj->AddComponent<FollowTargetCamera>();
  chase->PositionFolowForce = 4;
  chase->RotationFolowForce = 4;
  chaseObj->SetActive(false);

  std::vector<hx::Ref<hx::kits::FPSWeapon>> rack;
  hx::Camera* fpsCamera = nullptr;
  GameObject* commando = Commando(e, rack, fpsCamera);
  e.CreateObject("PlayerPositionController")->AddComponent<PlayerPositionController>()->RFPSPlayer = commando;

  auto* mc = e.CreateObject("MissionController")->AddComponent<MissionController>();
  mc->EnemyToKillInMission.assign(std::begin(kKillTargets), std::end(kKillTargets));
  mc->MissionsObjects.resize(kMissions);
  mc->LevelDestinationPlace.resize(kMissions);
  mc->LevelMissionDropItem.resize(kMissions);
  for (int i = 0; i < kMissions; ++i) Group(e, *mc, i);
  GameObject* routes = Place(e, "Waypoints", nullptr, {});
  // What the drop action copies, kept out of sight under the ground.
  GameObject* templates = Place(e, "DropItems", nullptr, {0, -50, 0});

  TwoPlayerContrlleer* sw = nullptr;
  for (int m = 0; m < kMissions; ++m) {
    const CampaignMissionRow& row = kMissionRows[m];
    GameObject* group = mc->MissionsObjects[static_cast<std::size_t>(m)].get();
    for (const EnemyRow& r : row.enemies) Enemy(e, group, routes, r);
    if (row.carry) Carry(e, *mc, m, *row.carry, templates);
    if (!row.helicopters.empty()) sw = Helicopters(e, group, row.helicopters, *chase);
    for (const Vec3& p : row.barrels) Barrel(e, group, p);
    for (const Vec3& p : row.coins) Coin(e, group, p);
    if (!row.dogs.empty()) mc->ZombieDog = Dogs(e, routes, row.dogs)->ref();
    if (!row.bombSites.empty()) BombSites(e, *mc, m, row.bombSites, templates);
    for (const Vec3& p : row.masts) Mast(e, group, p);
  }
  if (!sw) sw = Helicopters(e, nullptr, {}, *chase);  // the switcher stands even with no helicopter to board
  WeaponPickups(e, *mc);

  // The referee's screens, the objective line, and the vehicle buttons.
  CommandoLevelUi ui = AddCommandoLevelUi(e, {.commando = commando});
  gamecontroler* g = ui.level;
  if (auto* minimap = g->Minimap->GetComponent<hx::kits::Minimap>()) minimap->Player = commando;
  mc->MissionDescription = AddLabel(e, ui.canvas,
                                    {.name = "MissionDescription",
                                     .anchor = kTop,
                                     .offset = {0, -96},
                                     .size = {760, 44},
                                     .text = "",
                                     .fontSize = 28})
                               ->ref<hx::Text>();
  sw->RfpsCamera = fpsCamera->ref<hx::Camera>();
  sw->cameraDistance = kViewOnFoot;
  sw->HeliCopterCamera = chaseObj;
  sw->RfpsPlayer = commando;
  sw->RfpsContrller = g->ui2freak;
  sw->HeliControler = AddLabel(e, ui.canvas,
                               {.name = "HeliControler",
                                .anchor = kTop,
                                .offset = {-40, -140},
                                .size = {520, 32},
                                .text = "Space / Shift: up, down   Q / E: turn   WASD: fly",
                                .fontSize = 20})
                          ->gameObject()
                          .ref();
  GameObject* weapons = commando->transform().Find("FPSCamera/FPSWeapons")
                            ? &commando->transform().Find("FPSCamera/FPSWeapons")->gameObject()
                            : nullptr;
  if (weapons)
    AddButton(e, g->ui2freak.get(), weapons->GetComponent<hx::kits::PlayerWeapons>(),
              {.name = "NextWeapon",
               .anchor = kBottomRight,
               .offset = {-110, 150},
               .size = {170, 60},
               .caption = "WEAPON",
               .action = "NextWeapon",
               .color = kUndyed,
               .fontSize = 26,
               .skin = kSkinButton});
  auto* getIn = AddButton(e, ui.canvas, commando->GetComponent<hx::kits::FPSPlayer>(),
                          {.name = "GetInBtn",
                           .anchor = kRight,
                           .offset = {-110, 50},
                           .size = {170, 70},
                           .caption = "USE",
                           .action = "Use",
                           .color = kUndyed,
                           .fontSize = 28,
                           .skin = kSkinButton});
  getIn->gameObject().SetActive(false);
  sw->GetInBtn = getIn->gameObject().ref();
  auto* getOut = AddButton(e, ui.canvas, sw,
                           {.name = "GetOutBtn",
                            .anchor = kRight,
                            .offset = {-110, 50},
                            .size = {170, 70},
                            .caption = "GET OUT",
                            .action = "GetOutFromHelicopter",
                            .color = kUndyed,
                            .fontSize = 28,
                            .skin = kSkinButton});
  getOut->gameObject().SetActive(false);
  sw->GetOutBtn = getOut->gameObject().ref();
  campaignworld::AddNavigation(e);
}

}  // namespace heliops
