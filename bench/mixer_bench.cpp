// The mixer with 32 voices placed in space, moving (so each block pans, attenuates and shifts
// their pitch anew), mixed 10 ms at a time at 48 kHz. Goal: at most 0.5 ms of CPU a block.
#ifdef HELIOPS_HAS_DESKTOP
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/desktop/mixer.hpp"
#include "platform/engine/assets.hpp"

namespace {

void BM_Mixer32VoicesInSpace(benchmark::State& state) {
  const hx::AssetDecl decls[] = {{"b_jet", hx::AssetKind::Sound, "jet"},
                                 {"b_rotor", hx::AssetKind::Sound, "rotor"},
                                 {"b_gun", hx::AssetKind::Sound, "gun-machine"},
                                 {"b_boom", hx::AssetKind::Sound, "explosion"}};
  hx::Assets().Declare(decls);
  constexpr int kRate = 48000, kBlock = kRate / 100;
  heliops::desktop::Mixer m(kRate);
  m.PreloadAll();
  const char* clips[] = {"b_jet", "b_rotor", "b_gun", "b_boom"};
  std::vector<hx::Voice> voices;
  for (uint32_t i = 0; i < 32; ++i) {
    hx::Voice v;
    v.id = i + 1;
    v.clip = clips[i % 4];
    v.loop = true;  // every voice stays for the whole run
    v.spatial = true;
    v.doppler = 1;
    v.minDistance = 5;
    voices.push_back(v);
    m.Play(v);
  }
  std::vector<float> out(2 * kBlock);
  double t = 0;
  for (auto _ : state) {
    // The game moves them once a frame; here once a block, which is more often.
    for (std::size_t i = 0; i < voices.size(); ++i) {
      hx::Voice& v = voices[i];
      const float a = static_cast<float>(t) * 0.7f + static_cast<float>(i);
      v.position = {std::cos(a) * (20.0f + 10.0f * static_cast<float>(i)), 10, std::sin(a) * 60.0f};
      v.velocity = {-std::sin(a) * 80.0f, 0, std::cos(a) * 80.0f};
      m.SetVoice(v);
    }
    m.SetListenerPose({0, 0, 0}, {1, 0, 0}, {0, 0, 20});
    std::fill(out.begin(), out.end(), 0.0f);
    m.Mix(out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
    t += 0.01;
  }
  state.counters["mixed"] = static_cast<double>(m.mixedLastBlock());
  state.SetLabel("per 10 ms of audio");
}
BENCHMARK(BM_Mixer32VoicesInSpace)->Unit(benchmark::kMicrosecond);

}  // namespace

#endif  // HELIOPS_HAS_DESKTOP
