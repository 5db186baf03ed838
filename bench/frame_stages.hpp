// Frame-stage times summed over a benchmark's timed frames, reported as microseconds a frame
// for each stage that takes any time ("us_Physics", "us_Update", ...).
#pragma once
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <string>

#include "platform/engine/engine.hpp"

struct StageTotals {
  std::array<double, hx::FrameProfile::kCount> seconds{};
  long frames = 0;

  void Add(const hx::FrameProfile& p) {
    for (std::size_t i = 0; i < seconds.size(); ++i) seconds[i] += p.seconds[i];
    ++frames;
  }
  void Report(benchmark::State& state) const {
    if (frames == 0) return;
    for (int i = 0; i < hx::FrameProfile::kCount; ++i) {
      const double perFrame = seconds[static_cast<std::size_t>(i)] / static_cast<double>(frames);
      if (perFrame > 2e-6) state.counters[std::string("us_") + hx::FrameProfile::Name(i)] = perFrame * 1e6;
    }
  }
};
