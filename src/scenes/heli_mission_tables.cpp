// The ten helicopter missions as data: one table per mission, in order of growing difficulty.
#include <initializer_list>
#include <utility>
#include <vector>

#include "scenes/heli_missions.hpp"

namespace heliops {

using hx::Vec3;

namespace {

// A small grid of target blocks around a point, for the tables below.
std::vector<Vec3> Blocks(std::initializer_list<std::pair<Vec3, int>> clusters) {
  // Clusters are expanded in the order given, so their blocks lie one after another in the result
  // and BuildWorld numbers them in that order. An entry is a centre and a count. For {0, 1.5, 200}
  // with 6, i runs from 0 to 5: i % 3 gives x offsets of -6, 0 and 6, and i / 3 gives z offsets of
  // 0 and then 6. The outcome is three blocks at z 200 and three at z 206, so the point given is
  // the middle of the first row, and further rows grow towards higher z.
  std::vector<Vec3> out;
  // The count need not be a multiple of three: the last row fills from the low x side. {160, 1.5,
  // 100} with 2 gives x 154 and 160, leaving 166 empty, and {-20, 1.5, 70} with 4 puts its fourth
  // block at {-26, 1.5, 76}. A count of zero or less adds nothing. The division by 3 must stay in
  // integers, with the cast outside it, or each block would slide a little further along z instead
  // of forming rows. The step of 6 is twice the edge of the 3-unit crate BuildWorld makes, which
  // leaves gaps of 3.
  for (const auto& [c, n] : clusters)
    for (int i = 0; i < n; ++i)
      out.push_back(c + Vec3{static_cast<float>(i % 3) * 6.0f - 6.0f, 0, static_cast<float>(i / 3) * 6.0f});
  // The y of a centre is carried over unchanged. The tables use 1.5 because a crate is 3 high and
  // placed by its middle, so it stands on y 0. The size of the result is the sum of the counts: 6
  // + 2 = 8 blocks in mission 1, and 6 + 3 + 3 + 3 = 15 in mission 10. An empty list of clusters
  // would give an empty vector, which BuildWorld's loop simply passes over.
  return out;
}

// clang-format off
std::vector<MissionLayout> MakeLayouts() {
  // The position in this vector is the mission number less one, since MissionBuilder looks
  // missions up by index and not by the scene text. An entry inserted in the middle therefore
  // renumbers all that follow. Designated initializers must name the fields in the order
  // MissionLayout declares them, and a field left out takes its default, as groupVolume and
  // groupGuns do in the first nine missions. Pushing may move earlier entries to new storage, so
  // no pointer to an entry may be kept until the vector is complete.
  std::vector<MissionLayout> v;
  // Mission 1: a lightly held supply camp by a lake; two turrets, one dormant gunship.
  v.push_back({
      .scene = "level1",
      .terrainHalf = 1000,
      .groundColor = {0.36f, 0.42f, 0.25f},
      .water = {
          {.pos = {-320, 0.2f, -80}, .size = {300, 0.4f, 260}},
      },
      .barriers = {
          {.pos = {260, 20, -160}, .size = {60, 40, 60}},
          {.pos = {-260, 25, 320}, .size = {80, 50, 80}},
          {.pos = {40, 15, 420}, .size = {50, 30, 40}},
      },
      .lowerY = 10,
      .upperY = 120,
      .fuelSeconds = 600,
      .playerStart = {0, 40, -420},
      .playerHeading = 0,
      .turrets = {
          {.name = "turretsmisile", .pos = {70, 2.5f, 170}, .range = 350, .delay = 3.0f, .hp = 300},
          {.name = "turretsrocket", .pos = {-90, 2.5f, 110}, .range = 300, .delay = 2.0f, .hp = 200},
      },
      .targets = {
          {.name = "minijeep", .pos = {30, 0, 40}, .heading = 30, .hp = 150},
          {.name = "APC", .pos = {-40, 0, 70}, .heading = -20, .hp = 300},
          {.name = "AntiAircraftGun", .pos = {110, 0, 230}, .heading = 180, .hp = 250},
          {.name = "Tents", .pos = {-130, 0, 190}, .heading = 10, .hp = 100},
          // In front of the last two crates: a missile lock on it clears them too.
          {.name = "OilTank", .pos = {157, 0, 91}, .heading = 0, .hp = 200},
          // Parked by the crates: a missile lock clears them too.
          {.name = "VEHICLE_SUV", .pos = {10, 0, 203}, .heading = 90, .hp = 120},
          {.name = "WoodenWatchTower1", .pos = {-60, 0, 270}, .heading = 0, .hp = 150},
      },
      .blocks = Blocks({{{0, 1.5f, 200}, 6}, {{160, 1.5f, 100}, 2}}),
      .aircraft = {
          {.name = "Mi24", .pos = {220, 50, 480}, .heading = 200, .activationDistance = 350, .hp = 400},
      },
      .jets = 3,
      .bunkers = 3,
  });
  // Mission 2: a river crossing with vehicles on both banks.
  v.push_back({
      .scene = "level2",
      .terrainHalf = 1000,
      .groundColor = {0.4f, 0.45f, 0.28f},
      .water = {
          {.pos = {0, 0.2f, 150}, .size = {2000, 0.4f, 90}},
      },
      .barriers = {
          {.pos = {-300, 30, -200}, .size = {80, 60, 80}},
          {.pos = {320, 30, 350}, .size = {90, 60, 70}},
      },
      .lowerY = 10,
      .upperY = 120,
      .fuelSeconds = 600,
      .playerStart = {0, 40, -450},
      .playerHeading = 0,
      .turrets = {
          {.name = "turretsrocket", .pos = {-60, 2.5f, 60}, .range = 320, .delay = 2.0f, .hp = 220},
          {.name = "turretsrocket", .pos = {80, 2.5f, 250}, .range = 320, .delay = 2.0f, .hp = 220},
          {.name = "turretsmisile", .pos = {0, 2.5f, 330}, .range = 360, .delay = 3.0f, .hp = 300},
      },
      .targets = {
          // Parked between the rows of crates: a missile lock on them clears the rows too.
          {.name = "minijeep", .pos = {-20, 0, 73}, .heading = 90, .hp = 150},
          {.name = "minijeep", .pos = {30, 0, 283}, .heading = 90, .hp = 150},
          {.name = "VEHICLE_SUV", .pos = {-80, 0, 280}, .heading = 45, .hp = 120},
          {.name = "APC", .pos = {100, 0, 50}, .heading = 90, .hp = 300},
      },
      .blocks = Blocks({{{-20, 1.5f, 70}, 4}, {{30, 1.5f, 280}, 5}}),
      .aircraft = {},
      .jets = 3,
      .bunkers = 3,
  });
  // Mission 3: an oil depot in the desert.
  v.push_back({
      .scene = "level3",
      .terrainHalf = 1100,
      .groundColor = {0.7f, 0.62f, 0.42f},
      .water = {},
      .barriers = {
          {.pos = {200, 25, 0}, .size = {70, 50, 120}},
          {.pos = {-220, 25, 250}, .size = {90, 50, 90}},
      },
      .lowerY = 12,
      .upperY = 130,
      .fuelSeconds = 650,
      .playerStart = {0, 45, -480},
      .playerHeading = 0,
      .turrets = {
          {.name = "turretsmisile", .pos = {-70, 2.5f, 150}, .range = 380, .delay = 2.8f, .hp = 320},
          {.name = "turretsmisile", .pos = {90, 2.5f, 220}, .range = 380, .delay = 2.8f, .hp = 320},
          {.name = "turretsrocket", .pos = {0, 2.5f, 90}, .range = 320, .delay = 1.8f, .hp = 220},
      },
      .targets = {
          {.name = "OilTank", .pos = {-30, 0, 180}, .heading = 0, .hp = 200},
          {.name = "OilTank", .pos = {20, 0, 190}, .heading = 0, .hp = 200},
          {.name = "OilTank", .pos = {40, 0, 240}, .heading = 0, .hp = 200},
          {.name = "Tents", .pos = {-100, 0, 260}, .heading = 30, .hp = 100},
          // Parked in front of the crates: a missile lock on them clears the crates too.
          {.name = "VEHICLE_SUV", .pos = {-90, 0, 115.5f}, .heading = 90, .hp = 120},
          {.name = "minijeep", .pos = {0, 0, 205.5f}, .heading = 90, .hp = 150},
      },
      .blocks = Blocks({{{0, 1.5f, 210}, 6}, {{-90, 1.5f, 120}, 3}}),
      .aircraft = {},
      .jets = 3,
      .bunkers = 3,
  });
  // Mission 4: a forward airstrip guarded by gunships and anti-aircraft guns.
  v.push_back({
      .scene = "level4",
      .terrainHalf = 1200,
      .groundColor = {0.34f, 0.4f, 0.26f},
      .water = {
          {.pos = {350, 0.2f, -250}, .size = {250, 0.4f, 250}},
      },
      .barriers = {
          {.pos = {-300, 30, 100}, .size = {100, 60, 60}},
      },
      .lowerY = 10,
      .upperY = 130,
      .fuelSeconds = 650,
      .playerStart = {0, 40, -500},
      .playerHeading = 0,
      .turrets = {
          {.name = "turretsmisile", .pos = {-80, 2.5f, 200}, .range = 380, .delay = 2.6f, .hp = 320},
          {.name = "turretsrocket", .pos = {80, 2.5f, 160}, .range = 330, .delay = 1.6f, .hp = 240},
          {.name = "turretsrocket", .pos = {0, 2.5f, 330}, .range = 340, .delay = 1.6f, .hp = 320},
      },
      .targets = {
          // Parked in front of the crates: a missile lock on them clears the crates too.
          {.name = "minijeep", .pos = {0, 0, 245.5f}, .heading = 90, .hp = 150},
          {.name = "VEHICLE_SUV", .pos = {-120, 0, 295.5f}, .heading = 90, .hp = 120},
          {.name = "AntiAircraftGun", .pos = {-40, 0, 280}, .heading = 180, .hp = 260},
          {.name = "AntiAircraftGun", .pos = {50, 0, 300}, .heading = 180, .hp = 260},
          {.name = "Mi24", .pos = {0, 0, 360}, .heading = 0, .hp = 400},
          {.name = "APC", .pos = {120, 0, 240}, .heading = -90, .hp = 300},
      },
      .blocks = Blocks({{{0, 1.5f, 250}, 6}, {{-120, 1.5f, 300}, 3}}),
      .aircraft = {
          {.name = "Mi24", .pos = {300, 60, 500}, .heading = 220, .activationDistance = 400, .hp = 420},
      },
      .jets = 3,
      .bunkers = 4,
  });
  // Mission 5: a forest outpost of watch towers.
  v.push_back({
      .scene = "level5",
      .terrainHalf = 1200,
      .groundColor = {0.22f, 0.36f, 0.2f},
      .water = {},
      .barriers = {
          {.pos = {150, 35, 100}, .size = {60, 70, 60}},
          {.pos = {-160, 35, 300}, .size = {60, 70, 60}},
          {.pos = {0, 30, -150}, .size = {120, 60, 40}},
      },
      .lowerY = 12,
      .upperY = 140,
      .fuelSeconds = 700,
      .playerStart = {0, 50, -520},
      .playerHeading = 0,
      .turrets = {
          {.name = "turretsrocket", .pos = {-60, 2.5f, 200}, .range = 340, .delay = 1.6f, .hp = 240},
          {.name = "turretsrocket", .pos = {70, 2.5f, 260}, .range = 340, .delay = 1.6f, .hp = 240},
          {.name = "turretsmisile", .pos = {0, 2.5f, 400}, .range = 420, .delay = 2.6f, .hp = 420},
      },
      .targets = {
          {.name = "WoodenWatchTower1", .pos = {-100, 0, 180}, .heading = 0, .hp = 150},
          {.name = "WoodenWatchTower1", .pos = {100, 0, 220}, .heading = 0, .hp = 150},
          {.name = "WoodenWatchTower1", .pos = {0, 0, 340}, .heading = 0, .hp = 150},
          {.name = "Tents", .pos = {-40, 0, 280}, .heading = 0, .hp = 100},
          // Parked in front of the crates: a missile lock on them clears the crates too.
          {.name = "minijeep", .pos = {0, 0, 255.5f}, .heading = 90, .hp = 150},
          {.name = "VEHICLE_SUV", .pos = {-80, 0, 355.5f}, .heading = 90, .hp = 120},
          {.name = "minijeep", .pos = {90, 0, 375.5f}, .heading = 90, .hp = 150},
      },
      .blocks = Blocks({{{0, 1.5f, 260}, 6}, {{-80, 1.5f, 360}, 3}, {{90, 1.5f, 380}, 3}}),
      .aircraft = {},
      .jets = 4,
      .bunkers = 4,
  });
  // Mission 6: a coastal harbour.
  v.push_back({
      .scene = "level6",
      .terrainHalf = 1300,
      .groundColor = {0.5f, 0.5f, 0.35f},
      .water = {
          {.pos = {0, 0.2f, 700}, .size = {2600, 0.4f, 1200}},
      },
      .barriers = {
          {.pos = {-250, 20, 200}, .size = {80, 40, 200}},
      },
      .lowerY = 10,
      .upperY = 140,
      .fuelSeconds = 700,
      .playerStart = {0, 45, -550},
      .playerHeading = 0,
      .turrets = {
          {.name = "turretsmisile", .pos = {-60, 2.5f, 120}, .range = 430, .delay = 2.4f, .hp = 340},
          {.name = "turretsmisile", .pos = {80, 2.5f, 90}, .range = 430, .delay = 2.4f, .hp = 340},
          {.name = "turretsrocket", .pos = {-35, 2.5f, 20}, .range = 350, .delay = 1.5f, .hp = 250},
      },
      .targets = {
          {.name = "OilTank", .pos = {-20, 0, 60}, .heading = 0, .hp = 200},
          {.name = "APC", .pos = {40, 0, 20}, .heading = 0, .hp = 300},
          // Parked in front of the crates: a missile lock on them clears the crates too.
          {.name = "minijeep", .pos = {0, 0, 75.5f}, .heading = 90, .hp = 150},
          {.name = "VEHICLE_SUV", .pos = {-110, 0, 55.5f}, .heading = 90, .hp = 120},
          {.name = "minijeep", .pos = {110, 0, 15.5f}, .heading = 90, .hp = 150},
          {.name = "AntiAircraftGun", .pos = {120, 0, 60}, .heading = 180, .hp = 260},
      },
      .blocks = Blocks({{{0, 1.5f, 80}, 6}, {{-110, 1.5f, 60}, 3}, {{110, 1.5f, 20}, 3}}),
      .aircraft = {
          {.name = "Mi24", .pos = {-300, 70, 300}, .heading = 140, .activationDistance = 450, .hp = 420},
      },
      .jets = 4,
      .bunkers = 4,
  });
  // Mission 7: a mountain pass.
  v.push_back({
      .scene = "level7",
      .terrainHalf = 1300,
      .groundColor = {0.45f, 0.42f, 0.36f},
      .water = {},
      .barriers = {
          {.pos = {-120, 50, 0}, .size = {80, 100, 600}},
          {.pos = {120, 50, 0}, .size = {80, 100, 600}},
          {.pos = {0, 40, 500}, .size = {100, 80, 60}},
      },
      .lowerY = 12,
      .upperY = 150,
      .fuelSeconds = 750,
      .playerStart = {0, 55, -560},
      .playerHeading = 0,
      .turrets = {
          {.name = "turretsrocket", .pos = {-40, 2.5f, -100}, .range = 360, .delay = 1.4f, .hp = 260},
          {.name = "turretsrocket", .pos = {40, 2.5f, 0}, .range = 360, .delay = 1.4f, .hp = 260},
          {.name = "turretsmisile", .pos = {0, 2.5f, 150}, .range = 440, .delay = 2.2f, .hp = 360},
          {.name = "turretsmisile", .pos = {-30, 2.5f, 300}, .range = 440, .delay = 2.2f, .hp = 360},
      },
      .targets = {
          {.name = "APC", .pos = {0, 0, 60}, .heading = 0, .hp = 300},
          {.name = "APC", .pos = {20, 0, 200}, .heading = 0, .hp = 300},
          {.name = "minijeep", .pos = {-20, 0, 250}, .heading = 0, .hp = 150},
          {.name = "Tents", .pos = {0, 0, 380}, .heading = 0, .hp = 100},
          // Parked in front of the crates: a missile lock on them clears the crates too.
          {.name = "minijeep", .pos = {-30, 0, 95.5f}, .heading = 90, .hp = 150},
          {.name = "VEHICLE_SUV", .pos = {20, 0, 255.5f}, .heading = 90, .hp = 120},
          {.name = "minijeep", .pos = {-20, 0, 395.5f}, .heading = 90, .hp = 150},
      },
      .blocks = Blocks({{{-30, 1.5f, 100}, 3}, {{20, 1.5f, 260}, 6}, {{-20, 1.5f, 400}, 3}}),
      .aircraft = {},
      .jets = 4,
      .bunkers = 5,
  });
  // Mission 8: a fortified fuel base.
  v.push_back({
      .scene = "level8",
      .terrainHalf = 1400,
      .groundColor = {0.6f, 0.55f, 0.4f},
      .water = {},
      .barriers = {
          {.pos = {0, 20, 120}, .size = {300, 40, 8}},
          {.pos = {0, 20, 420}, .size = {300, 40, 8}},
      },
      .lowerY = 12,
      .upperY = 150,
      .fuelSeconds = 750,
      .playerStart = {0, 55, -600},
      .playerHeading = 0,
      .turrets = {
          {.name = "turretsmisile", .pos = {-120, 2.5f, 200}, .range = 440, .delay = 2.0f, .hp = 380},
          {.name = "turretsmisile", .pos = {120, 2.5f, 200}, .range = 440, .delay = 2.0f, .hp = 380},
          {.name = "turretsrocket", .pos = {-60, 2.5f, 330}, .range = 360, .delay = 1.3f, .hp = 260},
          {.name = "turretsrocket", .pos = {60, 2.5f, 330}, .range = 360, .delay = 1.3f, .hp = 260},
      },
      .targets = {
          {.name = "OilTank", .pos = {-40, 0, 260}, .heading = 0, .hp = 220},
          {.name = "OilTank", .pos = {40, 0, 260}, .heading = 0, .hp = 220},
          {.name = "OilTank", .pos = {0, 0, 300}, .heading = 0, .hp = 220},
          {.name = "AntiAircraftGun", .pos = {0, 0, 200}, .heading = 180, .hp = 280},
          // Parked among the crates, in line with the way in between the walls: a missile lock
          // on them clears the crates too.
          {.name = "minijeep", .pos = {0, 0, 233}, .heading = 90, .hp = 150},
          {.name = "VEHICLE_SUV", .pos = {-100, 0, 384.5f}, .heading = 90, .hp = 120},
          {.name = "minijeep", .pos = {100, 0, 384.5f}, .heading = 90, .hp = 150},
      },
      .blocks = Blocks({{{0, 1.5f, 230}, 6}, {{-100, 1.5f, 380}, 3}, {{100, 1.5f, 380}, 3}}),
      .aircraft = {
          {.name = "Mi24", .pos = {350, 70, 600}, .heading = 220, .activationDistance = 450, .hp = 450},
      },
      .jets = 5,
      .bunkers = 5,
  });
  // Mission 9: an island command post.
  v.push_back({
      .scene = "level9",
      .terrainHalf = 1500,
      .groundColor = {0.45f, 0.5f, 0.3f},
      .water = {
          {.pos = {0, 0.2f, -300}, .size = {3000, 0.4f, 600}},
          {.pos = {0, 0.2f, 650}, .size = {3000, 0.4f, 700}},
      },
      .barriers = {
          {.pos = {-200, 30, 150}, .size = {60, 60, 60}},
      },
      .lowerY = 10,
      .upperY = 150,
      .fuelSeconds = 800,
      .playerStart = {0, 50, -650},
      .playerHeading = 0,
      .turrets = {
          {.name = "turretsmisile", .pos = {-80, 2.5f, 60}, .range = 440, .delay = 1.9f, .hp = 400},
          {.name = "turretsmisile", .pos = {80, 2.5f, 60}, .range = 440, .delay = 1.9f, .hp = 400},
          {.name = "turretsmisile", .pos = {0, 2.5f, 240}, .range = 480, .delay = 1.9f, .hp = 400},
          {.name = "turretsrocket", .pos = {-50, 2.5f, 160}, .range = 380, .delay = 1.2f, .hp = 280},
          {.name = "turretsrocket", .pos = {50, 2.5f, 160}, .range = 380, .delay = 1.2f, .hp = 280},
      },
      .targets = {
          {.name = "APC", .pos = {30, 0, 130}, .heading = 0, .hp = 320},
          {.name = "AntiAircraftGun", .pos = {-100, 0, 200}, .heading = 0, .hp = 280},
          {.name = "AntiAircraftGun", .pos = {100, 0, 200}, .heading = 0, .hp = 280},
          {.name = "WoodenWatchTower1", .pos = {0, 0, 280}, .heading = 0, .hp = 160},
          {.name = "Tents", .pos = {-40, 0, 220}, .heading = 0, .hp = 100},
          // Parked in front of the crates: a missile lock on them clears the crates too.
          {.name = "minijeep", .pos = {0, 0, 175.5f}, .heading = 90, .hp = 150},
          {.name = "VEHICLE_SUV", .pos = {-60, 0, 85.5f}, .heading = 90, .hp = 120},
          {.name = "minijeep", .pos = {60, 0, 85.5f}, .heading = 90, .hp = 150},
      },
      .blocks = Blocks({{{0, 1.5f, 180}, 6}, {{-60, 1.5f, 90}, 3}, {{60, 1.5f, 90}, 3}}),
      .aircraft = {
          {.name = "Mi24", .pos = {-300, 70, 400}, .heading = 130, .activationDistance = 450, .hp = 450},
          {.name = "Mi24", .pos = {300, 70, 400}, .heading = 230, .activationDistance = 450, .hp = 450},
      },
      .jets = 5,
      .bunkers = 5,
  });
  // Mission 10: the enemy headquarters.
  v.push_back({
      .scene = "level10",
      .terrainHalf = 1600,
      .groundColor = {0.38f, 0.38f, 0.3f},
      .water = {
          {.pos = {-500, 0.2f, -300}, .size = {400, 0.4f, 400}},
      },
      .barriers = {
          {.pos = {-180, 40, 250}, .size = {80, 80, 80}},
          {.pos = {180, 40, 250}, .size = {80, 80, 80}},
          {.pos = {0, 30, 650}, .size = {300, 60, 40}},
      },
      .lowerY = 12,
      .upperY = 160,
      .fuelSeconds = 900,
      .playerStart = {0, 55, -700},
      .playerHeading = 0,
      .turrets = {
          {.name = "turretsmisile", .pos = {-100, 2.5f, 150}, .range = 460, .delay = 1.8f, .hp = 420},
          {.name = "turretsmisile", .pos = {100, 2.5f, 150}, .range = 460, .delay = 1.8f, .hp = 420},
          {.name = "turretsmisile", .pos = {0, 2.5f, 420}, .range = 480, .delay = 1.8f, .hp = 420},
          {.name = "turretsrocket", .pos = {-60, 2.5f, 300}, .range = 400, .delay = 1.1f, .hp = 300},
          {.name = "turretsrocket", .pos = {60, 2.5f, 300}, .range = 400, .delay = 1.1f, .hp = 300},
          {.name = "turretsrocket", .pos = {0, 2.5f, 80}, .range = 400, .delay = 1.1f, .hp = 300},
      },
      .targets = {
          {.name = "Mi24", .pos = {-60, 0, 480}, .heading = 0, .hp = 400},
          {.name = "APC", .pos = {60, 0, 360}, .heading = 0, .hp = 320},
          {.name = "OilTank", .pos = {-120, 0, 380}, .heading = 0, .hp = 220},
          {.name = "AntiAircraftGun", .pos = {120, 0, 420}, .heading = 180, .hp = 300},
          // Parked in front of the crates: a missile lock on them clears the crates too.
          {.name = "minijeep", .pos = {0, 0, 345.5f}, .heading = 90, .hp = 150},
          {.name = "VEHICLE_SUV", .pos = {-90, 0, 445.5f}, .heading = 90, .hp = 120},
          {.name = "minijeep", .pos = {90, 0, 445.5f}, .heading = 90, .hp = 150},
          {.name = "minijeep", .pos = {0, 0, 525.5f}, .heading = 90, .hp = 150},
          {.name = "Tents", .pos = {30, 0, 500}, .heading = 0, .hp = 100},
          {.name = "WoodenWatchTower1", .pos = {-150, 0, 500}, .heading = 0, .hp = 160},
      },
      .blocks = Blocks({{{0, 1.5f, 350}, 6}, {{-90, 1.5f, 450}, 3}, {{90, 1.5f, 450}, 3}, {{0, 1.5f, 530}, 3}}),
      .aircraft = {
          {.name = "Mi24", .pos = {-400, 80, 600}, .heading = 150, .activationDistance = 500, .hp = 480},
          {.name = "Mi24", .pos = {400, 80, 600}, .heading = 210, .activationDistance = 500, .hp = 480},
      },
      .jets = 5,
      .bunkers = 6,
      // Out on the approach, beyond the main turrets' reach.
      .groupVolume = {0, 60, -450},
      .groupGuns = {{-40, 0, -420}, {40, 0, -400}},
  });
  // Heights follow two conventions. A turret's pos is its head, so y is 2.5 and BuildTurret hangs
  // the base below it, while a target's pos is on the ground, so y is 0 and BuildTarget raises the
  // parts. The playerStart height must lie between lowerY and upperY, as 40 does between 10 and
  // 120 in mission 1. The vehicles parked in front of crates depend on distance: at z 245.5 before
  // a row at z 250, the row's crate centres are 4.5 to 7.5 units away in plan, inside the player
  // missile's DamageRadius of 12.
  return v;
}
// clang-format on

}  // namespace

// Gives the whole program one shared, read-only set of missions. The reference, and the address of
// any element in it, stays valid until the program ends. MissionBuilder depends on this: it keeps
// a pointer to one element inside the builder it returns, and BuildMission passes that pointer on
// to its steps. Returning the vector by value would leave those pointers dangling as soon as the
// temporary was destroyed.
const std::vector<MissionLayout>& MissionLayouts() {
  // Built on the first call and not at program start, so a caller running during the start-up of
  // another source file still finds the table complete. The language makes this initialization
  // happen once even if several threads arrive together, and if MakeLayouts throws, for instance
  // for lack of memory, the next call tries again. The const matters as well: with no later
  // push_back, the elements cannot be moved away from under the pointers held to them.
  static const std::vector<MissionLayout> layouts = MakeLayouts();
  // The result has ten elements: mission 1 is element 0 with scene "level1", and mission 10 is
  // element 9 with scene "level10". A caller that starts from a mission number must subtract one
  // and check the range, which MissionBuilder does by using at() instead of the index operator.
  return layouts;
}

}  // namespace heliops
