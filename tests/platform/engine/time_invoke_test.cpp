/*
 * Tests game time and named delayed calls by stepping an engine at 60 frames per second. The
 * fixture puts a journal-writing component and a counting one on a single object; tests set delays
 * or the time scale, call Run and compare counts. Delays, routine waits and fixed steps follow
 * scaled game time, while Update goes on with each frame.
 */
#include <gtest/gtest.h>

#include "common/recorder.hpp"
#include "platform/engine/engine.hpp"

using namespace testing_support;
using hx::Engine;
using hx::SceneBuild;

namespace {
constexpr double kDt = 1.0 / 60.0;

struct Stepper : hx::Component {
  HX_COMPONENT(Stepper)
 public:
  int fixed = 0, frames = 0, waits = 0;
  void FixedUpdate() override { ++fixed; }
  void Update() override { ++frames; }
  hx::Routine Waits() {
    for (;;) {
      co_await hx::WaitForSeconds(0.25);
      ++waits;
    }
  }
  void Start() override { StartCoroutine(Waits()); }
};

class TimeAndInvoke : public ::testing::Test {
 protected:
  void SetUp() override {
    Journal().clear();
    e.AddScene(0, "s", [](SceneBuild& b) {
      auto* o = b.engine.CreateObject("O");
      o->AddComponent<Recorder>()->label = "o";
      o->AddComponent<Stepper>();
    });
    e.LoadFirstScene(0);
    e.Step(kDt);
    rec = e.Find("O")->GetComponent<Recorder>();
    st = e.Find("O")->GetComponent<Stepper>();
    Journal().clear();
  }
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame, since a quotient just under a whole number would
    // otherwise lose one: 0.55 s gives 33 frames.
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5); ++i) e.Step(kDt);
  }
  Engine e;
  Recorder* rec = nullptr;
  Stepper* st = nullptr;
};
}  // namespace

TEST_F(TimeAndInvoke, TimeScaleZeroStopsDelaysPhysicsStepsAndRoutines) {
  rec->Invoke("Ping", 0.5f);
  e.SetTimeScale(0);
  int fixed = st->fixed, waits = st->waits;
  Run(2.0);
  EXPECT_TRUE(Only("Ping").empty());
  EXPECT_EQ(st->fixed, fixed);
  EXPECT_EQ(st->waits, waits);
  EXPECT_GT(st->frames, 100);  // per-frame steps go on
  EXPECT_DOUBLE_EQ(e.deltaTime(), 0.0);
  e.SetTimeScale(1);
  // The delay set before the stop still counts in full: Ping comes at 0.5 s of resumed time, and
  // the 0.25 s wait ends twice.
  Run(0.55);
  EXPECT_EQ(Only("Ping").size(), 1u);
  EXPECT_EQ(st->waits, waits + 2);
  EXPECT_NEAR(st->fixed - fixed, 27, 1);  // 0.55 s / 0.02 s
}

TEST_F(TimeAndInvoke, FixedStepsFollowGameTime) {
  int fixed = st->fixed;
  e.SetTimeScale(2);
  Run(1.0);  // 2 s of game time
  EXPECT_NEAR(st->fixed - fixed, 100, 1);
}

TEST_F(TimeAndInvoke, InvokeByNameOnceRepeatingAndCancelled) {
  rec->Invoke("Ping", 0.1f);
  rec->Invoke("Ping", 0.2f);  // a newer request does not cancel the older one
  rec->InvokeRepeating("Pong", 0.0f, 0.25f);
  EXPECT_TRUE(rec->IsInvoking("Pong"));
  Run(0.9);
  EXPECT_EQ(Only("Ping").size(), 2u);
  EXPECT_EQ(Only("Pong").size(), 4u);  // at 0, 0.25, 0.5 and 0.75
  rec->CancelInvoke("Pong");
  EXPECT_FALSE(rec->IsInvoking("Pong"));
  Run(1.0);
  EXPECT_EQ(Only("Pong").size(), 4u);

  rec->Invoke("Ping", 0.1f);
  rec->Invoke("Pong", 0.1f);
  // Without a name the call isn't limited to one operation. Ping stays at its earlier total of 2,
  // as the journal isn't cleared in between.
  rec->CancelInvoke();
  Run(0.5);
  EXPECT_EQ(Only("Ping").size(), 2u);
}

TEST_F(TimeAndInvoke, UnknownOperationLogsAndDoesNothing) {
  hx::LogCapture cap;
  rec->Invoke("Nope", 0.1f);
  Run(0.3);
  EXPECT_TRUE(cap.contains("Trying to Invoke method: Recorder.Nope couldn't be called."));
  EXPECT_FALSE(rec->IsInvoking("Nope"));
}

TEST_F(TimeAndInvoke, InvocationsOfADestroyedComponentAreDropped) {
  rec->Invoke("Ping", 0.2f);
  e.Destroy(e.Find("O"));
  Run(0.5);
  EXPECT_TRUE(Only("Ping").empty());
}

TEST_F(TimeAndInvoke, InvocationFiresOnlyWhenGameTimeReachesIt) {
  rec->Invoke("Ping", 0.1f);
  double start = e.time();
  while (Only("Ping").empty()) e.Step(kDt);
  // 0.1 s is six frames, but rounding can leave the sixth just short, so the bounds accept the
  // seventh too.
  EXPECT_GE(e.time() - start, 0.1 - 1e-9);
  EXPECT_LE(e.time() - start, 0.1 + kDt + 1e-6);
}

TEST_F(TimeAndInvoke, ArgumentsReachOperations) {
  // InvokeNow runs the operation at once, so no Step is needed before the journal is read.
  rec->InvokeNow("Say", hx::Arg{std::string("hello")});
  EXPECT_EQ(Journal().back(), "o.Say hello");
}
