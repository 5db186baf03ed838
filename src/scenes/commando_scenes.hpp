#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

void RegisterCommandoScenes(hx::Engine& e);

}  // namespace heliops
