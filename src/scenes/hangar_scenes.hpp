#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

void RegisterHangarScenes(hx::Engine& e);

}  // namespace heliops
