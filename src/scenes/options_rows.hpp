// The options screen's objects, for every scene that offers it (the menus and the pause panels).
#pragma once
#include "options/options_screen.hpp"
#include "platform/engine/engine.hpp"

namespace heliops {

// Over every other panel of its scene and taking the clicks before them; below a full-screen
// advertisement.
constexpr int kOptionsSortingOrder = 1000;

// The screen, closed, as a root of its own; its component's "Open" shows it.
OptionsScreen* AddOptionsScreen(hx::Engine& e);

}  // namespace heliops
