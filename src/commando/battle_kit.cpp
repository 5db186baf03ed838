/*
 * Keeps the shooter kit's component types out of the battle code: callers pass plain game objects,
 * and the functions here look up the kit component they need. An object without that component is
 * left alone, counts as not owned or, in Teleport, is moved through its transform.
 */
#include "commando/battle_kit.hpp"

#include "platform/kits/shooter/shooter.hpp"

namespace heliops::battlekit {

std::vector<hx::Ref<hx::GameObject>> EnemiesUnder(hx::GameObject& container) {
  std::vector<hx::Ref<hx::GameObject>> out;
  for (hx::kits::EnemyAI* ai : container.GetComponentsInChildren<hx::kits::EnemyAI>(true))
    out.push_back(ai->gameObject().ref());
  return out;
}

bool Owned(hx::GameObject& weapon) {
  const auto* w = weapon.GetComponent<hx::kits::FPSWeapon>();
  return w && w->Owned;
}

void SetOwned(hx::GameObject& weapon, bool owned) {
  if (auto* w = weapon.GetComponent<hx::kits::FPSWeapon>()) w->Owned = owned;
}

void SetFirstWeapon(hx::GameObject& holder, int index) {
  auto* rack = holder.GetComponentInChildren<hx::kits::PlayerWeapons>(true);
  if (!rack) return;
  // Stored first, so a rack that has not picked yet finds the new index when it does.
  rack->FirstWeapon = index;
  // A rack that has already picked its weapon takes the new one now.
  if (rack->CurrentWeapon >= 0) rack->Select(index);
}

void Teleport(hx::GameObject& character, hx::Vec3 position) {
  if (auto* motor = character.GetComponent<hx::kits::CharacterMotor>()) {
    motor->Teleport(position);
  } else {
    character.transform().SetPosition(position);
  }
}

}  // namespace heliops::battlekit
