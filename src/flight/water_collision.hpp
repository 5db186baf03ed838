// A splash where an object touches water, after which the object is gone.
#pragma once
#include <string>

#include "platform/engine/engine.hpp"

namespace heliops {

class WaterCollision : public hx::Component {
  HX_COMPONENT(WaterCollision)
 public:
  std::string Effect;  // the splash template (a registered prefab name)

  void OnCollisionEnter(const hx::Collision& c) override;
  void Describe(hx::Fields& f) override { f.Field("Effect", Effect); }
};

}  // namespace heliops
