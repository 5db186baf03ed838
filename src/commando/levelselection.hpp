// The level select's lock covers: the cover of level k + 1 goes once level k has been won.
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

class levelselection : public hx::Component {
  HX_COMPONENT(levelselection)
 public:
  hx::Ref<hx::GameObject> Level2, Level3, Level4, Level5, Level6, Level7, Level8;

  void Update() override;
  void Describe(hx::Fields& f) override;
};

}  // namespace heliops
