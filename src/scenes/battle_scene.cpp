// The timed battle (build index 1): a walled base with the armory, a gate that is the weapons
// area, and the field beyond it where thirty enemy soldiers wait. The commando and his squad of
// four leave the base through the gate; twelve kills before the clock runs out win.
#include "scenes/battle_scene.hpp"

#include <string>
#include <vector>

#include "commando/battle_controler.hpp"
#include "commando/commando_hud.hpp"
#include "commando/gamecontroler.hpp"
#include "commando/level_hooks.hpp"
#include "commando/player_weapons_controller.hpp"
#include "platform/engine/physics_bridge.hpp"
#include "platform/kits/map/minimap.hpp"
#include "platform/kits/shooter/shooter.hpp"
#include "platform/kits/touch_overlay/touch_overlay.hpp"
#include "platform/services/services.hpp"
#include "scenes/commando_level.hpp"
#include "scenes/commando_parts.hpp"
#include "scenes/content.hpp"

namespace heliops {

using namespace content;
using commandoparts::SoldierBody;
using commandoparts::WeaponRow;

namespace {

constexpr float kBattleSeconds = 180;
constexpr int kKillTarget = 12;  // 30 enemies: the draw hides 18 of enemies 1-28

const Color kSand{0.66f, 0.6f, 0.44f, 1};
const Color kWall{0.5f, 0.46f, 0.38f, 1};
const Color kCrate{0.45f, 0.36f, 0.2f, 1};
const Color kSandbag{0.56f, 0.5f, 0.34f, 1};
const Color kEnemyUniform{0.42f, 0.2f, 0.16f, 1};
const Color kSquadUniform{0.24f, 0.36f, 0.2f, 1};
const Color kGunMetal{0.16f, 0.16f, 0.17f, 1};
const Color kBeacon{0.95f, 0.8f, 0.2f, 1};

// ---- the ground and what stands on it ----------------------------------------------------------

// Solid scenery: the outer walls, the base with its gate, and cover on the field.
// clang-format off
const MeshRow kWalls[] = {
    {.name = "Wall", .size = {300, 4, 1}, .pos = {0, 2, 150}, .color = kWall},
    {.name = "Wall", .size = {300, 4, 1}, .pos = {0, 2, -150}, .color = kWall},
    {.name = "Wall", .size = {1, 4, 300}, .pos = {150, 2, 0}, .color = kWall},
    {.name = "Wall", .size = {1, 4, 300}, .pos = {-150, 2, 0}, .color = kWall},
    // The base: a yard whose only way out is the gate at its north side.
    {.name = "BaseWall", .size = {1, 3, 40}, .pos = {-20, 1.5f, -130}, .color = kWall},
    {.name = "BaseWall", .size = {1, 3, 40}, .pos = {20, 1.5f, -130}, .color = kWall},
    {.name = "BaseWall", .size = {40, 3, 1}, .pos = {0, 1.5f, -149}, .color = kWall},
    {.name = "BaseWall", .size = {17, 3, 1}, .pos = {-11.5f, 1.5f, -110}, .color = kWall},
    {.name = "BaseWall", .size = {17, 3, 1}, .pos = {11.5f, 1.5f, -110}, .color = kWall},
    // The armory's table along the west wall, clear of the way from the spawn slots to the gate.
    {.name = "Armory", .size = {1.6f, 0.9f, 24}, .pos = {-17, 0.45f, -128}, .color = kCrate},
};

const MeshRow kCover[] = {
    {.name = "Crate", .size = {2, 2, 2}, .pos = {-6, 1, -86}, .euler = {0, 15, 0}, .color = kCrate},
    {.name = "Crate", .size = {2, 2, 2}, .pos = {7, 1, -80}, .euler = {0, -20, 0}, .color = kCrate},
    {.name = "Sandbags", .size = {8, 1.2f, 1.2f}, .pos = {0, 0.6f, -50}, .color = kSandbag},
    {.name = "Sandbags", .size = {8, 1.2f, 1.2f}, .pos = {30, 0.6f, -40}, .euler = {0, 30, 0}, .color = kSandbag},
    {.name = "Sandbags", .size = {8, 1.2f, 1.2f}, .pos = {-40, 0.6f, -40}, .euler = {0, -25, 0},
     .color = kSandbag},
    {.name = "Crate", .size = {3, 3, 3}, .pos = {-20, 1.5f, -20}, .euler = {0, 10, 0}, .color = kCrate},
    {.name = "Crate", .size = {2, 2, 2}, .pos = {14, 1, 12}, .euler = {0, 40, 0}, .color = kCrate},
    {.name = "Ruin", .size = {12, 4, 1}, .pos = {-10, 2, 20}, .color = kWall},
    {.name = "Ruin", .size = {1, 4, 10}, .pos = {40, 2, 40}, .color = kWall},
    {.name = "Ruin", .size = {14, 3, 1}, .pos = {70, 1.5f, 10}, .euler = {0, 20, 0}, .color = kWall},
    {.name = "Ruin", .size = {10, 3, 1}, .pos = {-70, 1.5f, 10}, .euler = {0, -15, 0}, .color = kWall},
    {.name = "Crate", .size = {3, 3, 3}, .pos = {-80, 1.5f, -45}, .color = kCrate},
    {.name = "Crate", .size = {3, 3, 3}, .pos = {85, 1.5f, -45}, .euler = {0, 30, 0}, .color = kCrate},
    {.name = "Sandbags", .size = {8, 1.2f, 1.2f}, .pos = {0, 0.6f, 60}, .color = kSandbag},
    {.name = "Ruin", .size = {16, 5, 1}, .pos = {20, 2.5f, 90}, .euler = {0, -10, 0}, .color = kWall},
    {.name = "Ruin", .size = {1, 5, 16}, .pos = {-60, 2.5f, 90}, .color = kWall},
    {.name = "Crate", .size = {2, 2, 2}, .pos = {60, 1, 110}, .color = kCrate},
    {.name = "Crate", .size = {2, 2, 2}, .pos = {-90, 1, 110}, .euler = {0, 25, 0}, .color = kCrate},
    {.name = "Sandbags", .size = {8, 1.2f, 1.2f}, .pos = {100, 0.6f, 70}, .euler = {0, 80, 0}, .color = kSandbag},
    {.name = "Sandbags", .size = {8, 1.2f, 1.2f}, .pos = {-100, 0.6f, 40}, .euler = {0, 70, 0},
     .color = kSandbag},
};
// clang-format on

// ---- people ---------------------------------------------------------------------------------------

// An enemy soldier at its post, or patrolling from there to `patrol` further on and back.
struct EnemyRow {
  Vec3 pos{};
  float heading = 180;
  Vec3 patrol{};  // zero: stands at its post
};

// Enemy 0 stands in front of the gate: the draw never hides it.
const EnemyRow kEnemies[] = {
    {.pos = {0, 0, -62}, .heading = 225},
    {.pos = {5, 0, 68}, .heading = 165, .patrol = {12, 0, 0}},
    {.pos = {109, 0, 124}, .heading = 225},
    {.pos = {9, 0, 40}, .heading = 165},
    {.pos = {-62, 0, -28}, .heading = 180, .patrol = {-9, 0, 9}},
    {.pos = {95, 0, 56}, .heading = 180},
    {.pos = {11, 0, 86}, .heading = 150},
    {.pos = {47, 0, 128}, .heading = 165, .patrol = {0, 0, -12}},
    {.pos = {-63, 0, -51}, .heading = 135},
    {.pos = {4, 0, 2}, .heading = 165},
    {.pos = {27, 0, 102}, .heading = 195, .patrol = {-9, 0, 9}},
    {.pos = {52, 0, -65}, .heading = 150},
    {.pos = {42, 0, 26}, .heading = 210},
    {.pos = {79, 0, 82}, .heading = 180, .patrol = {0, 0, 12}},
    {.pos = {56, 0, -35}, .heading = 210},
    {.pos = {-94, 0, -60}, .heading = 165},
    {.pos = {-101, 0, -27}, .heading = 150, .patrol = {-12, 0, 0}},
    {.pos = {-49, 0, 78}, .heading = 135},
    {.pos = {-103, 0, 124}, .heading = 180},
    {.pos = {105, 0, -25}, .heading = 165, .patrol = {0, 0, -12}},
    {.pos = {22, 0, -16}, .heading = 150},
    {.pos = {53, 0, 0}, .heading = 195},
    {.pos = {17, 0, -74}, .heading = 165, .patrol = {9, 0, 9}},
    {.pos = {-39, 0, 29}, .heading = 150},
    {.pos = {31, 0, -54}, .heading = 225},
    {.pos = {71, 0, -10}, .heading = 165, .patrol = {-9, 0, 9}},
    {.pos = {-30, 0, 119}, .heading = 165},
    {.pos = {-52, 0, 56}, .heading = 165},
    {.pos = {-37, 0, -68}, .heading = 150, .patrol = {12, 0, 0}},
    {.pos = {-93, 0, 69}, .heading = 210},
};

// The spawn slots in the yard; slot i is also squad member i+1's home.
const Vec3 kSpawnSlots[] = {{-8, 0, -130}, {8, 0, -130}, {-8, 0, -123}, {8, 0, -123}};
const Vec3 kCommandoStart{0, 0, -136};
// Where the squad keeps around the commando (x to his right, z ahead): spread beside and behind
// him, so each has a line of fire past him.
const Vec3 kFormation[] = {{-3, 0, -2.5f}, {3, 0, -2.5f}, {-5, 0, -6}, {5, 0, -6}};

// ---- weapons ------------------------------------------------------------------------------------------

// The commando's rack. The first three come with him; the battle's four lie in the armory and are
// rack indices 3-6, so the battle's weapon i is first weapon 3 + i.
// clang-format off
const WeaponRow kRack[] = {
    {.name = "Knife", .owned = true, .damage = 50, .range = 2.2f, .fireRate = 0.5f, .automatic = false,
     .melee = true, .spread = 0, .magazine = 1, .reserve = 0, .size = {0.04f, 0.04f, 0.3f}, .sound = "knife", .model = "knife"},
    {.name = "Pistol", .owned = true, .damage = 18, .range = 80, .fireRate = 0.25f, .automatic = false,
     .spread = 0.8f, .magazine = 12, .reserve = 96, .size = {0.06f, 0.12f, 0.22f}, .sound = "pistol", .model = "pistol"},
    {.name = "Shotgun", .owned = true, .damage = 45, .range = 25, .fireRate = 0.8f, .automatic = false,
     .spread = 3, .magazine = 6, .reserve = 36, .size = {0.08f, 0.1f, 0.7f}, .sound = "shotgun", .model = "shotgun"},
};

const WeaponRow kBattleWeapons[] = {
    {.name = "Weapons 0", .damage = 22, .fireRate = 0.1f, .magazine = 30, .reserve = 150, .sound = "rifle"},
    {.name = "Weapons 1", .damage = 25, .fireRate = 0.09f, .spread = 0.4f, .magazine = 30, .reserve = 150,
     .size = {0.07f, 0.11f, 0.55f}, .sound = "rifle"},
    {.name = "Weapons 2", .damage = 90, .range = 300, .fireRate = 1.2f, .automatic = false, .spread = 0,
     .magazine = 5, .reserve = 30, .size = {0.07f, 0.1f, 0.9f}, .sound = "sniper", .model = "sniper"},
    {.name = "Weapons 3", .damage = 20, .fireRate = 0.07f, .spread = 1.2f, .magazine = 100, .reserve = 300,
     .size = {0.12f, 0.16f, 0.75f}, .sound = "machinegun", .model = "machinegun"},
};
// clang-format on

// What the armory's tables hold: battle weapon i, with its caption for the player.
struct PickupRow {
  int weapon = 0;
  const char* label = "";
  Vec3 pos{};
};
const PickupRow kArmory[] = {
    {.weapon = 0, .label = "Assault rifle", .pos = {-17, 1.1f, -137}},
    {.weapon = 1, .label = "Carbine", .pos = {-17, 1.1f, -131}},
    {.weapon = 2, .label = "Sniper rifle", .pos = {-17, 1.1f, -125}},
    {.weapon = 3, .label = "Machine gun", .pos = {-17, 1.1f, -119}},
};

// ---- builders ------------------------------------------------------------------------------------------

// The minimap shows enemies red ("blip") and the squad green ("friendblip").
hx::kits::MinimapMarker* Marker(GameObject* o, const char* icon) {
  auto* m = o->AddComponent<hx::kits::MinimapMarker>();
  m->Icon = hx::MakeTexture(icon);
  levelhooks::KillHook(*m);
  return m;
}

void Enemies(hx::Engine& e, BattleControler& battle) {
  GameObject* container = Place(e, "GameObjectContainAllEnemy", nullptr, {});
  GameObject* routes = Place(e, "Waypoints", nullptr, {});
  for (const EnemyRow& r : kEnemies) {
    GameObject* o = Place(e, "Enemy", container, r.pos, r.heading);
    o->tag = "Enemy";
    auto* ai = o->AddComponent<hx::kits::EnemyAI>();
    SoldierBody(e, o, kEnemyUniform, "soldier_enemy", *ai);
    auto* hp = o->AddComponent<hx::kits::CharacterDamage>();
    hp->HitPoints = 60;
    hp->HideBodyAfter = 3;
    hp->DieSound = hx::MakeClip("die", 0.8f);
    hp->HurtSound = hx::MakeClip("hurt", 0.3f);
    Marker(o, "blip");
    if (r.patrol.x != 0 || r.patrol.z != 0) {
      ai->Waypoints = {Place(e, "Waypoint", routes, r.pos), Place(e, "Waypoint", routes, r.pos + r.patrol)};
    }
  }
  battle.GameObjectContainAllEnemy = container;
}

void Squad(hx::Engine& e, BattleControler& battle, GameObject* commando) {
  hx::Ref<GameObject>* members[] = {&battle.Soilder1, &battle.Soilder2, &battle.Soilder3, &battle.Soilder4};
  for (int n = 1; n <= 4; ++n) {
    const Vec3 home = kSpawnSlots[n - 1];
    GameObject* o = Place(e, "Soilder" + std::to_string(n), nullptr, home);
    auto* s = o->AddComponent<hx::kits::SquadMember>();
    SoldierBody(e, o, kSquadUniform, "soldier_squad", *s);
    s->Leader = commando;
    s->FollowDistance = 3.0f + static_cast<float>(n);
    s->FormationOffset = kFormation[n - 1];
    // They cover the commando: they see and shoot further than the enemies do.
    s->SightRange = 60;
    s->AttackRange = 45;
    auto* hp = o->AddComponent<hx::kits::CharacterDamage>();
    hp->HitPoints = 150;
    hp->HideBodyAfter = 3;
    hp->DieSound = hx::MakeClip("die", 0.8f);
    levelhooks::SquadDeath(*hp, n);
    Marker(o, "friendblip")->isGoodSoilder = true;
    *members[n - 1] = o;
  }
}

GameObject* Commando(hx::Engine& e, BattleControler& battle) {
  std::vector<WeaponRow> weapons(std::begin(kRack), std::end(kRack));
  weapons.insert(weapons.end(), std::begin(kBattleWeapons), std::end(kBattleWeapons));
  battle.FirstWeapon = 1;  // the pistol
  // The weapon in the hand sits low and right of the view.
  commandoparts::CommandoRig rig = commandoparts::AddCommando(
      e, {.start = kCommandoStart, .holderScale = 0.6f, .weapons = weapons, .firstWeapon = battle.FirstWeapon});
  rig.camera->background = {0.62f, 0.72f, 0.85f, 1};
  AddAir(e, &rig.camera->gameObject(), {.fogColor = Color{0.7f, 0.72f, 0.7f, 1}, .fogStart = 60, .fogEnd = 260});
  for (std::size_t i = std::size(kRack); i < rig.weapons.size(); ++i)
    battle.Weapons.push_back(rig.weapons[i]->gameObject().ref());
  battle.FPSWeapons = rig.holder;
  battle.RFPSPlayer = rig.commando;
  return rig.commando;
}

void Armory(hx::Engine& e) {
  GameObject* group = Place(e, "Armory", nullptr, {});
  for (const PickupRow& r : kArmory) {
    const WeaponRow& w = kBattleWeapons[r.weapon];
    GameObject* o = Place(e, std::string("Pickup ") + r.label, group, r.pos);
    AddShape(o, {.primitive = Prim::Box, .size = w.size * 1.6f, .color = kGunMetal});
    // Walking along the table takes it: the volume reaches over the table's edge.
    auto* c = o->AddComponent<hx::Collider>();
    c->shapes = {hx::Collider::Box({4, 2, 3})};
    c->isTrigger = true;
    auto* p = o->AddComponent<hx::kits::FPSPickup>();
    p->Kind = hx::kits::PickupKind::Weapon;
    p->WeaponIndex = 3 + r.weapon;
    p->Amount = w.magazine;
    p->TakeOnTouch = true;
    p->Caption = r.label;
    p->PickupSound = hx::MakeClip("pickup", 0.4f);
    // A solid grip for the aim: looking at the gun and pressing use takes it too.
    GameObject* grip = Place(e, "Grip", o, {});
    grip->AddComponent<hx::Collider>()->shapes = {hx::Collider::Box(w.size * 1.6f + Vec3{0.1f, 0.1f, 0.1f})};
    // A gun taken from the armory goes into his hands.
    p->onTaken.Add([](hx::kits::FPSPickup& taken, hx::kits::FPSPlayer& player) {
      if (hx::kits::PlayerWeapons* rack = player.Weapons()) rack->Select(taken.WeaponIndex);
    });
  }
  // Walking out through the gate arms the field.
  GameObject* gate = Place(e, "WeaponsArea", nullptr, {0, 1.5f, -107});
  auto* c = gate->AddComponent<hx::Collider>();
  c->shapes = {hx::Collider::Box({6, 3, 3})};
  c->isTrigger = true;
  gate->AddComponent<PlayerWeaponsController>();
  // The way out, on the map's rim when far and as a beacon over the gate.
  auto* way = gate->AddComponent<hx::kits::MinimapMarker>();
  way->Icon = hx::MakeTexture("friendblip");
  way->PinToRim = true;
  AddMeshObject(e, gate,
                {.name = "GateBeacon",
                 .primitive = Prim::Cylinder,
                 .size = {0.3f, 3, 0.3f},
                 .pos = {-3.4f, 3, 0},
                 .color = kBeacon})
      ->GetComponent<hx::MeshRenderer>()
      ->emissive = true;
}

void World(hx::Engine& e) {
  GameObject* ground =
      AddMeshObject(e, nullptr, {.name = "Ground", .primitive = Prim::Plane, .size = {300, 1, 300}, .color = kSand});
  ground->GetComponent<hx::MeshRenderer>()->material = hx::MakeMaterial("terrain", hx::MaterialKind::Ground);
  SolidBox(ground, {300, 1, 300}, {0, -0.5f, 0});
  AddTerrain(e, {.half = 450, .flatRadius = 160, .peak = 70, .low = kSand, .seed = 9, .pos = {0, -0.05f, 0}});
  for (const MeshRow& r : kWalls) {
    GameObject* o = MarkStatic(AddMeshObject(e, nullptr, r));
    SolidBox(o, r.size);
    o->AddComponent<hx::FootstepSurface>()->step = hx::MakeClip("stephard", 0.18f);
  }
  for (const MeshRow& r : kCover) {
    GameObject* o = MarkStatic(AddMeshObject(e, nullptr, r));
    SolidBox(o, r.size);
    o->AddComponent<hx::FootstepSurface>()->step = hx::MakeClip("stephard", 0.18f);
  }
  GameObject* sun = e.CreateObject("Directional Light");
  sun->transform().SetEulerAngles({50, -30, 0});
  sun->AddComponent<hx::Light>();
}

}  // namespace

void BuildBattle(hx::SceneBuild& b) {
  hx::Engine& e = b.engine;
  World(e);
  AddAdsFather(e);

  auto* battle = e.CreateObject("BattleControler")->AddComponent<BattleControler>();
  battle->timeleft = kBattleSeconds;
  battle->EnemyToKill = kKillTarget;

  GameObject* commando = Commando(e, *battle);
  Armory(e);
  for (const Vec3& s : kSpawnSlots)
    battle->PlayerPosition.push_back(
        Place(e, "PlayerPosition " + std::to_string(battle->PlayerPosition.size()), nullptr, s));
  Squad(e, *battle, commando);
  Enemies(e, *battle);

  CommandoLevelUi ui = AddCommandoLevelUi(
      e, {.commando = commando,
          .battle = true,
          .hint = "Take a gun from the table, go out through the gate, kill 12 before the clock runs out"});
  battle->timer = ui.timer;

  // The walkable ground inside the outer walls, made once everything solid stands.
  auto* nav = e.CreateObject("NavigationArea")->AddComponent<hx::kits::NavigationArea>();
  nav->Min = {-150, -2, -150};
  nav->Max = {150, 10, 150};
}

}  // namespace heliops
