// The campaign's missions scene as the game builds it: one 1/60 s frame of the base mission with
// its sixteen soldiers awake and fighting the commando (physics included), and the scene's load.
#include <benchmark/benchmark.h>

#include <string>

#include "frame_stages.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/kits/shooter/damage.hpp"
#include "platform/kits/shooter/player.hpp"
#include "platform/kits/shooter/soldier.hpp"
#include "scenes/build_list.hpp"

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int kBaseMission = 6;

struct Missions {
  hx::Engine e;
  explicit Missions(int mission) {
    heliops::RegisterBuildList(e);
    e.store().SetInt("CurrentLevels", mission);
    e.LoadFirstScene(*e.SceneIndex("CampaignMissions"));
    e.Step(kDt);
  }
};

// The commando in the middle of the base, none able to die, so the fight lasts the whole run.
struct Fight : Missions {
  int enemies = 0;
  Fight() : Missions(kBaseMission) {
    hx::GameObject* commando = hx::Find("RFPSPlayer");
    commando->transform().SetPosition({0, 0, 118});
    commando->GetComponent<hx::kits::FPSPlayer>()->HitPoints = 1 << 30;
    for (hx::kits::EnemyAI* ai : e.FindObjectsOfType<hx::kits::EnemyAI>())
      if (ai->gameObject().name == "Enemy") {
        ai->Health()->HitPoints = 1 << 30;
        ++enemies;
      }
    for (int k = 0; k < 120; ++k) Frame();  // everyone notices him
  }
  void Frame() {
    e.Step(kDt);
    stages.Add(e.profile());
  }
  StageTotals stages;
};

void BM_CampaignFightFrame(benchmark::State& state) {
  Fight f;
  for (auto _ : state) f.Frame();
  int attacking = 0, shots = 0;
  for (hx::kits::EnemyAI* ai : f.e.FindObjectsOfType<hx::kits::EnemyAI>()) {
    attacking += ai->Mode == hx::kits::EnemyAI::State::Attack;
    shots += ai->ShotsFired;
  }
  f.stages.Report(state);
  state.counters["enemies"] = f.enemies;
  state.counters["attacking"] = attacking;
  state.counters["shotsPerFrame"] = static_cast<double>(shots) / static_cast<double>(f.stages.frames);
  state.counters["objects"] = static_cast<double>(f.e.AllObjects().size());
}
BENCHMARK(BM_CampaignFightFrame)->Unit(benchmark::kMicrosecond);

void BM_CampaignLoad(benchmark::State& state) {
  Missions m(kBaseMission);
  const int index = *m.e.SceneIndex("CampaignMissions");
  for (auto _ : state) {
    m.e.LoadScene(index);
    m.e.Step(kDt);
  }
  state.counters["objects"] = static_cast<double>(m.e.AllObjects().size());
}
BENCHMARK(BM_CampaignLoad)->Unit(benchmark::kMillisecond);

}  // namespace
