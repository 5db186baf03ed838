#include "commando/battle_kit.hpp"

namespace heliops::battlekit {

std::vector<hx::Ref<hx::GameObject>> EnemiesUnder(hx::GameObject& container) {
  std::vector<hx::Ref<hx::GameObject>> out;
  for (hx::GameObject* c : container.children())
    if (c->CompareTag("Enemy")) out.push_back(c->ref());
  return out;
}

bool Owned(hx::GameObject&) { return false; }
void SetOwned(hx::GameObject&, bool) {}
void SetFirstWeapon(hx::GameObject&, int) {}
void Teleport(hx::GameObject& character, hx::Vec3 position) { character.transform().SetPosition(position); }

}  // namespace heliops::battlekit
