// A stopped headless run (SIGTERM, SIGINT, SIGHUP) quits like a normal one: its writes are saved.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <iostream>
#include <sstream>

#include "app/session.hpp"
#include "common/headless_session.hpp"
#include "platform/store/store.hpp"

using namespace heliops;

namespace {
void EmptyScene(hx::Engine& e) {
  e.AddScene(0, "Empty", [](hx::SceneBuild&) {});
}

[[noreturn]] void RunUntilSignal(const Options& o, int sig) {
  Session s(o, EmptyScene);
  std::ostringstream err;
  if (s.Start(err) >= 0) std::_Exit(90);
  InstallQuitSignals();
  s.Frame();
  s.engine().store().SetInt("cash", 999);  // younger than any periodic save
  ::raise(sig);
  s.Frame();
  std::_Exit(91);  // the frame after the signal must not return
}
}  // namespace

TEST(QuitSignalDeathTest, ASignalSavesTheLastWritesAndExitsWithItsNumber) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(sig);
    testing_support::ScratchDir dir("sig");
    const Options o = testing_support::HeadlessOptions(dir.path);
    EXPECT_EXIT(RunUntilSignal(o, sig), ::testing::ExitedWithCode(128 + sig), "");
    auto store = hx::Store::Open(o.dataDir, {});
    EXPECT_EQ(store->GetInt("cash"), 999);
    store.reset();
  }
}

// A signal while nothing can be saved (another game holds the folder): the quit says so.
TEST(QuitSignalDeathTest, ASignalThatCannotSaveSaysSo) {
  testing_support::ScratchDir dir("sig_held");
  const Options o = testing_support::HeadlessOptions(dir.path);
  auto holder = hx::Store::Open(o.dataDir, {});
  auto run = [&] {
    Session s(o, EmptyScene);
    if (s.Start(std::cerr) >= 0) std::_Exit(90);
    InstallQuitSignals();
    s.Frame();
    s.engine().store().SetInt("cash", 999);
    ::raise(SIGTERM);
    s.Frame();
    std::_Exit(91);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(128 + SIGTERM), "1 value\\(s\\) of progress NOT saved");
}
