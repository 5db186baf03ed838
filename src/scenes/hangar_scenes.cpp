#include "scenes/hangar_scenes.hpp"

namespace heliops {

void RegisterHangarScenes(hx::Engine& e) { (void)e; }

}  // namespace heliops
