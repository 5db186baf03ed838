// A holder that lets its children go into the scene and removes itself.
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

class Remove : public hx::Component {
  HX_COMPONENT(Remove)
 public:
  bool romove_perent = true;

  void Start() override;
  void Describe(hx::Fields& f) override;
};

}  // namespace heliops
