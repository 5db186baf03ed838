// A second view (camera or cockpit) that leans with the same tilt or axes as the helicopter,
// returning to rest when the input does.
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

class CamController : public hx::Component {
  HX_COMPONENT(CamController)
 public:
  void Start() override;
  void Update() override;
  void Describe(hx::Fields& f) override;

 private:
  hx::Vec3 rot;
  hx::Vec3 input;
};

}  // namespace heliops
