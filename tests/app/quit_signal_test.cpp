// A stopped headless run (SIGTERM, SIGINT, SIGHUP) quits like a normal one: its writes are saved.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <sstream>

#include "app/session.hpp"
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
    Options o;
    o.headless = true;
    o.dataDir = (std::filesystem::temp_directory_path() /
                 ("heliops_sig_" + std::to_string(::getpid()) + "_" + std::to_string(sig)))
                    .string();
    o.config = o.dataDir + "/none.json";
    std::filesystem::remove_all(o.dataDir);
    EXPECT_EXIT(RunUntilSignal(o, sig), ::testing::ExitedWithCode(128 + sig), "");
    auto store = hx::Store::Open(o.dataDir, {});
    EXPECT_EQ(store->GetInt("cash"), 999);
    store.reset();
    std::filesystem::remove_all(o.dataDir);
  }
}

// A signal while nothing can be saved (another game holds the folder): the quit says so.
TEST(QuitSignalDeathTest, ASignalThatCannotSaveSaysSo) {
  Options o;
  o.headless = true;
  o.dataDir = (std::filesystem::temp_directory_path() / ("heliops_sig_held_" + std::to_string(::getpid()))).string();
  o.config = o.dataDir + "/none.json";
  std::filesystem::remove_all(o.dataDir);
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
  holder.reset();
  std::filesystem::remove_all(o.dataDir);
}
