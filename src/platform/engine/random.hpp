// The one seeded generator for all game randomness (xoshiro128**), so a run with
// a given seed is the same on every machine.
#pragma once
#include <cstdint>

namespace hx {

class Random {
 public:
  static void InitState(uint64_t seed);
  // Uniform integer in [minInclusive, maxExclusive); returns min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // Uniform float in [0, 1].
  static float value();

 private:
  static uint32_t Next();
};

}  // namespace hx
