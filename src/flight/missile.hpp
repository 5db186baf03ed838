// A missile's explosion and its destruction of the target blocks around the impact.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"

namespace heliops {

class missile : public hx::Component {
  HX_COMPONENT(missile)
 public:
  std::string maxExplosion;                    // explosion template (a registered prefab name)
  std::vector<hx::Ref<hx::GameObject>> cubes;  // the blocks tagged "cub" when this missile came to life

  static constexpr float kBlastRadius = 20;  // blocks strictly closer than this to an impact go
  static constexpr float kBlockDelay = 0.45f;

  void Start() override;
  void OnCollisionEnter(const hx::Collision& c) override;
  void FinalExplosion();
  void Operations(hx::Ops& ops) override { ops.Add("FinalExplosion", &missile::FinalExplosion); }
  void Describe(hx::Fields& f) override;
};

}  // namespace heliops
