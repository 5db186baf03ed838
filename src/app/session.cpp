#include "app/session.hpp"

#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/bot.hpp"
#include "app/recorder.hpp"
#include "app/script.hpp"
#include "platform/engine/random.hpp"
#include "platform/services/settings.hpp"
#include "platform/store/store.hpp"
#include "platform/ui/ui.hpp"
#include "scenes/build_list.hpp"

namespace heliops {

namespace {
volatile std::sig_atomic_t gQuitSignal = 0;
// Set once the run is under way. Before (reading a script from a terminal, say), and for a
// second signal while the first waits for its frame, a signal stops the process at once.
volatile std::sig_atomic_t gArmed = 0;

extern "C" void OnQuitSignal(int sig) {
  if (!gArmed || gQuitSignal != 0) {
    // With the default action restored, the raised signal ends the process as if no handler had
    // been set.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    return;
  }
  gQuitSignal = sig;
}
}  // namespace

void InstallQuitSignals() {
  struct sigaction sa {};
  sa.sa_handler = OnQuitSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &sa, nullptr);
  // A closed output (`heliops --script s.hx | head`) must not end the run unsaved: writes to it
  // fail quietly and the run goes on to its normal end.
  std::signal(SIGPIPE, SIG_IGN);
}

void Session::Frame(double dt) {
  gArmed = 1;
  if (gQuitSignal == 0) {
    if (recorder_) recorder_->BeforeFrame(dt);
    engine_.Step(dt);
    if (recorder_) recorder_->AfterFrame();
    if (afterFrame) afterFrame();
    ReportStore();
  }
  if (const int sig = gQuitSignal) {
    // Quit here rather than unwind through whoever drives the frames (script, front end).
    // Progress first: the recording's dump goes to an output that may be gone.
    hx::Store& store = engine_.store();
    store.Flush();
    if (const std::size_t lost = store.unsaved(); lost == 0) {
      hx::Log::Write("Quit on signal " + std::to_string(sig) + "; progress saved.");
    } else {
      const std::string line = "Quit on signal " + std::to_string(sig) + "; " + std::to_string(lost) +
                               " value(s) of progress NOT saved (" + store.problem() + ").";
      hx::Log::Write(line);
      *err_ << "heliops: " << line << "\n";
    }
    FinishRecording(std::cout);
    hx::Log::DetachFile();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(128 + sig);
  }
}

Session::Session(Options options, SceneRegistrar registrar)
    : options_(std::move(options)), registrar_(std::move(registrar)) {}

Session::~Session() { hx::Log::DetachFile(); }

void Session::ReportStore() {
  const std::string& why = engine_.store().problem();
  if (why == reported_) return;
  if (!why.empty())
    *err_ << "heliops: progress store: " << why << "\n";
  else
    *err_ << "heliops: progress store: saving works again\n";
  reported_ = why;
}

int Session::Finish(int rc) {
  hx::Store& store = engine_.store();
  store.Flush();
  ReportStore();
  const std::size_t lost = store.unsaved();
  if (lost == 0) return rc;
  *err_ << "heliops: the run ends with " << lost << " value(s) of progress not saved (" << store.problem() << ")\n";
  return rc == 0 ? kExitUnsaved : rc;
}

bool Session::WritesSettings(const Options& o) {
  return !o.headless && o.script.empty() && o.botSeconds < 0 && o.screenshot.empty() && o.benchFrames == 0;
}

bool Session::PressButton(hx::Button& b) {
  // Only a tap that does something is a step of the replay (a replayed press must find the button ready).
  if (recorder_ && b.gameObject().activeInHierarchy() && b.interactable && b.enabled()) recorder_->Press(b);
  return b.Press();
}

void Session::ApplicationPause(bool paused) {
  if (recorder_) recorder_->ApplicationPause(paused);
  engine_.ApplicationPause(paused);
}

void Session::Record(const std::vector<std::string>& words) {
  if (recorder_) recorder_->Verbatim(words);
}

// Dropping the recorder makes a second call do nothing, and later input goes unrecorded.
void Session::FinishRecording(std::ostream& out) {
  if (!recorder_) return;
  const std::string dump = recorder_->Finish();
  if (!dump.empty()) out << dump << "\n";
  recorder_.reset();
}

// Text that is wholly a number is an index and never falls back to a name; "3" is index 3, but
// "3b" stops at the b and is looked up as a name. On failure `index` is left unchanged.
bool ResolveScene(const hx::Engine& e, const std::string& s, int& index) {
  int n = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (ec == std::errc() && p == s.data() + s.size()) {
    if (!e.SceneName(n)) return false;
    index = n;
    return true;
  }
  auto i = e.SceneIndex(s);
  if (!i) return false;
  index = *i;
  return true;
}

int Session::Start(std::ostream& err) {
  namespace fs = std::filesystem;
  hx::Random::InitState(options_.seed);
  engine_.services().platform = options_.platform;

  std::error_code ec;
  fs::create_directories(options_.dataDir, ec);
  const bool folderOk = fs::is_directory(options_.dataDir, ec);
  if (folderOk) hx::Log::AttachFile(fs::path(options_.dataDir) / "heliops.log");
  err_ = &err;
  engine_.SetStore(hx::Store::Open(options_.dataDir, [](const std::string& line) { hx::Log::Write(line); }));
  // The player must know when this run's progress will not be kept; the log alone is not seen
  // (and may be on the very disk that is full).
  ReportStore();
  hx::Settings::Get().Load(options_.config);
  // The same command must give the same run however often it runs.
  hx::Settings::Get().KeepChangesInMemory(!WritesSettings(options_));

  if (registrar_)
    registrar_(engine_);
  else
    RegisterBuildList(engine_);

  int start = 0;
  if (!options_.scene.empty()) {
    if (!ResolveScene(engine_, options_.scene, start)) {
      err << "heliops: --scene " << options_.scene << ": no such scene in the build list.\n";
      return 2;
    }
  }
  if (engine_.SceneName(start))
    engine_.LoadFirstScene(start);
  else
    hx::Log::Write("No scene at build index " + std::to_string(start) + "; starting with an empty scene.");
  if (!options_.record.empty()) {
    std::error_code same;
    if (!options_.script.empty() && options_.script != "-" &&
        std::filesystem::equivalent(options_.script, options_.record, same)) {
      err << "heliops: --record " << options_.record << " would overwrite the script it runs\n";
      return 2;
    }
    recorder_ = std::make_unique<Recorder>(*this, options_.record, start);
    if (!recorder_->ok()) {
      err << "heliops: cannot write the recording " << options_.record << "\n";
      recorder_.reset();
      return 2;
    }
  }
  return -1;
}

bool Session::quitRequested() const { return const_cast<hx::Engine&>(engine_).services().quitRequested; }

int Session::RunHeadless(std::ostream& out, std::ostream& err) {
  // Zero seconds still selects the bot, which takes precedence over a script; only a negative
  // value means no bot.
  if (options_.botSeconds >= 0) return RunBot(*this, options_.botSeconds, options_.botRounds, out, err);
  if (!options_.script.empty()) {
    std::string text;
    const std::string& name = options_.script;
    if (!ReadScript(name, text, err)) return 2;
    gArmed = 1;  // the script's first writes may come before its first frame
    return RunScript(*this, text, name, out, err);
  }
  // A negative count runs until something asks to quit, and zero runs no frame.
  for (long long f = 0; options_.frames < 0 || f < options_.frames; ++f) {
    Frame();
    if (quitRequested()) break;
  }
  return 0;
}

}  // namespace heliops
