#include "scenes/build_list.hpp"

#include "scenes/arcade_scenes.hpp"
#include "scenes/commando_scenes.hpp"
#include "scenes/hangar_scenes.hpp"
#include "scenes/heli_missions.hpp"

namespace heliops {

void RegisterBuildList(hx::Engine& e) {
  RegisterCommandoScenes(e);  // 0 "CommandoMenu", 33 "AdTest"
  RegisterHeliMissions(e);    // 4-13 "level1" ... "level10"
  RegisterHangarScenes(e);    // 28-32 "mainmenu" ... "Missions"
  RegisterArcadeScenes(e);    // 14-21, 24-27 "Sortie1" ... "Sortie12", 22 "Mainmenu"
}

}  // namespace heliops
