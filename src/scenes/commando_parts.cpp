/*
 * Assembles the commando's rig and the soldiers' bodies from primitive shapes, sounds and table
 * rows. AddCommando nests the objects as player, view, weapon holder and weapons, so the guns
 * follow the view. Each row goes through RackWeapon, and the result is handed back in a
 * CommandoRig. SoldierBody instead dresses an object the caller already has and fills in its
 * Soldier. Both paths use MuzzleFlash for the glow at the barrel's end.
 */
#include "scenes/commando_parts.hpp"

#include "platform/audio/audio.hpp"

namespace heliops::commandoparts {

using namespace content;

namespace {
const Color kSkin{0.78f, 0.6f, 0.46f, 1};
const Color kGunMetal{0.16f, 0.16f, 0.17f, 1};
const Color kFlash{1, 0.85f, 0.4f, 1};
}  // namespace

// The flash is parented to the gun and starts inactive, so it stays hidden until something
// activates it.
GameObject* MuzzleFlash(hx::Engine& e, GameObject* gun, Vec3 at) {
  GameObject* f = AddMeshObject(
      e, gun,
      {.name = "MuzzleFlash", .primitive = Prim::Sphere, .size = {0.2f, 0.2f, 0.2f}, .pos = at, .color = kFlash});
  f->GetComponent<hx::MeshRenderer>()->emissive = true;
  f->SetActive(false);
  return f;
}

hx::kits::FPSWeapon* RackWeapon(hx::Engine& e, GameObject* rack, const WeaponRow& r) {
  GameObject* o = Place(e, r.name, rack, {});
  // Shifting the box by half its length puts the back end at the weapon's origin: a length of 0.8
  // spans z 0 to 0.8, and the flash sits at 0.9.
  AddShape(o, {.primitive = Prim::Box,
               .size = r.size,
               .offset = {0, 0, r.size.z * 0.5f},
               .color = kGunMetal,
               .model = r.model});
  auto* w = o->AddComponent<hx::kits::FPSWeapon>();
  w->Owned = r.owned;
  w->Damage = r.damage;
  w->Range = r.range;
  w->FireRate = r.fireRate;
  w->Automatic = r.automatic;
  w->Melee = r.melee;
  w->Spread = r.spread;
  w->MagazineSize = r.magazine;
  // The weapon starts with a full magazine, and the reserve is counted apart from it.
  w->Ammo = r.magazine;
  w->AmmoReserve = r.reserve;
  w->MuzzleFlash = MuzzleFlash(e, o, {0, 0, r.size.z + 0.1f});
  w->FireSound = hx::MakeClip(r.sound, 0.3f);
  w->ReloadSound = hx::MakeClip("reload", 1.2f);
  w->EmptySound = hx::MakeClip("empty", 0.2f);
  return w;
}

CommandoRig AddCommando(hx::Engine& e, const CommandoRigRow& r) {
  CommandoRig rig;
  GameObject* c = Place(e, "RFPSPlayer", nullptr, r.start);
  c->tag = "Player";
  rig.commando = c;
  auto* player = c->AddComponent<hx::kits::FPSPlayer>();
  player->HitPoints = r.hitPoints;
  player->HurtSound = hx::MakeClip("hurt", 0.3f);
  player->DieSound = hx::MakeClip("die", 0.8f);
  c->AddComponent<hx::Footsteps>()->ground = hx::MakeClip("stepdirt", 0.18f);
  rig.player = player;
  GameObject* view = Place(e, r.view, c, {0, 1.6f, 0});
  view->tag = "MainCamera";
  rig.camera = view->AddComponent<hx::Camera>();
  // A near plane this close keeps the gun in front of the eye from being cut away.
  rig.camera->nearClipPlane = 0.05f;
  rig.camera->farClipPlane = r.farClip;
  GameObject* holder = Place(e, "FPSWeapons", view, r.holder);
  // Scaling the holder shrinks or grows the guns together with their flash positions, so the two
  // stay aligned.
  if (r.holderScale != 1) holder->transform().SetLocalScale({r.holderScale, r.holderScale, r.holderScale});
  rig.holder = holder;
  auto* rack = holder->AddComponent<hx::kits::PlayerWeapons>();
  for (const WeaponRow& w : r.weapons) {
    hx::kits::FPSWeapon* weapon = RackWeapon(e, holder, w);
    // The rack and the rig list the same weapons in row order, so an index into one fits the
    // other.
    rack->Weapons.push_back(weapon);
    rig.weapons.push_back(weapon);
  }
  rack->FirstWeapon = r.firstWeapon;
  return rig;
}

void SoldierBody(hx::Engine& e, GameObject* o, Color uniform, const std::string& model, hx::kits::Soldier& s) {
  AddShape(o, {.primitive = Prim::Capsule,
               .size = {0.7f, 1.5f, 0.5f},
               .offset = {0, 0.75f, 0},
               .color = uniform,
               .model = model});
  // The head spans 1.48 to 1.88 and overlaps the body's top at 1.5, which leaves no gap at the
  // neck.
  AddMeshObject(e, o,
                {.name = "Head",
                 .primitive = Prim::Sphere,
                 .size = {0.36f, 0.4f, 0.36f},
                 .pos = {0, 1.68f, 0},
                 .color = kSkin,
                 .model = model});
  AddShape(o, {.primitive = Prim::Box,
               .size = {0.08f, 0.12f, 0.7f},
               .offset = {0.25f, 1.25f, 0.35f},
               .color = kGunMetal,
               .model = model});
  // The gun reaches from z 0 to 0.7, so the flash sits 0.1 past its muzzle at the same side and
  // height; move both together.
  s.MuzzleFlash = MuzzleFlash(e, o, {0.25f, 1.25f, 0.8f});
  s.FireSound = hx::MakeClip("enemyshot", 0.3f);
}

}  // namespace heliops::commandoparts
