// The missions scene's layout: what each mission's things are near.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commando/mission_controller.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/kits/map/minimap.hpp"
#include "platform/kits/shooter/shooter.hpp"
#include "progress/keys.hpp"
#include "progress/scene_catalogue.hpp"
#include "scenes/build_list.hpp"

namespace {

using hx::Vec3;

float Flat(Vec3 a, Vec3 b) { return hx::Distance(Vec3{a.x, 0, a.z}, Vec3{b.x, 0, b.z}); }

// Distance on the ground from p to the straight way from a to b.
float ToWay(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab{b.x - a.x, 0, b.z - a.z}, ap{p.x - a.x, 0, p.z - a.z};
  const float len2 = ab.sqrMagnitude();
  const float t = len2 > 0 ? hx::Clamp01(hx::Dot(ap, ab) / len2) : 0;
  return Flat(p, a + ab * t);
}

// The zombie dogs stay out in every mission from 3 on; they must not wait by another mission's
// objectives, nor on the way there from the landing point, where they would bite a commando armed
// for something else.
TEST(CampaignLayout, TheDogsRoamOutOfSightOfEveryOtherMission) {
  hx::Engine e;
  hx::PlayerPrefs::SetInt(heliops::keys::kCurrentLevels, 7);
  heliops::RegisterCampaignScenes(e);
  e.LoadFirstScene(heliops::scenes::kCampaignMissionsIndex);
  e.Step(1.0 / 60);
  auto* mc = heliops::MissionController::instance.get();
  ASSERT_NE(mc, nullptr);
  hx::GameObject* dogs = mc->ZombieDog.get();
  ASSERT_NE(dogs, nullptr);

  std::vector<Vec3> roam;
  float sight = 0;
  for (auto* ai : dogs->GetComponentsInChildren<hx::kits::EnemyAI>(true)) {
    roam.push_back(ai->transform().position());
    for (const auto& w : ai->Waypoints)
      if (w) roam.push_back(w->transform().position());
    sight = std::max(sight, ai->SightRange);
  }
  ASSERT_EQ(roam.size(), 9u) << "three dogs, each with a two-point round";

  struct Thing {
    std::string what;
    Vec3 at;
  };
  std::vector<Thing> things;
  for (std::size_t i = 0; i < mc->MissionsObjects.size(); ++i) {
    if (i == 7) continue;
    if (hx::GameObject* g = mc->MissionsObjects[i].get())
      for (auto* m : g->GetComponentsInChildren<hx::kits::MinimapMarker>(true))
        things.push_back({"mission " + std::to_string(i) + " " + m->gameObject().name, m->transform().position()});
  }
  ASSERT_GT(things.size(), 40u);
  const Vec3 landing{};  // the missions scene starts there without a paradrop
  const float margin = 10;
  for (const Vec3& d : roam)
    for (const Thing& t : things) {
      EXPECT_GT(Flat(d, t.at), sight + margin) << t.what;
      EXPECT_GT(ToWay(d, landing, t.at), sight + margin) << "on the way to " << t.what;
    }
}

}  // namespace
