/*
 * Steps an engine at a fixed 1/60 s until Loader1 replaces its loading scene with the store,
 * checking that the delay follows scaled game time.
 */
#include "progress/loader1.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"

namespace {

constexpr double kDt = 1.0 / 60.0;

class LoadingScene : public ::testing::Test {
 protected:
  void SetUp() override {
    e.AddScene(0, "loadingScene",
               [](hx::SceneBuild& b) { b.engine.CreateObject("Loader1")->AddComponent<heliops::Loader1>(); });
    e.AddScene(1, "storeScene2", [](hx::SceneBuild&) {});
    e.LoadFirstScene(0);
  }
  // Returns the 1-based frame on which the store became active, or -1 at the limit.
  int FramesUntilStore(int limit) {
    for (int i = 1; i <= limit; ++i) {
      e.Step(kDt);
      if (e.activeSceneName() == "storeScene2") return i;
    }
    return -1;
  }
  hx::Engine e;
};

TEST_F(LoadingScene, ForwardsToTheStoreAfterThreeSecondsOfGameTime) {
  const int frames = FramesUntilStore(400);
  // Scheduled on the first frame, due 3 s later, loaded at the start of the frame after.
  EXPECT_GE(frames, 181);
  EXPECT_LE(frames, 183);
}

TEST_F(LoadingScene, APauseHoldsTheForward) {
  e.Step(kDt);
  e.SetTimeScale(0);
  EXPECT_EQ(FramesUntilStore(600), -1);
  e.SetTimeScale(1);
  EXPECT_GT(FramesUntilStore(200), 0);
}

}  // namespace
