// Progress store: reads and writes are per-frame map accesses (target <= 50 ns each), and a
// flush of 100 dirty keys must fit in a scene change (target <= 5 ms).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/store.hpp"

namespace {

namespace fs = std::filesystem;

// A persistent store in a temporary directory, filled with about as many keys as the game keeps.
struct BenchStore {
  fs::path dir;
  std::unique_ptr<hx::Store> store;
  BenchStore() {
    std::string tmpl = (fs::temp_directory_path() / "hx_store_bench_XXXXXX").string();
    if (mkdtemp(tmpl.data())) dir = tmpl;
    store = hx::Store::Open(dir, nullptr);
    for (int i = 0; i < 120; ++i) store->SetInt("key" + std::to_string(i), i);
    store->SetInt("cash", 35000);
    store->SetFloat("xangle", 0.0f);
    store->Flush();
  }
  ~BenchStore() {
    store.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

void BM_StoreGetInt(benchmark::State& state) {
  BenchStore b;
  for (auto _ : state) benchmark::DoNotOptimize(b.store->GetInt("cash", 0));
}
BENCHMARK(BM_StoreGetInt);

void BM_StoreGetIntMissing(benchmark::State& state) {
  BenchStore b;
  for (auto _ : state) benchmark::DoNotOptimize(b.store->GetInt("Unlockedmissions", 0));
}
BENCHMARK(BM_StoreGetIntMissing);

void BM_StoreSetInt(benchmark::State& state) {
  BenchStore b;
  int32_t v = 0;
  for (auto _ : state) b.store->SetInt("cash", ++v);  // a new value each time, as a frame's write is
}
BENCHMARK(BM_StoreSetInt);

void BM_StoreFlush100DirtyKeys(benchmark::State& state) {
  BenchStore b;
  std::vector<std::string> keys;
  for (int i = 0; i < 100; ++i) keys.push_back("key" + std::to_string(i));
  int32_t v = 1000;
  for (auto _ : state) {
    state.PauseTiming();
    ++v;
    for (const auto& k : keys) b.store->SetInt(k, v);
    state.ResumeTiming();
    b.store->Flush();
  }
}
BENCHMARK(BM_StoreFlush100DirtyKeys)->Unit(benchmark::kMillisecond);

// A large save (a store grown over a long play, every key changed since the last flush): it must
// still fit in a scene change.
void BM_StoreFlush10kDirtyKeys(benchmark::State& state) {
  BenchStore b;
  std::vector<std::string> keys;
  for (int i = 0; i < 10000; ++i) keys.push_back("many" + std::to_string(i));
  for (const auto& k : keys) b.store->SetInt(k, 1);
  b.store->Flush();
  int32_t v = 1000;
  for (auto _ : state) {
    state.PauseTiming();
    ++v;
    for (const auto& k : keys) b.store->SetInt(k, v);
    state.ResumeTiming();
    b.store->Flush();
  }
  state.counters["us_per_key"] =
      benchmark::Counter(10000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StoreFlush10kDirtyKeys)->Unit(benchmark::kMillisecond);

}  // namespace
