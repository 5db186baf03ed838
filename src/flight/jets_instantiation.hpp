// Sends a fixed number of enemy jets, one every 40 seconds, high above a carrier object.
#pragma once
#include <string>

#include "platform/engine/engine.hpp"

namespace heliops {

class jetsInstantiation : public hx::Component {
  HX_COMPONENT(jetsInstantiation)
 public:
  std::string F16;  // the jet template (a registered prefab name)
  hx::Ref<hx::GameObject> carrier;
  int i = 0;  // jets sent so far
  int Quantity = 3;

  void Start() override;
  void instan();

  void Operations(hx::Ops& ops) override { ops.Add("instan", &jetsInstantiation::instan); }
  void Describe(hx::Fields& f) override;
};

}  // namespace heliops
