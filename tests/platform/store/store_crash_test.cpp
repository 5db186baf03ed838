// A process killed with SIGKILL while it writes: the file stays whole and keeps every write
// older than 2 s.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>

#include "platform/store/store.hpp"
#include "store_fixture.hpp"

namespace hx::test {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kKeysPerRound = 10;

std::string RoundKey(int32_t round, int k) { return "r" + std::to_string(round) + "_" + std::to_string(k); }

// Writes rounds of keys like a game frame loop and reports each finished round on `fd`.
[[noreturn]] void RunWriter(const fs::path& dir, int fd) {
  auto store = Store::Open(dir, nullptr);
  int32_t round = store->persistent() ? 0 : -1;
  if (round < 0) {
    (void)!write(fd, &round, sizeof round);
    _exit(1);
  }
  for (;; ++round) {
    for (int k = 0; k < kKeysPerRound; ++k) store->SetInt(RoundKey(round, k), round);
    store->SetInt("last", round);
    store->SetFloat("TimeLeft", static_cast<float>(round) * 0.5f);
    store->Tick();
    if (write(fd, &round, sizeof round) != sizeof round) _exit(2);
    usleep(500);
  }
}

using StoreCrashTest = StoreDirTest;

TEST_F(StoreCrashTest, KillDuringWritesKeepsEverythingOlderThanTwoSeconds) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    RunWriter(dir_, fds[1]);
  }
  close(fds[1]);
  // However the test ends, the writer does not outlive it.
  struct Reaper {
    pid_t pid;
    int status = 0;
    bool done = false;
    void Kill() {
      if (done) return;
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      done = true;
    }
    ~Reaper() { Kill(); }
  } reaper{child};

  // When each round was reported; a round was written before its report arrived.
  std::vector<Clock::time_point> reported;
  const auto start = Clock::now();
  const auto killAt = start + 2900ms;  // late in the third flush period
  while (Clock::now() < killAt) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 10) <= 0) continue;
    int32_t round = 0;
    if (read(fds[0], &round, sizeof round) != sizeof round) break;
    ASSERT_GE(round, 0) << "the writer could not open its store";
    reported.push_back(Clock::now());
  }
  const auto killedAt = Clock::now();
  reaper.Kill();
  close(fds[0]);
  ASSERT_TRUE(WIFSIGNALED(reaper.status)) << "the writer stopped on its own";

  int32_t mustHave = -1;  // last round reported more than 2 s before the kill
  for (size_t i = 0; i < reported.size(); ++i) {
    if (killedAt - reported[i] > 2s) mustHave = static_cast<int32_t>(i);
  }
  ASSERT_GT(mustHave, 100) << "too few rounds before the cut-off to mean anything";

  auto s = Open();
  ASSERT_TRUE(s->persistent());
  EXPECT_TRUE(log_.empty()) << log_.front();
  const int32_t last = s->GetInt("last", -1);
  EXPECT_GE(last, mustHave);
  EXPECT_FLOAT_EQ(s->GetFloat("TimeLeft", -1.0f), static_cast<float>(last) * 0.5f);
  // Saved rounds form an unbroken prefix, each round whole: a flush is one transaction.
  for (int32_t r = 0; r <= last; ++r) {
    for (int k = 0; k < kKeysPerRound; ++k) {
      ASSERT_EQ(s->GetInt(RoundKey(r, k), -1), r) << RoundKey(r, k);
    }
  }
  EXPECT_FALSE(s->HasKey(RoundKey(last + 1, 0)));
}

}  // namespace
}  // namespace hx::test
