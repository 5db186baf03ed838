// The shooter kit as the battle uses it: the enemies under a container, a weapon's owned flag,
// the commando's first weapon and moving a character with its body.
#pragma once
#include <vector>

#include "platform/engine/engine.hpp"

namespace heliops::battlekit {

// The objects of the enemy soldiers under the container, in child order (inactive ones too).
std::vector<hx::Ref<hx::GameObject>> EnemiesUnder(hx::GameObject& container);
bool Owned(hx::GameObject& weapon);
void SetOwned(hx::GameObject& weapon, bool owned);
void SetFirstWeapon(hx::GameObject& holder, int index);
void Teleport(hx::GameObject& character, hx::Vec3 position);

}  // namespace heliops::battlekit
