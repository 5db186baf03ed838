// Counts a helicopter mission's remaining target blocks; when none is left, completes the mission
// once: the mission-complete screen, and the next mission unlocked.
#pragma once
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/ui/ui.hpp"

namespace heliops {

class MissionCompleteController : public hx::Component {
  HX_COMPONENT(MissionCompleteController)
 public:
  std::vector<hx::Ref<hx::GameObject>> Enemies;
  int TotalEnemies = 0;
  int CurrentEnemies = 0;
  hx::Ref<hx::Text> Targetcounter;

  void Start() override;
  void Update() override;
  void Describe(hx::Fields& f) override;

 private:
  void Count();
  bool chk = false;
};

}  // namespace heliops
