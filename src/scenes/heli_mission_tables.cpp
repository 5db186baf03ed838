// The ten helicopter missions as data: one table per mission, in order of growing difficulty.
#include <array>
#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

#include "scenes/heli_missions.hpp"

namespace heliops {

using hx::Vec3;

namespace {

// A small grid of target blocks around a point, for the tables below.
std::vector<Vec3> Blocks(std::initializer_list<std::pair<Vec3, int>> clusters) {
  std::vector<Vec3> out;
  for (const auto& [c, n] : clusters)
    for (int i = 0; i < n; ++i)
      out.push_back(c + Vec3{static_cast<float>(i % 3) * 6.0f - 6.0f, 0, static_cast<float>(i / 3) * 6.0f});
  return out;
}

std::vector<MissionLayout> MakeLayouts() {
  std::vector<MissionLayout> v;
  // Mission 1: a lightly held supply camp by a lake; two turrets, one dormant gunship.
  v.push_back({"level1", 1000, {0.36f, 0.42f, 0.25f}, {{{-320, 0.2f, -80}, {300, 0.4f, 260}}},
               {{{260, 20, -160}, {60, 40, 60}}, {{-260, 25, 320}, {80, 50, 80}}, {{40, 15, 420}, {50, 30, 40}}},
               10, 120, 600, {0, 40, -420}, 0,
               {{"turretsmisile", {70, 2.5f, 170}, 350, 3.0f, 300}, {"turretsrocket", {-90, 2.5f, 110}, 300, 2.0f, 200}},
               {{"minijeep", {30, 0, 40}, 30, 150},
                {"APC", {-40, 0, 70}, -20, 300},
                {"AntiAircraftGun", {110, 0, 230}, 180, 250},
                {"Tents", {-130, 0, 190}, 10, 100},
                {"OilTank", {160, 0, 80}, 0, 200},
                {"VEHICLE_SUV", {10, 0, 203}, 90, 120},  // parked by the crates: a missile lock clears them too
                {"WoodenWatchTower1", {-60, 0, 270}, 0, 150}},
               Blocks({{{0, 1.5f, 200}, 6}, {{160, 1.5f, 100}, 2}}),
               {{"Mi24", {220, 50, 480}, 200, 350, 400}}});
  // Mission 2: a river crossing with vehicles on both banks.
  v.push_back({"level2", 1000, {0.4f, 0.45f, 0.28f}, {{{0, 0.2f, 150}, {2000, 0.4f, 90}}},
               {{{-300, 30, -200}, {80, 60, 80}}, {{320, 30, 350}, {90, 60, 70}}},
               10, 120, 600, {0, 40, -450}, 0,
               {{"turretsrocket", {-60, 2.5f, 60}, 320, 2.0f, 220}, {"turretsrocket", {80, 2.5f, 250}, 320, 2.0f, 220},
                {"turretsmisile", {0, 2.5f, 330}, 360, 3.0f, 300}},
               {{"minijeep", {-30, 0, 40}, 0, 150}, {"minijeep", {40, 0, 260}, 180, 150},
                {"VEHICLE_SUV", {-80, 0, 280}, 45, 120}, {"APC", {100, 0, 50}, 90, 300}},
               Blocks({{{-20, 1.5f, 70}, 4}, {{30, 1.5f, 280}, 5}}), {}});
  // Mission 3: an oil depot in the desert.
  v.push_back({"level3", 1100, {0.7f, 0.62f, 0.42f}, {},
               {{{200, 25, 0}, {70, 50, 120}}, {{-220, 25, 250}, {90, 50, 90}}},
               12, 130, 650, {0, 45, -480}, 0,
               {{"turretsmisile", {-70, 2.5f, 150}, 380, 2.8f, 320}, {"turretsmisile", {90, 2.5f, 220}, 380, 2.8f, 320},
                {"turretsrocket", {0, 2.5f, 90}, 320, 1.8f, 220}},
               {{"OilTank", {-30, 0, 180}, 0, 200}, {"OilTank", {20, 0, 190}, 0, 200}, {"OilTank", {40, 0, 240}, 0, 200},
                {"Tents", {-100, 0, 260}, 30, 100}, {"VEHICLE_SUV", {60, 0, 120}, 0, 120}},
               Blocks({{{0, 1.5f, 210}, 6}, {{-90, 1.5f, 120}, 3}}), {}});
  // Mission 4: a forward airstrip guarded by gunships and anti-aircraft guns.
  v.push_back({"level4", 1200, {0.34f, 0.4f, 0.26f}, {{{350, 0.2f, -250}, {250, 0.4f, 250}}},
               {{{-300, 30, 100}, {100, 60, 60}}},
               10, 130, 650, {0, 40, -500}, 0,
               {{"turretsmisile", {-80, 2.5f, 200}, 380, 2.6f, 320}, {"turretsrocket", {80, 2.5f, 160}, 330, 1.6f, 240}},
               {{"AntiAircraftGun", {-40, 0, 280}, 180, 260}, {"AntiAircraftGun", {50, 0, 300}, 180, 260},
                {"Mi24", {0, 0, 360}, 0, 400}, {"APC", {120, 0, 240}, -90, 300}},
               Blocks({{{0, 1.5f, 250}, 6}, {{-120, 1.5f, 300}, 3}}),
               {{"Mi24", {300, 60, 500}, 220, 400, 420}}});
  // Mission 5: a forest outpost of watch towers.
  v.push_back({"level5", 1200, {0.22f, 0.36f, 0.2f}, {},
               {{{150, 35, 100}, {60, 70, 60}}, {{-160, 35, 300}, {60, 70, 60}}, {{0, 30, -150}, {120, 60, 40}}},
               12, 140, 700, {0, 50, -520}, 0,
               {{"turretsrocket", {-60, 2.5f, 200}, 340, 1.6f, 240}, {"turretsrocket", {70, 2.5f, 260}, 340, 1.6f, 240},
                {"turretsmisile", {0, 2.5f, 400}, 400, 2.6f, 340}},
               {{"WoodenWatchTower1", {-100, 0, 180}, 0, 150}, {"WoodenWatchTower1", {100, 0, 220}, 0, 150},
                {"WoodenWatchTower1", {0, 0, 340}, 0, 150}, {"Tents", {-40, 0, 280}, 0, 100}, {"minijeep", {40, 0, 300}, 0, 150}},
               Blocks({{{0, 1.5f, 260}, 6}, {{-80, 1.5f, 360}, 3}, {{90, 1.5f, 380}, 3}}), {}});
  // Mission 6: a coastal harbour.
  v.push_back({"level6", 1300, {0.5f, 0.5f, 0.35f}, {{{0, 0.2f, 700}, {2600, 0.4f, 1200}}},
               {{{-250, 20, 200}, {80, 40, 200}}},
               10, 140, 700, {0, 45, -550}, 0,
               {{"turretsmisile", {-60, 2.5f, 120}, 400, 2.4f, 340}, {"turretsmisile", {80, 2.5f, 90}, 400, 2.4f, 340},
                {"turretsrocket", {0, 2.5f, 40}, 350, 1.5f, 250}},
               {{"OilTank", {-20, 0, 60}, 0, 200}, {"APC", {40, 0, 20}, 0, 300}, {"VEHICLE_SUV", {-70, 0, 30}, 0, 120},
                {"AntiAircraftGun", {120, 0, 60}, 180, 260}},
               Blocks({{{0, 1.5f, 80}, 6}, {{-110, 1.5f, 60}, 3}, {{110, 1.5f, 20}, 3}}),
               {{"Mi24", {-300, 70, 300}, 140, 450, 420}}});
  // Mission 7: a mountain pass.
  v.push_back({"level7", 1300, {0.45f, 0.42f, 0.36f}, {},
               {{{-120, 50, 0}, {80, 100, 600}}, {{120, 50, 0}, {80, 100, 600}}, {{0, 40, 500}, {100, 80, 60}}},
               12, 150, 750, {0, 55, -560}, 0,
               {{"turretsrocket", {-40, 2.5f, -100}, 360, 1.4f, 260}, {"turretsrocket", {40, 2.5f, 0}, 360, 1.4f, 260},
                {"turretsmisile", {0, 2.5f, 150}, 420, 2.2f, 360}, {"turretsmisile", {-30, 2.5f, 300}, 420, 2.2f, 360}},
               {{"APC", {0, 0, 60}, 0, 300}, {"APC", {20, 0, 200}, 0, 300}, {"minijeep", {-20, 0, 250}, 0, 150},
                {"Tents", {0, 0, 380}, 0, 100}},
               Blocks({{{0, 1.5f, 100}, 3}, {{0, 1.5f, 260}, 6}, {{0, 1.5f, 400}, 3}}), {}});
  // Mission 8: a fortified fuel base.
  v.push_back({"level8", 1400, {0.6f, 0.55f, 0.4f}, {},
               {{{0, 20, 120}, {300, 40, 8}}, {{0, 20, 420}, {300, 40, 8}}},
               12, 150, 750, {0, 55, -600}, 0,
               {{"turretsmisile", {-120, 2.5f, 200}, 420, 2.0f, 380}, {"turretsmisile", {120, 2.5f, 200}, 420, 2.0f, 380},
                {"turretsrocket", {-60, 2.5f, 330}, 360, 1.3f, 260}, {"turretsrocket", {60, 2.5f, 330}, 360, 1.3f, 260}},
               {{"OilTank", {-40, 0, 260}, 0, 220}, {"OilTank", {40, 0, 260}, 0, 220}, {"OilTank", {0, 0, 300}, 0, 220},
                {"AntiAircraftGun", {0, 0, 200}, 180, 280}, {"VEHICLE_SUV", {90, 0, 380}, 0, 120}},
               Blocks({{{0, 1.5f, 230}, 6}, {{-100, 1.5f, 380}, 3}, {{100, 1.5f, 380}, 3}}),
               {{"Mi24", {350, 70, 600}, 220, 450, 450}}});
  // Mission 9: an island command post.
  v.push_back({"level9", 1500, {0.45f, 0.5f, 0.3f}, {{{0, 0.2f, -300}, {3000, 0.4f, 600}}, {{0, 0.2f, 650}, {3000, 0.4f, 700}}},
               {{{-200, 30, 150}, {60, 60, 60}}},
               10, 150, 800, {0, 50, -650}, 0,
               {{"turretsmisile", {-80, 2.5f, 60}, 440, 1.9f, 400}, {"turretsmisile", {80, 2.5f, 60}, 440, 1.9f, 400},
                {"turretsmisile", {0, 2.5f, 240}, 440, 1.9f, 400}, {"turretsrocket", {-50, 2.5f, 160}, 380, 1.2f, 280},
                {"turretsrocket", {50, 2.5f, 160}, 380, 1.2f, 280}},
               {{"APC", {0, 0, 120}, 0, 320}, {"AntiAircraftGun", {-100, 0, 200}, 0, 280},
                {"AntiAircraftGun", {100, 0, 200}, 0, 280}, {"WoodenWatchTower1", {0, 0, 280}, 0, 160},
                {"Tents", {-40, 0, 220}, 0, 100}},
               Blocks({{{0, 1.5f, 180}, 6}, {{-60, 1.5f, 90}, 3}, {{60, 1.5f, 90}, 3}}),
               {{"Mi24", {-300, 70, 400}, 130, 450, 450}, {"Mi24", {300, 70, 400}, 230, 450, 450}}});
  // Mission 10: the enemy headquarters.
  v.push_back({"level10", 1600, {0.38f, 0.38f, 0.3f}, {{{-500, 0.2f, -300}, {400, 0.4f, 400}}},
               {{{-180, 40, 250}, {80, 80, 80}}, {{180, 40, 250}, {80, 80, 80}}, {{0, 30, 650}, {300, 60, 40}}},
               12, 160, 900, {0, 55, -700}, 0,
               {{"turretsmisile", {-100, 2.5f, 150}, 460, 1.8f, 420}, {"turretsmisile", {100, 2.5f, 150}, 460, 1.8f, 420},
                {"turretsmisile", {0, 2.5f, 420}, 460, 1.8f, 420}, {"turretsrocket", {-60, 2.5f, 300}, 400, 1.1f, 300},
                {"turretsrocket", {60, 2.5f, 300}, 400, 1.1f, 300}, {"turretsrocket", {0, 2.5f, 80}, 400, 1.1f, 300}},
               {{"Mi24", {-60, 0, 480}, 0, 400}, {"APC", {60, 0, 360}, 0, 320}, {"OilTank", {-120, 0, 380}, 0, 220},
                {"AntiAircraftGun", {120, 0, 420}, 180, 300}, {"VEHICLE_SUV", {0, 0, 220}, 0, 120},
                {"minijeep", {-30, 0, 260}, 0, 150}, {"Tents", {30, 0, 500}, 0, 100},
                {"WoodenWatchTower1", {-150, 0, 500}, 0, 160}},
               Blocks({{{0, 1.5f, 350}, 6}, {{-90, 1.5f, 450}, 3}, {{90, 1.5f, 450}, 3}, {{0, 1.5f, 530}, 3}}),
               {{"Mi24", {-400, 80, 600}, 150, 500, 480}, {"Mi24", {400, 80, 600}, 210, 500, 480}}});
  // Jets from the carrier and the bunkers the spawner keeps: the threat grows with the missions.
  constexpr std::array<std::pair<int, float>, 10> kAir = {
      {{3, 3}, {3, 3}, {3, 3}, {3, 4}, {4, 4}, {4, 4}, {4, 5}, {5, 5}, {5, 5}, {5, 6}}};
  for (std::size_t i = 0; i < v.size(); ++i) std::tie(v[i].jets, v[i].bunkers) = kAir[i];
  return v;
}

}  // namespace

const std::vector<MissionLayout>& MissionLayouts() {
  static const std::vector<MissionLayout> layouts = MakeLayouts();
  return layouts;
}

}  // namespace heliops
