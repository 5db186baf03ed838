// Puts the commando where the paradrop landed him (the origin when no paradrop came first).
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

class PlayerPositionController : public hx::Component {
  HX_COMPONENT(PlayerPositionController)
 public:
  hx::Ref<hx::GameObject> RFPSPlayer;

  void Start() override;
  void Describe(hx::Fields& f) override;
};

}  // namespace heliops
