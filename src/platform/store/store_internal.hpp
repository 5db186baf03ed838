// Test hooks into the progress store. Not for game code.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>

#include "platform/store/store.hpp"

namespace hx {

struct StoreInternals {
  using Clock = std::chrono::steady_clock;
  // Replaces the steady clock that Tick measures the age of unsaved writes with.
  static void SetClock(Store& store, std::function<Clock::time_point()> now);
  // Transactions committed to the file by this store since it was opened, schema set-up included.
  static uint64_t Commits(const Store& store);
};

}  // namespace hx
