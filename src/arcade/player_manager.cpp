/*
 * Finds the controller and indicator on its own aircraft in Awake, so that Start can hand the
 * indicator's cockpit camera to the scene's switcher. If the switcher, indicator or camera is
 * missing, no view is added.
 */
#include "arcade/player_manager.hpp"

namespace heliops {

void PlayerManager::Awake() {
  if (auto* c = gameObject().GetComponent<PlayerController>()) PlayerControl = c->ref<PlayerController>();
  if (auto* i = gameObject().GetComponent<hx::kits::Indicator>()) Indicate = i->ref<hx::kits::Indicator>();
}

void PlayerManager::Start() {
  auto* switcher = hx::Engine::current().FindObjectOfType<hx::kits::CameraSwitcher>();
  hx::kits::Indicator* indicator = Indicate.get();
  if (switcher && indicator && indicator->CockpitCamera) switcher->AddCamera(indicator->CockpitCamera.get());
}

void PlayerManager::Describe(hx::Fields& f) {
  f.Field("PlayerControl", PlayerControl);
  f.Field("Indicate", Indicate);
}

}  // namespace heliops
