// What the commando levels build their people and guns from: a weapon of the commando's rack, a
// soldier's body with its gun, a muzzle flash.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "platform/kits/shooter/shooter.hpp"
#include "scenes/content.hpp"

namespace heliops::commandoparts {

using content::Color;
using content::GameObject;
using content::Vec3;

struct WeaponRow {
  std::string name{};
  bool owned = false;
  int damage = 20;
  float range = 200;
  float fireRate = 0.12f;
  bool automatic = true;
  bool melee = false;  // a blade: no rounds
  float spread = 0.5f;
  int magazine = 30;
  int reserve = 90;
  Vec3 size{0.08f, 0.12f, 0.5f};  // the gun in the hand
  std::string sound = "rifle";
  std::string model = "rifle";  // what it looks like in the hand
};

// The commando of a level: "RFPSPlayer" tagged "Player", his view (a camera child) and the rack of
// weapons held low and right of it.
struct CommandoRigRow {
  Vec3 start{};
  int hitPoints = 100;
  std::string view = "Main Camera";
  float farClip = 400;
  Vec3 holder{0.2f, -0.2f, 0.4f};  // the rack, in the view's space
  float holderScale = 1;
  std::span<const WeaponRow> weapons{};
  int firstWeapon = 0;
};
struct CommandoRig {
  GameObject* commando = nullptr;
  hx::kits::FPSPlayer* player = nullptr;
  hx::Camera* camera = nullptr;
  GameObject* holder = nullptr;
  std::vector<hx::kits::FPSWeapon*> weapons;  // in the rack's order
};
CommandoRig AddCommando(hx::Engine& e, const CommandoRigRow& r);

// A flash at the muzzle, hidden until a shot shows it.
GameObject* MuzzleFlash(hx::Engine& e, GameObject* gun, Vec3 at);
// A weapon of the commando's rack under `rack`, named after its row.
hx::kits::FPSWeapon* RackWeapon(hx::Engine& e, GameObject* rack, const WeaponRow& r);
// A soldier's body: legs and torso, a head of its own (a look can be turned at it), a gun held forward.
// `model` is the soldier model of the side (its uniform's colours).
void SoldierBody(hx::Engine& e, GameObject* o, Color uniform, const std::string& model, hx::kits::Soldier& s);

}  // namespace heliops::commandoparts
