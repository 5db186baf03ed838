// Menu music: plays the audio source on its own object when sound is on.
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

class soundController : public hx::Component {
  HX_COMPONENT(soundController)
 public:
  void Awake() override;
};

}  // namespace heliops
