// Replays: what a player did in a run, written as an automation script. Each frame's input is
// taken where it is handed to the engine (the feed just before the frame), as the commands that
// turn the previous frame's feed into this one, with the frame's time; taps on retained buttons,
// focus changes and a script's direct acts go in where they happened. Run headless on a fresh
// data folder, the script gives the same run: the same final dump, byte for byte.
#pragma once
#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/input/input.hpp"

namespace hx {
class Button;
class Engine;
}  // namespace hx

namespace heliops {

class Session;

class Recorder {
 public:
  // Opens the file and writes the run's options and the saved progress it starts from.
  Recorder(Session& s, const std::string& path, int startScene);
  bool ok() const { return ok_; }
  const std::string& path() const { return path_; }

  void BeforeFrame(double dt);
  void AfterFrame();
  void Press(const hx::Button& b);
  void ApplicationPause(bool paused);
  // A script line that acts on the game directly (set, call, damage, place, destroy, aim).
  void Verbatim(const std::vector<std::string>& words);
  // Ends the recording with a dump and returns that dump's line.
  std::string Finish();

 private:
  void Line(const std::string& line);
  void FlushFrames();
  void CountFrame();
  std::string Pixel(float feedX, float feedY, bool& exact) const;

  Session& s_;
  hx::Engine& e_;
  std::string path_;
  std::ofstream file_;
  bool ok_ = false, finished_ = false, started_ = false;
  hx::InputFeed model_;  // the feed as the replay will have built it
  double dt_ = -1;
  long long frames_ = 0;       // frames run with no change of input, written at framesAt_
  std::streampos framesAt_{};  // where the line of those frames starts
  bool stepping_ = false;      // BeforeFrame ran: the frame is under way
  std::vector<bool> pauses_;
  std::size_t logFrom_ = 0, soundFrom_ = 0, linkFrom_ = 0;
  int inexact_ = 0;
};

// A script word, quoted when it must be.
std::string ScriptWord(const std::string& w);

}  // namespace heliops
