// Brings the chosen helicopter to life in a mission, with its stored speed, hit points and missiles.
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

class CurrentHeliActivation : public hx::Component {
  HX_COMPONENT(CurrentHeliActivation)
 public:
  // The mission's flyable models in model-number order; inactive when the scene loads.
  hx::Ref<hx::GameObject> Appache;
  hx::Ref<hx::GameObject> Tiger;
  hx::Ref<hx::GameObject> Cobra;
  hx::Ref<hx::GameObject> Havoc;
  hx::Ref<hx::GameObject> Mi17;

  // At creation, so that every first frame of the scene sees the loadout.
  void Awake() override;
  void Describe(hx::Fields& f) override;
};

}  // namespace heliops
