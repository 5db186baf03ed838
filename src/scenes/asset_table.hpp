// The game's asset declarations, installed in the engine's catalog when the scenes are registered.
#pragma once
#include "platform/engine/assets.hpp"

namespace heliops::content {

void DeclareAssets();

}  // namespace heliops::content
