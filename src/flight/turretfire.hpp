// A ground turret: turns towards the player's helicopter every physics step and fires its
// launcher while the helicopter is in range, in sight and in front of the barrel.
#pragma once
#include "platform/engine/engine.hpp"
#include "platform/kits/flight_combat/flight_combat.hpp"

namespace heliops {

class Turretfire : public hx::Component {
  HX_COMPONENT(Turretfire)
 public:
  hx::Ref<hx::GameObject> target;
  int Range = 300;
  hx::Ref<hx::kits::WeaponLauncher> weapon;
  float delay = 2;
  double t = 0;
  bool fire = false;

  void Start() override;
  void FixedUpdate() override;
  void Describe(hx::Fields& f) override;
};

}  // namespace heliops
