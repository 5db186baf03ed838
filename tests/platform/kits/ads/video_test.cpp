/*
 * Runs the hx::video calls against a simulated ad network whose Behaviour the tests set. A test
 * configures and initialises, lets time pass so that placements load, then shows one and reads the
 * outcome that the callback stored. Readiness and outcome both depend on engine steps, so each
 * wait comes before the check that needs it.
 */
#include <gtest/gtest.h>

#include <optional>

#include "fixture.hpp"

using namespace ad_testing;
using hx::video::ShowResult;

namespace {
struct Result {
  // Stays empty until the callback runs, so a missing answer cannot pass for Failed.
  std::optional<ShowResult> value;
  hx::video::ShowOptions options() {
    hx::video::ShowOptions o;
    // The callback keeps a pointer to this Result, which must outlive the ad it is shown with.
    o.resultCallback = [this](ShowResult r) { value = r; };
    return o;
  }
};
}  // namespace

TEST_F(AdKit, VideoFailsUntilInitialisedAndItsPlacementsAreLoaded) {
  Result r;
  EXPECT_FALSE(hx::video::IsReady());
  hx::video::Show("rewarded", r.options());
  e.Step(kDt);
  EXPECT_EQ(r.value, std::optional(ShowResult::Failed));

  hx::video::Initialize("game");
  EXPECT_TRUE(hx::video::isInitialized());
  EXPECT_FALSE(hx::video::IsReady());
  Run(1.1);
  EXPECT_TRUE(hx::video::IsReady());
  EXPECT_TRUE(hx::video::IsReady("rewarded")) << "configured placements load at initialisation";
}

TEST_F(AdKit, RewardedVideoEndsWithTheConfiguredOutcomeOrSkippedWhenClosedEarly) {
  struct Case {
    ShowResult outcome;
    bool tapClose;
    ShowResult expected;
    bool overlay;
  };
  const Case cases[] = {
      {ShowResult::Finished, false, ShowResult::Finished, true},
      {ShowResult::Finished, true, ShowResult::Skipped, true},
      {ShowResult::Skipped, false, ShowResult::Skipped, true},
      {ShowResult::Failed, false, ShowResult::Failed, false},
  };
  hx::video::Initialize("game");
  for (const Case& c : cases) {
    // Starting from the current behaviour changes the outcome alone and keeps the other settings.
    hx::video::Behaviour b = hx::video::behaviour();
    b.outcome = c.outcome;
    hx::video::Configure(b);
    Run(1.1);
    ASSERT_TRUE(hx::video::IsReady("rewarded"));
    Result r;
    hx::video::Show("rewarded", r.options());
    EXPECT_EQ(e.Find("AdOverlay") != nullptr, c.overlay);
    if (c.tapClose) Tap("AdOverlay/Close");
    // An ad left alone needs its full run, 5.1 s here; one closed or failed has answered within
    // 0.1 s.
    Run(c.overlay && !c.tapClose ? 5.1 : 0.1);
    EXPECT_EQ(r.value, std::optional(c.expected));
    EXPECT_FALSE(hx::video::IsReady("rewarded")) << "a shown placement loads again";
  }
}

TEST_F(AdKit, UnsupportedVideoNeverInitialises) {
  hx::video::Behaviour b = hx::video::behaviour();
  b.supported = false;
  hx::video::Configure(b);
  hx::video::Initialize("game");
  Run(1.1);
  EXPECT_FALSE(hx::video::isInitialized());
  EXPECT_FALSE(hx::video::IsReady());
}

TEST_F(AdKit, APlacementWithoutFillLoadsAgainWhenAskedAbout) {
  hx::video::Behaviour b = hx::video::behaviour();
  b.network.fillRate = 0;
  hx::video::Configure(b);
  hx::video::Initialize("game");
  Run(1.1);
  b.network.fillRate = 1;
  hx::video::Configure(b);
  // Raising the fill rate loads nothing by itself, so the order matters: ask, wait, ask again.
  EXPECT_FALSE(hx::video::IsReady()) << "no fill: this question starts a new load";
  Run(1.1);
  EXPECT_TRUE(hx::video::IsReady());
}
