// The loading scene's forwarder: the main menu's play reaches the store through it after 3 s.
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

class Loader1 : public hx::Component {
  HX_COMPONENT(Loader1)
 public:
  static constexpr float kDelay = 3;  // seconds of game time
  void Start() override;
  void lod();
  void Operations(hx::Ops& ops) override { ops.Add("lod", &Loader1::lod); }
};

}  // namespace heliops
