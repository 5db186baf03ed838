// The paradrop's opening: the carrier view until the commando jumps (the jump button, or the
// carrier's automatic drop near the drop point).
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

class CutSceneController : public hx::Component {
  HX_COMPONENT(CutSceneController)
 public:
  static hx::EngineRef<CutSceneController> instance;
  static bool isInAir;  // the commando has just jumped; the falling soldier consumes it

  hx::Ref<hx::GameObject> Camera1;  // the opening view, hidden at the jump
  hx::Ref<hx::GameObject> Soilder;  // the jumping commando, hidden until the jump
  hx::Ref<hx::GameObject> BtnJump;

  void Start() override;
  void DropSoilder();
  void JumpBtn();

  void Operations(hx::Ops& ops) override;
  void Describe(hx::Fields& f) override;
};

}  // namespace heliops
