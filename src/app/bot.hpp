// The playing bot: plays every scene of the build list with random and goal-directed input
// (the visible buttons, the drawn controls, flying and walking, pausing and resuming), headless
// and deterministic from the seed, to find what breaks when nobody follows a script.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <vector>

namespace heliops {

class Session;

// Visits every scene of the build list in build order, `rounds` times, playing each for
// `seconds` of game time; scenes the game moves on to meanwhile are played too. A scene with a
// road (Roads()) is first taken along it, so every way progress is written is played too.
// Between visits the time scale and the listener are reset. Writes one JSON line a visit to
// `out` (what it did and a hash of the final state: the same seed gives the same lines) and the
// process's memory after each round to `err`. Returns 0, or 1 when it found a fault, each named
// on `err`: a non-finite position; a scene frozen (time scale 0, or nothing changing) for more
// than 10 s with no visible control to leave it; a load not done within 10 s; an error line in
// the log; a scene of the list not played; a road that did not win.
int RunBot(Session& s, double seconds, int rounds, std::ostream& out, std::ostream& err);

// A road that writes progress, as an automation script: its first line names the scene
// ("#! --scene NAME"), a "# wins: KEY VALUE" line what the store holds at least once it is won.
struct RoadScript {
  const char* name;
  const char* text;
};
const std::vector<RoadScript>& Roads();

}  // namespace heliops
