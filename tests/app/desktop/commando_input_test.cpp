// Built only with the desktop front end (HELIOPS_DESKTOP=ON).
#ifdef HELIOPS_HAS_DESKTOP
#include "app/desktop/commando_input.hpp"

#include <gtest/gtest.h>

#include "app/desktop/input_mapper.hpp"
#include "platform/services/settings.hpp"

using heliops::desktop::CommandoBindingsFromSettings;
using heliops::desktop::InputMapper;
using heliops::desktop::PadState;

namespace {

// Feeds a made-up pad state and key presses through InputMapper and reads the resulting InputFeed,
// then checks that the commando bindings follow the process-wide settings. Changes reach the feed
// at Apply, so one follows each change before the expectations are read. The same feed is kept
// between calls, which is how a release shows: the entry is gone after the next Apply.
TEST(CommandoInput, TheGamepadLooksFiresJumpsAndUses) {
  InputMapper m;
  hx::InputFeed feed;
  PadState p;
  p.rightX = 1;
  p.rightY = -0.1f;  // inside the dead zone
  p.rightTrigger = 0.9f;
  p.a = true;
  p.x = true;
  m.Pad(p);
  m.Apply(feed, {});
  // A fully pushed stick reads above 1 here, so the look axis is scaled and not the raw stick
  // value.
  EXPECT_GT(feed.axes["Mouse X"], 1);
  EXPECT_EQ(feed.axes["Mouse Y"], 0);
  EXPECT_TRUE(feed.buttonsHeld.count("Fire1"));
  EXPECT_TRUE(feed.keysHeld.count("Space"));
  EXPECT_TRUE(feed.keysHeld.count("E"));

  // A key the keyboard holds stays held when the pad lets go of the same one.
  m.KeyDown("Space");
  // This Apply lets both devices hold Space at once, so the next one tests the pad leaving while
  // the keyboard still holds it.
  m.Apply(feed, {});
  m.PadRemoved();
  m.Apply(feed, {});
  EXPECT_EQ(feed.axes["Mouse X"], 0);
  EXPECT_FALSE(feed.buttonsHeld.count("Fire1"));
  EXPECT_FALSE(feed.keysHeld.count("E"));
  EXPECT_TRUE(feed.keysHeld.count("Space"));
}

TEST(CommandoInput, BindingsAreSettings) {
  hx::Settings::Get().LoadText(
      R"({"input": {"commando": {"jump": "J", "run": "RightShift", "nextWeapon": "Tab", "mouseFire": 7}}})",
      "settings.json");
  const auto b = CommandoBindingsFromSettings();
  // b is already a copy, so resetting here leaves it intact and gives the second read, and later
  // tests, clean settings.
  hx::Settings::Get().Reset();
  EXPECT_EQ(b.jump, "J");
  EXPECT_EQ(b.run, "RightShift");
  EXPECT_EQ(b.nextWeapon, "Tab");
  EXPECT_EQ(b.forward, "W") << "unset ones keep their default";
  EXPECT_EQ(b.fireMouseButton, 0) << "out of range: the default, with the settings' message";

  const auto d = CommandoBindingsFromSettings();
  EXPECT_EQ(d.jump, "Space");
  EXPECT_EQ(d.run, "LeftShift");
  EXPECT_EQ(d.fireMouseButton, 0);
}

}  // namespace

#endif  // HELIOPS_HAS_DESKTOP
