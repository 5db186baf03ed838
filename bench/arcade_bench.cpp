// The hardest sortie at its busiest: "Sortie12" in a late wave (every kind of enemy at its cap),
// the player's gun firing all the time and the enemies firing back, one 1/60 s frame with physics.
#include <benchmark/benchmark.h>

#include <string>

#include "arcade/sortie_director.hpp"
#include "flight/damage_manager.hpp"
#include "frame_stages.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/kits/flight_combat/weapons.hpp"
#include "scenes/build_list.hpp"

namespace {

constexpr double kDt = 1.0 / 60.0;

struct Dogfight {
  hx::Engine e;
  StageTotals stages;

  Dogfight() {
    heliops::RegisterArcadeScenes(e);
    e.LoadFirstScene(*e.SceneIndex("Sortie12"));
    e.Step(kDt);
    Player()->GetComponent<heliops::DamageManager>()->HP = 1 << 30;  // it must outlive the run
    auto* director = e.FindObjectOfType<heliops::SortieDirector>();
    // Waves until every kind is at its cap: the most the sortie ever has in the air.
    while (director->Wave < 8) {
      for (hx::GameObject* o : e.FindGameObjectsWithTag("Enemy")) hx::Destroy(o);
      e.Step(kDt);
      director->NextWave();
    }
    e.inputFeed().buttonsHeld.insert("Fire1");
    for (int i = 0; i < 300; ++i) Frame();  // they close in; the sky fills with shells
    stages = {};
  }
  hx::GameObject* Player() { return hx::FindWithTag("Player"); }
  void Frame() {
    // Keep the numbers up: whatever the gun brings down comes back.
    auto* director = e.FindObjectOfType<heliops::SortieDirector>();
    if (e.FindGameObjectsWithTag("Enemy").size() < 20) director->NextWave();
    e.Step(kDt);
    stages.Add(e.profile());
  }
};

void BM_SortieDogfightFrame(benchmark::State& state) {
  Dogfight f;
  for (auto _ : state) f.Frame();
  int shots = 0;
  f.e.ForEachObject([&](hx::GameObject& o) { shots += o.GetComponent<hx::kits::Projectile>() != nullptr; });
  f.stages.Report(state);
  state.counters["enemies"] = static_cast<double>(f.e.FindGameObjectsWithTag("Enemy").size());
  state.counters["projectiles"] = shots;
  state.counters["objects"] = static_cast<double>(f.e.AllObjects().size());
}
BENCHMARK(BM_SortieDogfightFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Each sortie: one load and its first frame.
void BM_SortieLoad(benchmark::State& state) {
  hx::Engine e;
  heliops::RegisterArcadeScenes(e);
  const int index = *e.SceneIndex("Sortie" + std::to_string(state.range(0)));
  e.LoadFirstScene(index);
  e.Step(kDt);
  for (auto _ : state) {
    e.LoadScene(index);
    e.Step(kDt);
  }
}
BENCHMARK(BM_SortieLoad)->DenseRange(1, 12, 11)->Unit(benchmark::kMillisecond);

}  // namespace
