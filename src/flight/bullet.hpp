// A gun bullet: a small explosion where it strikes; blocks it touches go with it.
#pragma once
#include <string>

#include "platform/engine/engine.hpp"

namespace heliops {

class Bullet : public hx::Component {
  HX_COMPONENT(Bullet)
 public:
  std::string miniExplosion;  // impact template (a registered prefab name)
  void Start() override { hx::Destroy(&gameObject(), 5.0f); }
  void OnCollisionEnter(const hx::Collision& c) override;
  void Describe(hx::Fields& f) override { f.Field("miniExplosion", miniExplosion); }
};

}  // namespace heliops
