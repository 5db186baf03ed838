#include "scenes/heli_missions.hpp"

namespace heliops {

void RegisterHeliMissions(hx::Engine& e) { (void)e; }

}  // namespace heliops
