// What the player is told when progress is not kept, and what the run's exit status says.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "app/script.hpp"
#include "app/session.hpp"
#include "platform/services/settings.hpp"
#include "platform/services/settings_file.hpp"
#include "platform/store/store.hpp"

using namespace heliops;

namespace {

namespace fs = std::filesystem;

void EmptyScene(hx::Engine& e) {
  e.AddScene(0, "Empty", [](hx::SceneBuild&) {});
}

class ProgressKept : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("heliops_kept_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    o_.headless = true;
    o_.dataDir = dir_.string();
    o_.config = (dir_ / "none.json").string();
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
  Options o_;
};

// Two games on one folder: the second is told, plays, and ends saying what it could not keep.
TEST_F(ProgressKept, ASecondGameIsToldAndEndsNonZeroWithoutWritingOverTheFirst) {
  auto first = hx::Store::Open(dir_, {});
  first->SetInt("cash", 50827);
  first->Flush();
  std::ostringstream out, err;
  int rc = 0;
  {
    Session s(o_, EmptyScene);
    ASSERT_LT(s.Start(err), 0);
    EXPECT_NE(err.str().find("another game is using"), std::string::npos) << err.str();
    rc = RunScript(s, "frames 2\nset cash int 45827\nframes 2\n", "second.hx", out, err);
    rc = s.Finish(rc);
  }
  EXPECT_EQ(rc, Session::kExitUnsaved);
  EXPECT_NE(err.str().find("1 value(s) of progress not saved"), std::string::npos) << err.str();
  first.reset();
  EXPECT_EQ(hx::Store::Open(dir_, {})->GetInt("cash"), 50827);
}

// A run that saved all it wrote ends as it would have.
TEST_F(ProgressKept, ASavedRunKeepsItsExitStatus) {
  std::ostringstream out, err;
  Session s(o_, EmptyScene);
  ASSERT_LT(s.Start(err), 0);
  EXPECT_EQ(s.Finish(RunScript(s, "frames 2\nset cash int 5\nframes 2\n", "one.hx", out, err)), 0);
  EXPECT_EQ(err.str(), "");
}

// The disk fills during the run: said once on standard error when saving stops, once when it
// works again, never at every retry.
TEST_F(ProgressKept, AFailingSaveIsSaidOnceAndAgainWhenItWorks) {
  auto body = [&] {
    std::ostringstream err;
    Session s(o_, EmptyScene);
    if (s.Start(err) >= 0) std::_Exit(90);
    s.Frame();
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{}, full{};
    getrlimit(RLIMIT_FSIZE, &before);
    full = before;
    full.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &full);
    for (int i = 0; i < 402; ++i) s.engine().store().SetInt("k" + std::to_string(i), i);
    for (int i = 0; i < 3; ++i) {
      s.engine().store().Flush();
      s.Frame();
    }
    setrlimit(RLIMIT_FSIZE, &before);
    s.engine().store().Flush();
    s.Frame();
    const std::string e = err.str();
    const auto said = e.find("cannot save to");
    if (said == std::string::npos || e.find("cannot save to", said + 1) != std::string::npos) std::_Exit(91);
    if (e.find("saving works again") == std::string::npos) std::_Exit(92);
    std::_Exit(s.Finish(0));
  };
  EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(hx::Store::Open(dir_, {})->GetInt("k401"), 401);
}

// `heliops --script s.hx | head -c 100`: the output closes early, the run goes on and saves.
TEST_F(ProgressKept, AClosedOutputDoesNotEndTheRunUnsaved) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int p[2];
    if (::pipe(p) != 0) std::_Exit(90);
    ::close(p[0]);
    ::dup2(p[1], 1);
    InstallQuitSignals();
    Session s(o_, EmptyScene);
    std::ostringstream err;
    if (s.Start(err) >= 0) std::_Exit(91);
    std::string script = "frames 2\n";
    for (int i = 0; i < 50; ++i) script += "dump\n";
    script += "set cash int 777\nframes 2\n";
    const int rc = RunScript(s, script, "pipe.hx", std::cout, err);
    std::cout.flush();
    std::_Exit(s.Finish(rc));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(hx::Store::Open(dir_, {})->GetInt("cash"), 777);
}

}  // namespace

namespace {

// Only an interactive desktop run writes the settings file: the same command must give the same
// run however often it runs.
TEST_F(ProgressKept, OnlyAnInteractiveDesktopRunWritesSettings) {
  const struct {
    const char* name;
    void (*set)(Options&);
    bool writes;
  } cases[] = {
      {"the desktop, played", [](Options&) {}, true},
      {"a script", [](Options& o) { o.script = "s.hx"; }, false},
      {"a replay in a window", [](Options& o) { o.script = "run.hx", o.window = true; }, false},
      {"the bot", [](Options& o) { o.botSeconds = 4; }, false},
      {"headless", [](Options& o) { o.headless = true; }, false},
      {"a screenshot", [](Options& o) { o.screenshot = "shot.png"; }, false},
      {"a benchmark", [](Options& o) { o.benchFrames = 10; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Options o;
    c.set(o);
    EXPECT_EQ(Session::WritesSettings(o), c.writes);
  }
  // A scripted run's switch stays in memory: the file is not even made.
  std::ostringstream err;
  Session s(o_, EmptyScene);
  ASSERT_LT(s.Start(err), 0);
  EXPECT_TRUE(hx::Settings::Get().changesInMemory());
  EXPECT_TRUE(hx::WriteSetting(o_.config, "ads.enabled", false));
  EXPECT_FALSE(fs::exists(o_.config));
}

}  // namespace
