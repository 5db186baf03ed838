// The navigation mesh of each commando scene built from its solid geometry, as the scene does when
// it loads (goal: 5 ms or less a scene), and a path across the battle's field into the yard.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/engine.hpp"
#include "platform/kits/shooter/navigation_area.hpp"
#include "scenes/build_list.hpp"

namespace {

constexpr double kDt = 1.0 / 60.0;

struct Scene {
  hx::Engine e;
  hx::kits::NavigationArea* area = nullptr;
  explicit Scene(const char* name) {
    heliops::RegisterBuildList(e);
    e.LoadFirstScene(*e.SceneIndex(name));
    e.Step(kDt);
    area = e.FindObjectOfType<hx::kits::NavigationArea>();
  }
};

void NavMeshBuild(benchmark::State& state, const char* scene) {
  Scene s(scene);
  if (!s.area) {
    state.SkipWithError("the scene has no navigation area");
    return;
  }
  hx::nav::BuildSettings settings;
  settings.min = s.area->Min;
  settings.max = s.area->Max;
  settings.cellSize = s.area->CellSize;
  int polygons = 0;
  for (auto _ : state) {
    const hx::nav::Geometry g = hx::kits::NavigationArea::CollectGeometry(s.e, s.area->Min, s.area->Max);
    auto mesh = hx::nav::NavMesh::Build(g, settings);
    if (!mesh) {
      state.SkipWithError("nothing walkable was built");
      return;
    }
    polygons = mesh->PolygonCount();
    benchmark::DoNotOptimize(mesh);
  }
  state.counters["polygons"] = polygons;
}
BENCHMARK_CAPTURE(NavMeshBuild, Battle, "Battle")->Unit(benchmark::kMillisecond);

// The scene loaded again in the same run (the battle after each of the commando's deaths): its
// geometry is collected and its mesh found among those built before.
void NavMeshReload(benchmark::State& state, const char* scene) {
  Scene s(scene);
  if (!s.area || !s.area->Mesh()) {
    state.SkipWithError("the scene has no navigation mesh");
    return;
  }
  hx::nav::BuildSettings settings;
  settings.min = s.area->Min;
  settings.max = s.area->Max;
  settings.cellSize = s.area->CellSize;
  for (auto _ : state) {
    const hx::nav::Geometry g = hx::kits::NavigationArea::CollectGeometry(s.e, s.area->Min, s.area->Max);
    auto mesh = hx::kits::NavigationArea::MeshFor(g, settings);
    if (mesh.get() != s.area->Mesh()) {
      state.SkipWithError("the reload built a mesh of its own");
      return;
    }
    benchmark::DoNotOptimize(mesh);
  }
}
BENCHMARK_CAPTURE(NavMeshReload, Battle, "Battle")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NavMeshReload, CampaignMissions, "CampaignMissions")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NavMeshBuild, CampaignMissions, "CampaignMissions")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NavMeshBuild, Paradrop, "Paradrop")->Unit(benchmark::kMillisecond);

void NavPathFieldToYard(benchmark::State& state) {
  Scene s("Battle");
  const hx::nav::NavMesh* mesh = s.area ? s.area->Mesh() : nullptr;
  if (!mesh) {
    state.SkipWithError("no mesh");
    return;
  }
  std::size_t corners = 0;
  for (auto _ : state) {
    auto path = mesh->Path({60, 0, 40}, {-8, 0, -130});
    corners = path.size();
    benchmark::DoNotOptimize(path);
  }
  if (corners < 3) state.SkipWithError("no way round the base wall through the gate");
  state.counters["corners"] = static_cast<double>(corners);
}
BENCHMARK(NavPathFieldToYard)->Unit(benchmark::kMicrosecond);

}  // namespace
