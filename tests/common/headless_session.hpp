// A headless run of the game as the app's tests start one: no window, its saved progress in a
// scratch folder of its own, no settings file.
#pragma once
#include <iosfwd>
#include <memory>
#include <string>

#include "app/options.hpp"
#include "app/session.hpp"

namespace testing_support {

// A folder of its own for one run, unique within the process and across the processes CTest runs
// side by side; removed with everything in it when this goes. The folder itself is not made.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& tag);
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  std::string path;
};

// What a headless test run starts from: no window, its progress in dir/data, no settings file.
heliops::Options HeadlessOptions(const std::string& dir);

// Set `options` (scene, seed, platform, ...) and `scenes` before Start; the data folder is
// dir()/data, and no settings file is read.
class HeadlessSession {
 public:
  explicit HeadlessSession(const std::string& tag);
  ~HeadlessSession();
  heliops::Options options;
  heliops::Session::SceneRegistrar scenes;  // the game's build list when empty
  // Makes the session and starts it: -1 when it runs, else the exit status, its message in `err`.
  int Start(std::ostream& err);
  heliops::Session& session() { return *session_; }
  hx::Engine& engine() { return session_->engine(); }
  // The scratch folder, for the files a run reads besides its progress (a script, settings).
  const std::string& dir() const { return dir_.path; }
  // Ends the session (its progress written) while the folder stays, for a look at what it left.
  void Stop() { session_.reset(); }

 private:
  ScratchDir dir_;  // goes after the session, which writes into it to the end
  std::unique_ptr<heliops::Session> session_;
};

}  // namespace testing_support
