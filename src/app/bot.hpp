// The playing bot: plays every scene of the build list with random and goal-directed input
// (the visible buttons, the drawn controls, flying and walking, pausing and resuming), headless
// and deterministic from the seed, to find what breaks when nobody follows a script.
#pragma once
#include <cstdint>
#include <iosfwd>

namespace heliops {

class Session;

// Visits every scene of the build list in build order, `rounds` times, playing each for
// `seconds` of game time; scenes the game moves on to meanwhile are played too. Writes one
// JSON line a visit to `out` (what it did and a hash of the final state: the same seed gives the
// same lines) and the process's memory after each round to `err`. Returns 0, or 1 when it found
// a fault (a non-finite position), each named on `err`.
int RunBot(Session& s, double seconds, int rounds, std::ostream& out, std::ostream& err);

}  // namespace heliops
