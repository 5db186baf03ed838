// One run of the game: the engine set up from the command line, headless or behind
// the desktop front end. Both drive the same loop.
#pragma once
#include <functional>
#include <iosfwd>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "platform/engine/engine.hpp"

namespace hx {
class Button;
}

namespace heliops {

class Recorder;

class Session {
 public:
  using SceneRegistrar = std::function<void(hx::Engine&)>;
  // Scenes come from the game's build list unless a registrar is given (tests use fixtures).
  explicit Session(Options options, SceneRegistrar registrar = {});
  ~Session();

  // Opens the store, the log and the settings, registers the scenes and queues the start
  // scene. Returns -1 to go on, or an exit status after printing a clear message. `err` also
  // hears, from the frames on, when saving stops and starts working again: it must outlive them.
  int Start(std::ostream& err);
  // A frame; after SIGTERM, SIGINT or SIGHUP (once InstallQuitSignals ran) it quits instead:
  // progress saved, the log line written, exit status 128 + the signal.
  void Frame() { Frame(options_.dt); }
  void Frame(double dt);
  // A tap on a retained-UI button, between frames (scripts, the bot and the desktop's clicks alike).
  bool PressButton(hx::Button& b);
  // The window lost or regained focus: the game hears it in the next frame.
  void ApplicationPause(bool paused);
  // Run after each frame, by the front end that drives it.
  std::function<void()> afterFrame;
  // --record: a script line that acts on the game directly goes into the recording as it is.
  void Record(const std::vector<std::string>& words);
  // --record: ends the recording with a dump of the final state, and writes that dump to `out`.
  void FinishRecording(std::ostream& out);
  bool quitRequested() const;
  hx::Engine& engine() { return engine_; }
  const Options& options() const { return options_; }
  // Runs headless: the script, or --frames frames, or until the game quits.
  int RunHeadless(std::ostream& out, std::ostream& err);
  // The end of the run: saves, and turns an exit status of 0 into kExitUnsaved (with a message)
  // when progress written in the run is not in the file.
  int Finish(int rc);
  static constexpr int kExitUnsaved = 4;
  // Only an interactive desktop run writes the settings file; the others keep changes in memory.
  static bool WritesSettings(const Options& o);

 private:
  Options options_;
  SceneRegistrar registrar_;
  hx::Engine engine_;
  std::unique_ptr<Recorder> recorder_;
  std::ostream* err_ = &std::cerr;
  std::string reported_;  // the store's problem last said on standard error
  // Says on standard error when saving stops working, and when it works again.
  void ReportStore();
};

// Makes SIGTERM, SIGINT and SIGHUP a normal quit at the next frame of any session, so a
// stopped run keeps its last writes. For the executable, not for tests.
void InstallQuitSignals();

// Resolves a --scene value (a name or a build index) against the build list.
bool ResolveScene(const hx::Engine& e, const std::string& nameOrIndex, int& index);

}  // namespace heliops
