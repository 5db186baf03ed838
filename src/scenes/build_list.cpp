#include "scenes/build_list.hpp"

namespace heliops {

void RegisterBuildList(hx::Engine& e) {
  (void)e;  // scenes join as they are built
}

}  // namespace heliops
