// The first helicopter mission as the game builds it: one 1/60 s frame with every turret firing
// at the player and 50 projectiles in flight (physics included), and the scene's load.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "flight/damage_manager.hpp"
#include "flight/heli_controller.hpp"
#include "flight/turretfire.hpp"
#include "frame_stages.hpp"
#include "platform/engine/engine.hpp"
#include "platform/kits/flight_combat/weapons.hpp"
#include "scenes/build_list.hpp"
#include "scenes/heli_missions.hpp"

namespace {

constexpr double kDt = 1.0 / 60.0;

struct Fight {
  hx::Engine e;
  std::vector<hx::Ref<hx::GameObject>> shots;
  int turrets = 0, firing = 0;
  unsigned next = 0;

  explicit Fight(int rockets = 44) {
    heliops::RegisterHeliMissions(e);
    e.LoadFirstScene(*e.SceneIndex("level1"));
    e.Step(kDt);
    // The helicopter hangs where the camp's two turrets and the two guns of the enemy group it wakes
    // all reach it.
    hx::GameObject* heli = hx::Find("Appache");
    heli->transform().SetPosition({-10, 30, -100});
    heli->GetComponent<heliops::DamageManager>()->HP = 1 << 30;  // it must outlive the run
    shots.resize(size_t(rockets));                               // 44: with the turrets' own shots, about 50 in flight
    for (int i = 0; i < 10; ++i) Frame();                        // the enemy group shows itself
    turrets = static_cast<int>(e.FindObjectsOfType<heliops::Turretfire>().size());
    for (int i = 0; i < 120; ++i) Frame();  // turrets turn onto the helicopter; the sky fills
    for (heliops::Turretfire* t : e.FindObjectsOfType<heliops::Turretfire>()) firing += t->fire;
  }
  // Keeps rockets in flight across the sky, away from everything they could hit.
  void TopUp() {
    for (size_t i = 0; i < shots.size(); ++i) {
      auto& s = shots[i];
      if (s) continue;
      float a = static_cast<float>(next++ % 360);
      hx::Vec3 from{-600 + static_cast<float>(next % 40) * 30, 300, -600};
      // A crowded sky is spread over a grid of launch points, so its rockets do not meet one another.
      if (i >= 44)
        from = {-600 + static_cast<float>(i % 25) * 40, 300 + static_cast<float>(i / 250) * 40,
                -600 + static_cast<float>(i / 25 % 10) * 40};
      s = e.Instantiate("Rocket", from, hx::Quat::Euler(-5, a * 0.25f, 0));
    }
  }
  void Frame() {
    TopUp();
    e.Step(kDt);
    stages.Add(e.profile());
  }
  StageTotals stages;
};

void BM_Level1FightFrame(benchmark::State& state) {
  Fight f;
  for (auto _ : state) f.Frame();
  int inFlight = 0, turretShots = 0;
  f.e.ForEachObject([&](hx::GameObject& o) {
    if (!o.GetComponent<hx::kits::Projectile>()) return;
    ++inFlight;
    turretShots += o.name == "TurretMissile(Clone)";
  });
  state.counters["turretMissiles"] = turretShots;
  if (hx::GameObject* h = hx::Find("Appache"))
    state.counters["damageTakenPerFrame"] =
        static_cast<double>((1 << 30) - h->GetComponent<heliops::DamageManager>()->HP) /
        static_cast<double>(state.iterations());
  f.stages.Report(state);
  state.counters["turrets"] = f.turrets;
  state.counters["turretsFiring"] = f.firing;
  state.counters["projectiles"] = inFlight;
  state.counters["objects"] = static_cast<double>(f.e.AllObjects().size());
}
BENCHMARK(BM_Level1FightFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same fight with N rockets kept in flight: what a crowded sky costs ("projectiles" counts all
// shots, the turrets' included; goal: 500 within 0.17 ms).
void BM_Level1Projectiles(benchmark::State& state) {
  Fight f(int(state.range(0)));
  for (auto _ : state) f.Frame();
  int inFlight = 0;
  f.e.ForEachObject([&](hx::GameObject& o) { inFlight += o.GetComponent<hx::kits::Projectile>() != nullptr; });
  f.stages.Report(state);
  state.counters["projectiles"] = inFlight;
}
BENCHMARK(BM_Level1Projectiles)->Arg(500)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_Level1Load(benchmark::State& state) {
  hx::Engine e;
  heliops::RegisterHeliMissions(e);
  const int index = *e.SceneIndex("level1");
  e.LoadFirstScene(index);
  e.Step(kDt);
  for (auto _ : state) {
    e.LoadScene(index);
    e.Step(kDt);  // the old scene goes, the new one is built and gets its creation steps
  }
}
BENCHMARK(BM_Level1Load)->Unit(benchmark::kMillisecond);

// Every mission: one load (old scene out, new one built, creation steps) and its first frame.
void BM_MissionLoad(benchmark::State& state) {
  hx::Engine e;
  heliops::RegisterHeliMissions(e);
  const int index = *e.SceneIndex("level" + std::to_string(state.range(0)));
  e.LoadFirstScene(index);
  e.Step(kDt);
  for (auto _ : state) {
    e.LoadScene(index);
    e.Step(kDt);
  }
}
BENCHMARK(BM_MissionLoad)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);

// Every mission left alone headless, its first minute over and over: the frames a second of the
// wall clock, as a multiple of real time ("x_real_time", goal >= 1500).
void BM_MissionIdle(benchmark::State& state) {
  hx::Engine e;
  heliops::RegisterHeliMissions(e);
  const int index = *e.SceneIndex("level" + std::to_string(state.range(0)));
  e.LoadFirstScene(index);
  e.Step(kDt);
  int frame = 0;
  StageTotals stages;
  for (auto _ : state) {
    if (++frame == 3600) {
      state.PauseTiming();
      e.LoadScene(index);
      e.Step(kDt);
      frame = 0;
      state.ResumeTiming();
    }
    e.Step(kDt);
    stages.Add(e.profile());
  }
  stages.Report(state);
  state.counters["x_real_time"] = benchmark::Counter(kDt, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MissionIdle)->DenseRange(1, 10)->Unit(benchmark::kMicrosecond);

}  // namespace
