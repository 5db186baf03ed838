#include "scenes/commando_scenes.hpp"

namespace heliops {

void RegisterCommandoScenes(hx::Engine& e) { (void)e; }

}  // namespace heliops
