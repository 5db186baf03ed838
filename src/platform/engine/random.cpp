/*
 * Keeps one 128-bit state shared by all callers: InitState fills it from a seed, Next advances it,
 * and Range and value scale its 32-bit results. Each draw shifts all later ones, so a repeatable
 * run needs the same order of calls.
 */
#include "platform/engine/random.hpp"

namespace hx {
namespace {
uint32_t s[4] = {0x9e3779b9u, 0x243f6a88u, 0xb7e15162u, 0x12345678u};
uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::InitState(uint64_t seed) {
  uint64_t a = splitmix(seed), b = splitmix(seed);
  s[0] = static_cast<uint32_t>(a);
  s[1] = static_cast<uint32_t>(a >> 32);
  s[2] = static_cast<uint32_t>(b);
  s[3] = static_cast<uint32_t>(b >> 32);
  // An all-zero state would stay zero forever under xor and shifts.
  if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
}

uint32_t Random::Next() {
  uint32_t result = rotl(s[1] * 5, 7) * 9;
  uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = rotl(s[3], 11);
  return result;
}

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  // Scales by multiply and shift: for Range(0, 6), a draw of 0x80000000 gives 3.
  return static_cast<int>(lo + static_cast<int64_t>((static_cast<uint64_t>(Next()) * span) >> 32));
}

// Dividing by 2^24 - 1 makes 1.0 reachable.
float Random::value() { return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float lo, float hi) { return lo + (hi - lo) * value(); }

}  // namespace hx
