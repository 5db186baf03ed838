// Shows its description while its own object is active.
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

class TextActivation : public hx::Component {
  HX_COMPONENT(TextActivation)
 public:
  hx::Ref<hx::GameObject> Description;

  void OnEnable() override;
  void OnDisable() override;
  void Describe(hx::Fields& f) override;
};

}  // namespace heliops
