// The commando's hit points and the held weapon's rounds, refreshed every frame.
#pragma once
#include "platform/engine/engine.hpp"
#include "platform/ui/ui.hpp"

namespace heliops {

class CommandoHud : public hx::Component {
  HX_COMPONENT(CommandoHud)
 public:
  hx::Ref<hx::GameObject> Player;  // the object with the shooter kit's player
  hx::Ref<hx::Text> Health;
  hx::Ref<hx::Text> Ammo;

  void Update() override;
  void Describe(hx::Fields& f) override;
};

}  // namespace heliops
