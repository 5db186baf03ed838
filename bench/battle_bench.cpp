// The timed battle as the game builds it: one 1/60 s frame with every enemy soldier and the
// squad awake and fighting around the commando (physics included), and the scene's load.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "commando/battle_controler.hpp"
#include "frame_stages.hpp"
#include "platform/engine/engine.hpp"
#include "platform/kits/shooter/damage.hpp"
#include "platform/kits/shooter/player.hpp"
#include "platform/kits/shooter/soldier.hpp"
#include "scenes/build_list.hpp"

namespace {

constexpr double kDt = 1.0 / 60.0;

struct Battle {
  hx::Engine e;
  Battle() {
    heliops::RegisterBuildList(e);
    e.LoadFirstScene(*e.SceneIndex("Battle"));
    e.Step(kDt);
  }
};

// Every enemy of the container active and gathered on the field with the squad and the commando
// among them, none of them able to die, so the fight goes on for the whole run.
struct Fight : Battle {
  int enemies = 0, squad = 0;
  Fight() {
    heliops::BattleControler* battle = heliops::BattleControler::instance.get();
    hx::GameObject* container = battle->GameObjectContainAllEnemy.get();  // hidden: Find does not see it
    battle->timeleft = 1e9f;
    // A ring of enemies facing a clear patch of the field, the squad and the commando in its middle.
    const hx::Vec3 centre{60, 0, -20};
    auto enemiesList = container->GetComponentsInChildren<hx::kits::EnemyAI>(true);
    const float n = static_cast<float>(enemiesList.size());
    int i = 0;
    // Placed while still hidden: a soldier takes its heading when it wakes.
    for (hx::kits::EnemyAI* ai : enemiesList) {
      const float a = 6.2831853f * static_cast<float>(i) / n;
      ai->transform().SetPosition(centre + hx::Vec3{18 * std::sin(a), 0, 18 * std::cos(a)});
      ai->transform().SetEulerAngles({0, a * 57.29578f + 180, 0});
      ai->Waypoints.clear();
      ++i;
    }
    enemies = i;
    container->SetActive(true);
    for (hx::kits::EnemyAI* ai : enemiesList) ai->Health()->HitPoints = 1 << 30;
    for (hx::kits::SquadMember* s : e.FindObjectsOfType<hx::kits::SquadMember>()) {
      // Side by side, facing the same way: none stands in another's line of fire.
      s->transform().SetPosition(centre + hx::Vec3{static_cast<float>(squad) * 4 - 6, 0, 2});
      if (s->Health()) s->Health()->HitPoints = 1 << 30;
      ++squad;
    }
    hx::GameObject* commando = hx::Find("RFPSPlayer");
    commando->transform().SetPosition(centre + hx::Vec3{0, 0, -3});
    commando->GetComponent<hx::kits::FPSPlayer>()->HitPoints = 1 << 30;
    for (int k = 0; k < 120; ++k) Frame();  // everyone notices everyone
  }
  void Frame() {
    e.Step(kDt);
    stages.Add(e.profile());
  }
  StageTotals stages;
};

void BM_BattleFightFrame(benchmark::State& state) {
  Fight f;
  for (auto _ : state) f.Frame();
  int fighting = 0, shots = 0;
  int attacking = 0, chasing = 0;
  for (hx::kits::EnemyAI* ai : f.e.FindObjectsOfType<hx::kits::EnemyAI>()) {
    attacking += ai->Mode == hx::kits::EnemyAI::State::Attack;
    chasing += ai->Mode == hx::kits::EnemyAI::State::Chase;
    fighting += ai->Target.get() != nullptr;
    shots += ai->ShotsFired;
  }
  for (hx::kits::SquadMember* s : f.e.FindObjectsOfType<hx::kits::SquadMember>()) {
    fighting += s->Target.get() != nullptr;
    shots += s->ShotsFired;
  }
  f.stages.Report(state);
  state.counters["enemies"] = f.enemies;
  state.counters["attacking"] = attacking;
  state.counters["chasing"] = chasing;
  state.counters["squad"] = f.squad;
  state.counters["withTarget"] = fighting;
  state.counters["shotsPerFrame"] = static_cast<double>(shots) / static_cast<double>(f.stages.frames);
  state.counters["objects"] = static_cast<double>(f.e.AllObjects().size());
}
BENCHMARK(BM_BattleFightFrame)->Unit(benchmark::kMicrosecond);

void BM_BattleLoad(benchmark::State& state) {
  Battle b;
  const int index = *b.e.SceneIndex("Battle");
  for (auto _ : state) {
    b.e.LoadScene(index);
    b.e.Step(kDt);
  }
  state.counters["objects"] = static_cast<double>(b.e.AllObjects().size());
}
BENCHMARK(BM_BattleLoad)->Unit(benchmark::kMillisecond);

}  // namespace
