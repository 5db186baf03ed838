// Faults of the machine, not of the file: a disk with no room, and a second game on the same
// folder. Neither may cost a saved value.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>

#include "platform/store/store.hpp"
#include "platform/store/store_internal.hpp"
#include "store_fixture.hpp"

namespace hx::test {
namespace {

using namespace std::chrono_literals;

struct ManualClock {
  StoreInternals::Clock::time_point t = StoreInternals::Clock::now();
  void Attach(Store& s) {
    StoreInternals::SetClock(s, [this] { return t; });
  }
};

// No file of this process may grow past `bytes` (what a full disk does to every write), until
// Free(). Only ever inside a death test's child.
struct FullDisk {
  rlimit before{};
  explicit FullDisk(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead of killing
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit r = before;
    r.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &r);
  }
  void Free() { setrlimit(RLIMIT_FSIZE, &before); }
};

template <typename Body>
void InChild(Body body) {
  body();
  std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
}

using StoreEnvironmentTest = StoreDirTest;

// After a normal quit there is no -wal or -shm beside the file; opening it must make the -shm,
// which a full disk refuses. That is the disk's fault: the file stays and its values are used.
TEST_F(StoreEnvironmentTest, FullDiskAtStartKeepsTheFileItsValuesAndSavesOnceThereIsRoom) {
  {
    auto s = Open();
    s->SetInt("cash", 50827);
    s->SetInt("tigerstat", 1);
  }
  ASSERT_FALSE(fs::exists(db().string() + "-shm"));
  auto body = [&] {
    FullDisk disk(0);
    auto s = Open();
    ManualClock clock;
    clock.Attach(*s);
    EXPECT_FALSE(s->persistent());
    EXPECT_NE(s->problem().find("not saved until that changes"), std::string::npos) << s->problem();
    EXPECT_EQ(s->GetInt("cash"), 50827);
    EXPECT_EQ(s->GetInt("tigerstat"), 1);
    EXPECT_TRUE(AsideFiles().empty());
    s->SetInt("cash", 50000);  // a purchase while the disk is full
    clock.t += 2s;
    s->Tick();
    EXPECT_FALSE(s->persistent());
    EXPECT_EQ(s->unsaved(), 1u);
    disk.Free();
    clock.t += 2s;
    s->Tick();
    EXPECT_TRUE(s->persistent());
    EXPECT_TRUE(s->problem().empty()) << s->problem();
    EXPECT_EQ(s->unsaved(), 0u);
  };
  EXPECT_EXIT(InChild(body), ::testing::ExitedWithCode(0), "");
  EXPECT_TRUE(AsideFiles().empty());
  auto s = Open();
  EXPECT_EQ(s->GetInt("cash"), 50000);
  EXPECT_EQ(s->GetInt("tigerstat"), 1);
}

// A disk that fills during a run: every failed save is said (the problem, once), the values stay
// waiting, and they are saved once there is room again.
TEST_F(StoreEnvironmentTest, SavesThatFailOnAFullDiskAreToldAndRetried) {
  Open()->SetInt("cash", 1);
  auto body = [&] {
    auto s = Open();
    ManualClock clock;
    clock.Attach(*s);
    ASSERT_TRUE(s->persistent());
    FullDisk disk(0);
    for (int i = 0; i < 402; ++i) s->SetInt("k" + std::to_string(i), i);
    s->Flush();
    EXPECT_NE(s->problem().find("cannot save to"), std::string::npos) << s->problem();
    EXPECT_EQ(s->unsaved(), 402u);
    EXPECT_EQ(s->GetInt("k401"), 401);
    const std::size_t lines = log_.size();
    clock.t += 2s;
    s->Tick();
    EXPECT_EQ(log_.size(), lines);  // told once, not at every retry
    disk.Free();
    clock.t += 2s;
    s->Tick();
    EXPECT_TRUE(s->problem().empty()) << s->problem();
    EXPECT_EQ(s->unsaved(), 0u);
  };
  EXPECT_EXIT(InChild(body), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(Open()->GetInt("k401"), 401);
}

// Two games on one folder: the second sees the first one's progress but never writes, so one
// game's purchase and the other's mission reward cannot undo each other.
TEST_F(StoreEnvironmentTest, ASecondGameOnTheFolderReadsButNeverWrites) {
  auto first = Open();
  first->SetInt("cash", 45827);
  first->Flush();

  std::vector<std::string> secondLog;
  auto second = Store::Open(dir_, [&](const std::string& l) { secondLog.push_back(l); });
  EXPECT_FALSE(second->persistent());
  EXPECT_EQ(second->GetInt("cash"), 45827);
  EXPECT_NE(second->problem().find("another game is using"), std::string::npos) << second->problem();
  EXPECT_NE(second->problem().find("not saved in this run"), std::string::npos) << second->problem();
  ASSERT_EQ(secondLog.size(), 1u);

  first->SetInt("cash", 50827);  // the first game wins a mission
  first->Flush();
  second->SetInt("cash", 40827);  // the second buys something from its stale total
  second->Flush();
  EXPECT_EQ(second->unsaved(), 1u);
  second.reset();
  EXPECT_EQ(std::get<int32_t>(OnDisk()[0].second), 50827);

  // Once the first has quit, the folder is free again.
  first.reset();
  auto third = Open();
  EXPECT_TRUE(third->persistent());
  EXPECT_EQ(third->GetInt("cash"), 50827);
}

// Another process on the folder, as the lock sees it: a forked child holding its own store.
TEST_F(StoreEnvironmentTest, TheLockHoldsAcrossProcesses) {
  Open()->SetInt("cash", 7);
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto s = Store::Open(dir_, nullptr);
    char c = s->persistent() ? 'y' : 'n';
    (void)!::write(ready[1], &c, 1);
    (void)!::read(done[0], &c, 1);
    std::_Exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  EXPECT_EQ(c, 'y');
  {
    auto s = Open();
    EXPECT_FALSE(s->persistent());
    EXPECT_EQ(s->GetInt("cash"), 7);
    s->SetInt("cash", 8);
  }
  (void)!::write(done[1], "x", 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
  EXPECT_EQ(Open()->GetInt("cash"), 7);
}

}  // namespace
}  // namespace hx::test
