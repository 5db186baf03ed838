// Engine dispatch and delayed invocations.
#include <benchmark/benchmark.h>

#include "platform/engine/engine.hpp"

namespace {

struct Busy : hx::Component {
  HX_COMPONENT(Busy)
 public:
  int n = 0;
  void Update() override { ++n; }
  void LateUpdate() override { ++n; }
  void FixedUpdate() override { ++n; }
  void Tick() { ++n; }
  void Operations(hx::Ops& ops) override { ops.Add("Tick", &Busy::Tick); }
};

// One frame of 10,000 enabled components, each with per-frame, after-all-updates and
// physics-step callbacks (dt 0.02: exactly one physics step a frame).
void BM_Dispatch10k(benchmark::State& state) {
  hx::Engine e;
  e.AddScene(0, "bench", [](hx::SceneBuild& b) {
    for (int i = 0; i < 10000; ++i) b.engine.CreateObject("o")->AddComponent<Busy>();
  });
  e.LoadFirstScene(0);
  e.Step(0.02);
  for (auto _ : state) e.Step(0.02);
  state.counters["callbacks/frame"] = 30000;
  state.counters["per_callback"] =
      benchmark::Counter(30000.0 * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_Dispatch10k)->Unit(benchmark::kMillisecond);

// 10,000 pending delayed invocations: schedule them all, then fire them all in one frame.
void BM_Invoke10k(benchmark::State& state) {
  hx::Engine e;
  e.AddScene(0, "bench", [](hx::SceneBuild& b) {
    for (int i = 0; i < 100; ++i) b.engine.CreateObject("o")->AddComponent<Busy>();
  });
  e.LoadFirstScene(0);
  e.Step(0.02);
  auto targets = e.FindObjectsOfType<Busy>();
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) targets[static_cast<std::size_t>(i % 100)]->Invoke("Tick", 0.001f * (i % 16));
    e.Step(0.02);
  }
  state.counters["per_invocation"] =
      benchmark::Counter(10000.0 * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_Invoke10k)->Unit(benchmark::kMillisecond);

}  // namespace
