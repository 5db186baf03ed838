// The falling commando of the paradrop: free fall, the parachute 3 s after the jump, and the
// landing that stores where he came down and opens the missions scene.
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

class SoliderController : public hx::Component {
  HX_COMPONENT(SoliderController)
 public:
  hx::Ref<hx::GameObject> Soilder;           // free-fall model
  hx::Ref<hx::GameObject> SoilderParashoot;  // parachute model
  hx::Ref<hx::GameObject> LoadingPanel;

  static constexpr float kParachuteDelay = 3;
  static constexpr float kParachuteDrag = 1;

  void Start() override;
  void Update() override;
  void ChangeSoilder();
  void OnTriggerEnter(hx::GameObject& other) override;

  void Operations(hx::Ops& ops) override;
  void Describe(hx::Fields& f) override;

 private:
  bool landed_ = false;
};

}  // namespace heliops
