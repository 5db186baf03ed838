// What every commando level shows around the commando: the referee "gamecontroler" with its
// pause, fail and win panels, the kill counter and notice, the pause and drop buttons, the
// touch overlay "ui2freak" (played with on phones), the minimap, the hit points and rounds, the
// death fade, and in the battle the clock.
#pragma once
#include "commando/gamecontroler.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/ui.hpp"

namespace heliops {

struct CommandoLevelRow {
  hx::GameObject* commando = nullptr;  // "RFPSPlayer"
  bool battle = false;                 // the clock, and "Dead n/target"
  const char* hint = nullptr;          // what a newcomer does first, shown at the start
};

struct CommandoLevelUi {
  gamecontroler* level = nullptr;
  hx::Text* timer = nullptr;  // the battle's clock; none elsewhere
  hx::GameObject* canvas = nullptr;
};

// Builds it all.
CommandoLevelUi AddCommandoLevelUi(hx::Engine& e, const CommandoLevelRow& r);

}  // namespace heliops
