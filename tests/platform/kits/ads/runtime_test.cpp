/*
 * Checks the layer beneath the ad clients: delayed callbacks, the full-screen overlay, the banner
 * strip and the state that belongs to one engine. Posted callbacks run while a frame is stepped,
 * so effects are checked after Step or Run and not straight after the call. While open, the
 * overlay refuses a second one and keeps input from the game, and both limits must end when it
 * closes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "fixture.hpp"
#include "platform/input/input.hpp"

using namespace ad_testing;

TEST_F(AdKit, PostedCallbacksRunFromThePumpNeverInsideTheCall) {
  int calls = 0;
  hx::ads::Post(0, [&] {
    ++calls;
    // If this ran in the same pass, a callback that keeps posting itself would never let the frame
    // end.
    hx::ads::Post(0, [&] { ++calls; });
  });
  EXPECT_EQ(calls, 0);
  ASSERT_NE(Object("AdNetworks"), nullptr);
  e.Step(kDt);
  EXPECT_EQ(calls, 1) << "what a callback posts waits for a later pump step";
  e.Step(kDt);
  EXPECT_EQ(calls, 2);
}

TEST_F(AdKit, DelaysCountUnscaledTimeSoAdsLoadWhileTheGameIsPaused) {
  // At a time scale of 0 a delay counted in scaled time would never run out.
  e.SetTimeScale(0);
  bool done = false;
  hx::ads::Post(1.0, [&] { done = true; });
  Run(0.9);
  EXPECT_FALSE(done);
  Run(0.2);
  EXPECT_TRUE(done);
}

TEST_F(AdKit, OverlayIsOneAtATimeSurvivesALoadAndClosesByTapOrByItself) {
  // Tells three outcomes apart: empty while nothing has closed, true for a close by tap, false for
  // a close by the time limit.
  std::optional<bool> closedByTap;
  hx::ads::SurfaceEvents ev;
  ev.closed = [&](bool tapped) { closedByTap = tapped; };
  ASSERT_NE(hx::ads::OpenOverlay("Advertisement\nTest", 5, ev), 0);
  // A return of 0 means refused, here because the first overlay is still open.
  EXPECT_EQ(hx::ads::OpenOverlay("second", 5, {}), 0);
  EXPECT_TRUE(hx::ads::OverlayOpen());

  e.LoadScene(1);
  e.Step(kDt);
  e.Step(kDt);
  ASSERT_EQ(e.activeSceneName(), "two");
  ASSERT_NE(e.Find("AdOverlay"), nullptr);
  EXPECT_EQ(e.Find("AdOverlay")->GetComponent<hx::Text>()->text, "Advertisement\nTest");

  Tap("AdOverlay/Close");
  EXPECT_FALSE(closedByTap.has_value()) << "the closed callback follows from the pump";
  e.Step(kDt);
  EXPECT_EQ(closedByTap, std::optional<bool>(true));
  EXPECT_EQ(Object("AdOverlay"), nullptr);
  EXPECT_FALSE(hx::ads::OverlayOpen());

  closedByTap.reset();
  ASSERT_NE(hx::ads::OpenOverlay("again", 5, ev), 0);
  // 4.9 s stops short of the five-second limit and the next 0.2 s crosses it.
  Run(4.9);
  EXPECT_FALSE(closedByTap.has_value());
  Run(0.2);
  EXPECT_EQ(closedByTap, std::optional<bool>(false));
  EXPECT_EQ(Object("AdOverlay"), nullptr);
}

TEST_F(AdKit, AnOverlayDestroyedFromOutsideCountsAsClosed) {
  bool closed = false;
  hx::ads::SurfaceEvents ev;
  ev.closed = [&](bool) { closed = true; };
  ASSERT_NE(hx::ads::OpenOverlay("x", -1, ev), 0);
  hx::Destroy(e.Find("AdOverlay"));
  e.Step(kDt);
  e.Step(kDt);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(hx::ads::OverlayOpen()) << "a lost overlay must not block every later advertisement";
}

TEST(AdRuntime, ANewEngineStartsWithNoneOfTheOldState) {
  // Kept outside the inner scope, which ends the first engine before the second is made, so the
  // two epochs can be compared.
  uint64_t first = 0;
  {
    hx::Engine e;
    e.AddScene(0, "one", [](hx::SceneBuild&) {});
    e.LoadFirstScene(0);
    e.Step(kDt);
    hx::audience::InitializeSdk();
    EXPECT_TRUE(hx::audience::sdkInitialized());
    first = hx::ads::Epoch();
  }
  hx::Engine e;
  e.AddScene(0, "one", [](hx::SceneBuild&) {});
  e.LoadFirstScene(0);
  e.Step(kDt);
  EXPECT_NE(hx::ads::Epoch(), first);
  EXPECT_FALSE(hx::audience::sdkInitialized());
}

// The overlay is the whole screen until it closes: the back key closes it and reaches nothing
// beneath, and a finger on it flies nothing.
TEST_F(AdKit, AnOpenOverlayTakesTheBackKeyAndTheFrameInput) {
  std::optional<bool> closedByTap;
  hx::ads::SurfaceEvents ev;
  ev.closed = [&](bool tapped) { closedByTap = tapped; };
  ASSERT_NE(hx::ads::OpenOverlay("Advertisement\nTest", -1, ev), 0);
  // Neither the finger nor the key is released in this test, so both must read as absent under the
  // overlay and return once it has closed.
  e.inputFeed().TouchDown(0, 100, 100);
  e.inputFeed().keysHeld.insert("W");
  e.Step(kDt);
  EXPECT_TRUE(hx::Input::touches().empty());
  EXPECT_FALSE(hx::Input::GetKey("W"));
  e.inputFeed().keyTaps.push_back("Escape");
  e.Step(kDt);
  EXPECT_FALSE(hx::Input::GetKeyDown("Escape")) << "the screen beneath does not see it";
  e.Step(kDt);
  EXPECT_EQ(closedByTap, std::optional<bool>(true));
  EXPECT_FALSE(hx::ads::OverlayOpen());
  e.Step(kDt);
  EXPECT_TRUE(hx::Input::GetKey("W")) << "closed, the input is the game's again";
  EXPECT_EQ(hx::Input::touches().size(), 1u);
}

namespace {
// The weights add up to 1, so with channels from 0 to 1 black gives 0 and white gives 1.
float Luma(const hx::Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
}  // namespace

// Every caption an ad surface writes on a fill of its own must stand out from that fill.
TEST_F(AdKit, SurfaceCaptionsAreReadableOnTheirFill) {
  ASSERT_NE(hx::ads::OpenOverlay("Advertisement", -1, {}), 0);
  ASSERT_NE(hx::ads::OpenStrip("Banner", "Test banner", {}, {}), 0);
  for (const char* path : {"AdOverlay/Close", "AdOverlay/Visit", "Banner"}) {
    SCOPED_TRACE(path);
    hx::GameObject* o = e.Find(path);
    ASSERT_NE(o, nullptr);
    const float ink = Luma(o->GetComponent<hx::Text>()->color);
    const float fill = Luma(o->GetComponent<hx::Image>()->color);
    // Half the range from black to white: a white caption (1.0) on a grey fill of 0.6 differs by
    // 0.4 and would fail.
    EXPECT_GT(std::abs(ink - fill), 0.5f) << "ink " << ink << " on fill " << fill;
  }
}
