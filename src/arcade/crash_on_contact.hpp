// An aircraft that flies into solid scenery (objects of the tag) is destroyed, by nobody.
#pragma once
#include <string>

#include "platform/engine/engine.hpp"

namespace heliops {

class CrashOnContact : public hx::Component {
  HX_COMPONENT(CrashOnContact)
 public:
  std::string Tag = "Barrier";
  int Damage = 100000;

  void OnCollisionEnter(const hx::Collision& c) override;
  void Describe(hx::Fields& f) override;
};

}  // namespace heliops
