// Ends a one-shot sound object that was kept alive across a scene load. A delayed destroy does
// not outlive the load that the click started, so the object counts down on its own.
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

class OneShotExpiry : public hx::Component {
  HX_COMPONENT(OneShotExpiry)
 public:
  float seconds = 1;  // the clip's length
  void Start() override { Invoke("Expire", seconds); }
  void Expire() { hx::Destroy(&gameObject()); }
  void Operations(hx::Ops& ops) override { ops.Add("Expire", &OneShotExpiry::Expire); }
  void Describe(hx::Fields& f) override { f.Field("seconds", seconds); }
};

}  // namespace heliops
