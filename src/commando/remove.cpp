/*
 * Moves the children to the scene root, then destroys the emptied holder.
 */
#include "commando/remove.hpp"

#include <vector>

namespace heliops {

void Remove::Start() {
  if (!romove_perent) return;
  hx::GameObject& me = gameObject();
  // A local copy, because each SetParent takes a child away from this object.
  const std::vector<hx::GameObject*> children = me.children();
  for (hx::GameObject* c : children) c->transform().SetParent(nullptr, true);
  hx::Engine::current().Destroy(&me);
}

void Remove::Describe(hx::Fields& f) { f.Field("romove_perent", romove_perent); }

}  // namespace heliops
