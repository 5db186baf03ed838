#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

void RegisterHeliMissions(hx::Engine& e);

}  // namespace heliops
