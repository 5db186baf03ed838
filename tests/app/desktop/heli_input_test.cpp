// Built only with the desktop front end (HELIOPS_DESKTOP=ON).
#ifdef HELIOPS_HAS_DESKTOP
#include "app/desktop/heli_input.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "platform/kits/helicopter/heli_flight.hpp"

using heliops::desktop::HeliAxesFromPad;
using heliops::desktop::InputMapper;
using heliops::desktop::PadState;

// Checks the pad's helicopter controls at two levels: first the plain conversion from a pad state
// to lift and yaw, then the same controls sent through InputMapper into the feed's named axes.
TEST(HeliPad, TriggersClimbAndDescendTheRightStickTurns) {
  struct Case {
    const char* what;
    PadState pad;
    float lift, yaw;
  };
  // Comparisons with NaN are false, so a simple range test could let it through; the last case
  // requires it to read as 0.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"right trigger", {.rightTrigger = 1}, 1, 0},
      {"left trigger", {.leftTrigger = 1}, -1, 0},
      {"both", {.leftTrigger = 1, .rightTrigger = 1}, 0, 0},
      {"stick right", {.rightX = 1}, 0, 1},
      {"inside the dead zone", {.rightTrigger = 0.1f, .rightX = -0.1f}, 0, 0},
      {"a broken reading", {.rightTrigger = nan, .rightX = nan}, 0, 0},
  };
  for (const Case& c : cases) {
    // With a dead zone of 0.15, readings of 0.1 and -0.1 give 0, while a full press still reaches
    // 1.
    const auto h = HeliAxesFromPad(c.pad, 0.15f);
    EXPECT_FLOAT_EQ(h.lift, c.lift) << c.what;
    EXPECT_FLOAT_EQ(h.yaw, c.yaw) << c.what;
  }
  InputMapper m;
  hx::InputFeed feed;
  m.Pad({.leftTrigger = 1, .rightX = -1});
  m.Apply(feed, {});
  EXPECT_FLOAT_EQ(feed.axes[hx::kits::kHeliLiftAxis], -1);
  EXPECT_FLOAT_EQ(feed.axes[hx::kits::kHeliYawAxis], -1);
}

#endif  // HELIOPS_HAS_DESKTOP
