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

namespace {

// Component lookups as the physics bridge and the kits make them: by the exact class, by a base
// class (a collider found among the object's other components), and for a class it lacks.
struct Shape : hx::Component {
  HX_COMPONENT(Shape)
};
struct Box : Shape {
  HX_COMPONENT(Box)
};
struct Other1 : hx::Component {
  HX_COMPONENT(Other1)
};
struct Other2 : hx::Component {
  HX_COMPONENT(Other2)
};
struct Missing : hx::Component {
  HX_COMPONENT(Missing)
};

template <class T>
void BM_GetComponent(benchmark::State& state) {
  hx::Engine e;
  hx::GameObject* o = nullptr;
  e.AddScene(0, "bench", [&o](hx::SceneBuild& b) {
    o = b.engine.CreateObject("o");
    o->AddComponent<Other1>();
    o->AddComponent<Other2>();
    o->AddComponent<Busy>();
    o->AddComponent<Box>();
  });
  e.LoadFirstScene(0);
  e.Step(0.02);
  for (auto _ : state) benchmark::DoNotOptimize(o->GetComponent<T>());
}
BENCHMARK(BM_GetComponent<Box>)->Name("BM_GetComponentExact");
BENCHMARK(BM_GetComponent<Shape>)->Name("BM_GetComponentByBase");
BENCHMARK(BM_GetComponent<Missing>)->Name("BM_GetComponentMissing");

}  // namespace

namespace {

// Tag lookups on a scene of 500 objects (50 roots of 9 children each, some nested), 30 of them
// tagged, one tagged root deactivated so the lookups skip a subtree.
void BuildTagScene(hx::Engine& e) {
  e.AddScene(0, "bench", [](hx::SceneBuild& b) {
    int tagged = 0;
    for (int r = 0; r < 50; ++r) {
      hx::GameObject* root = b.engine.CreateObject("root");
      if (r == 0) root->SetActive(false);
      hx::GameObject* prev = root;
      for (int c = 0; c < 9; ++c) {
        hx::GameObject* o = b.engine.CreateObject("o", c % 3 == 2 ? prev : root);
        if ((r * 9 + c) % 15 == 7 && tagged < 30) {
          o->tag = "Enemy";
          ++tagged;
        }
        prev = o;
      }
    }
  });
  e.LoadFirstScene(0);
  e.Step(0.02);
}

void BM_FindGameObjectsWithTag500(benchmark::State& state) {
  hx::Engine e;
  BuildTagScene(e);
  std::size_t found = 0;
  for (auto _ : state) {
    auto all = e.FindGameObjectsWithTag("Enemy");
    found = all.size();
    benchmark::DoNotOptimize(all.data());
  }
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_FindGameObjectsWithTag500);

void BM_FindWithTagMissing500(benchmark::State& state) {
  hx::Engine e;
  BuildTagScene(e);
  for (auto _ : state) benchmark::DoNotOptimize(e.FindWithTag("Boss"));
}
BENCHMARK(BM_FindWithTagMissing500);

// The same lookup when every frame moves a tagged object, so its tag's list is sorted again.
void BM_FindGameObjectsWithTagAfterMove500(benchmark::State& state) {
  hx::Engine e;
  BuildTagScene(e);
  hx::GameObject* moved = e.FindWithTag("Enemy");
  std::vector<hx::GameObject*> roots = e.roots();
  std::size_t i = 0;
  for (auto _ : state) {
    moved->transform().SetParent(&roots[++i % roots.size()]->transform());
    auto all = e.FindGameObjectsWithTag("Enemy");
    benchmark::DoNotOptimize(all.data());
  }
}
BENCHMARK(BM_FindGameObjectsWithTagAfterMove500);

}  // namespace
