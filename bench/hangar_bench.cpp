// Load time of each hangar scene: a synchronous reload (the old copy destroyed, the new one
// built, created and run for its first frame). Target: 20 ms or less per scene.
#include <benchmark/benchmark.h>

#include "platform/engine/engine.hpp"
#include "scenes/build_list.hpp"
#include "scenes/hangar_scenes.hpp"

namespace {

void BM_HangarSceneLoad(benchmark::State& state, const char* scene) {
  hx::Engine e;
  heliops::RegisterHangarScenes(e);
  e.LoadFirstScene(*e.SceneIndex(scene));
  e.Step(1.0 / 60);
  for (auto _ : state) {
    e.LoadScene(scene);
    e.Step(1.0 / 60);  // the request becomes pending at the end of this frame
    e.Step(1.0 / 60);  // the scene changes, then runs its first frame
  }
  state.counters["objects"] = static_cast<double>(e.AllObjects().size());
}

BENCHMARK_CAPTURE(BM_HangarSceneLoad, mainmenu, "mainmenu")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HangarSceneLoad, loadingScene, "loadingScene")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HangarSceneLoad, storeScene2, "storeScene2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HangarSceneLoad, upgradescene, "upgradescene")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HangarSceneLoad, Missions, "Missions")->Unit(benchmark::kMillisecond);

}  // namespace
