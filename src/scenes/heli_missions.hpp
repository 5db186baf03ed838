// The ten helicopter missions, "level1" ... "level10", built from one table
// per mission, and the templates they copy (projectiles, explosions, wrecks).
#pragma once
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"

namespace heliops {

// One mission's content. A new mission is a new table, not new code.
struct MissionLayout {
  struct Box {
    hx::Vec3 pos{}, size{};
  };
  struct Turret {
    const char* name = "";  // "turretsmisile" (homing missiles) or "turretsrocket" (straight rockets)
    hx::Vec3 pos{};
    int range = 0;
    float delay = 0;
    int hp = 0;
  };
  struct Target {
    const char* name = "";  // a bounty name; the model is picked by it
    hx::Vec3 pos{};
    float heading = 0;
    int hp = 0;
  };
  struct Aircraft {
    const char* name = "";  // a dormant computer-flown aircraft ("Mi24")
    hx::Vec3 pos{};
    float heading = 0;
    float activationDistance = 0;
    int hp = 0;
  };

  const char* scene = "";
  float terrainHalf = 1000;  // square ground from -half to +half on x and z
  hx::Vec3 groundColor{};
  std::vector<Box> water{};         // water surfaces (tag "water")
  std::vector<Box> barriers{};      // solid walls and rocks (tag "Barrier")
  float lowerY = 10, upperY = 120;  // height band of the player's flight
  float fuelSeconds = 600;
  hx::Vec3 playerStart{};
  float playerHeading = 0;
  std::vector<Turret> turrets{};
  std::vector<Target> targets{};
  std::vector<hx::Vec3> blocks{};  // target blocks (tag "cub")
  std::vector<Aircraft> aircraft{};
  int jets = 3;       // enemy jets sent from the carrier
  float bunkers = 3;  // enemies the spawner keeps alive
  // The enemy group that shows while the player is inside the volume around `groupVolume`.
  hx::Vec3 groupVolume{0, 60, -150};
  std::vector<hx::Vec3> groupGuns{{-40, 0, -100}, {40, 0, -80}};
};

// The layouts of missions 1-10, in order.
const std::vector<MissionLayout>& MissionLayouts();

// Builds one mission scene from its layout.
void BuildMission(hx::SceneBuild& b, const MissionLayout& m);

// Registers the projectile and effect templates the missions copy.
void RegisterMissionTemplates(hx::Engine& e);

// The templates, and the hooks the missions install on the kits; once, before any mission loads.
void PrepareMissions(hx::Engine& e);

// The builder of helicopter mission 1-10.
hx::SceneBuilder MissionBuilder(int number);

}  // namespace heliops
