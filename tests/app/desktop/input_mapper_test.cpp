// Built only with the desktop front end (HELIOPS_DESKTOP=ON).
#ifdef HELIOPS_HAS_DESKTOP
#include "app/desktop/input_mapper.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/services/settings.hpp"

using heliops::desktop::InputMapper;
using heliops::desktop::KeyBindings;
using heliops::desktop::KeyNameFromSdl;
using heliops::desktop::kVirtualButtons;
using heliops::desktop::PadState;

namespace {

std::vector<hx::GuiItem> FlightGui() {
  auto tex = [](hx::Rect r, const char* n) {
    return hx::GuiItem{hx::GuiItem::Kind::Texture, r, {}, hx::MakeTexture(n), 0};
  };
  return {tex({10, 500, 100, 100}, "Forward"), tex({120, 500, 100, 100}, "Back"),
          hx::GuiItem{hx::GuiItem::Kind::Button, {1000, 300, 80, 80}, {}, hx::MakeTexture("Fire"), 0},
          tex({900, 500, 80, 80}, "FireRocket")};
}

// Feed position back in GUI pixels (the feed keeps bottom-left positions).
hx::Vec2 Gui(const hx::InputFeed& f, int finger) {
  const auto& p = f.fingers.at(finger).position;
  return {p.x, static_cast<float>(f.screenHeight) - p.y};
}

}  // namespace

TEST(InputMapper, KeysDriveTheAxes) {
  struct Case {
    std::vector<std::string> keys;
    float h, v;
  } cases[] = {
      // W and S fly forward and back (the buttons), and tilt nothing: level flight.
      {{}, 0, 0},
      {{"W"}, 0, 0},
      {{"S"}, 0, 0},
      {{"A"}, -1, 0},
      {{"D"}, 1, 0},
      {{"UpArrow"}, 0, 1},
      {{"DownArrow"}, 0, -1},
      {{"LeftArrow"}, -1, 0},
      {{"A", "D"}, 0, 0},
      {{"W", "RightArrow"}, 1, 0},
      {{"W", "UpArrow"}, 0, 1},
      {{"W", "DownArrow"}, 0, -1},
  };
  for (const Case& c : cases) {
    InputMapper m;
    hx::InputFeed feed;
    for (const auto& k : c.keys) m.KeyDown(k);
    m.Apply(feed, {});
    EXPECT_EQ(feed.axes["Horizontal"], c.h) << testing::PrintToString(c.keys);
    EXPECT_EQ(feed.axes["Vertical"], c.v) << testing::PrintToString(c.keys);
    for (const auto& k : c.keys) EXPECT_TRUE(feed.keysHeld.count(k)) << k;
  }
}

TEST(InputMapper, KeysHeldAndReleasedReachTheFeedAndQuickTapsAreNotLost) {
  InputMapper m;
  hx::InputFeed feed;
  feed.keysHeld.insert("ScriptKey");  // someone else's key stays
  m.KeyDown("Escape");
  m.Apply(feed, {});
  EXPECT_TRUE(feed.keysHeld.count("Escape"));
  m.KeyUp("Escape");
  m.Apply(feed, {});
  EXPECT_FALSE(feed.keysHeld.count("Escape"));
  EXPECT_TRUE(feed.keysHeld.count("ScriptKey"));
  // Down and up between two frames: a tap, so the game still sees it go down.
  m.KeyDown("Space");
  m.KeyUp("Space");
  m.Apply(feed, {});
  EXPECT_EQ(feed.keyTaps, std::vector<std::string>{"Space"});
}

TEST(InputMapper, WAndSRestVirtualFingersOnTheFlightButtons) {
  InputMapper m;
  hx::InputFeed feed;
  auto gui = FlightGui();
  const int fwd = kVirtualButtons[0].finger, back = kVirtualButtons[1].finger;
  m.KeyDown("W");
  m.Apply(feed, gui);
  ASSERT_TRUE(feed.fingers.count(fwd));
  EXPECT_EQ(Gui(feed, fwd).x, 60);
  EXPECT_EQ(Gui(feed, fwd).y, 550);
  EXPECT_FALSE(feed.fingers.count(back));
  // The button grows when pressed: the finger follows its centre.
  gui[0].rect = {0, 490, 120, 120};
  m.Apply(feed, gui);
  EXPECT_TRUE(feed.fingers.at(fwd).down);
  EXPECT_EQ(Gui(feed, fwd).x, 60);
  m.KeyUp("W");
  m.KeyDown("S");
  m.Apply(feed, gui);
  EXPECT_FALSE(feed.fingers.at(fwd).down);  // lifted this frame
  ASSERT_TRUE(feed.fingers.count(back));
  EXPECT_EQ(Gui(feed, back).x, 170);
}

TEST(InputMapper, NoButtonDrawnMeansNoVirtualFinger) {
  InputMapper m;
  hx::InputFeed feed;
  m.KeyDown("W");
  m.KeyDown("Space");
  m.Apply(feed, {});  // a menu: no flight buttons
  EXPECT_TRUE(feed.fingers.empty());
  // The button disappears while the key is held (the game paused): the finger lifts.
  m.Apply(feed, FlightGui());
  ASSERT_TRUE(feed.fingers.count(kVirtualButtons[0].finger));
  m.Apply(feed, {});
  EXPECT_FALSE(feed.fingers.at(kVirtualButtons[0].finger).down);
}

TEST(InputMapper, SpaceAndFPressGunAndMissile) {
  InputMapper m;
  hx::InputFeed feed;
  m.KeyDown("Space");
  m.KeyDown("F");
  m.Apply(feed, FlightGui());
  ASSERT_TRUE(feed.fingers.count(kVirtualButtons[2].finger));
  ASSERT_TRUE(feed.fingers.count(kVirtualButtons[3].finger));
  EXPECT_EQ(Gui(feed, kVirtualButtons[2].finger).x, 1040);
  EXPECT_EQ(Gui(feed, kVirtualButtons[3].finger).x, 940);
}

TEST(InputMapper, GamepadSticksTriggersAndButtons) {
  InputMapper m;
  hx::InputFeed feed;
  PadState p;
  p.leftX = 0.1f;   // inside the dead zone
  p.leftY = -1.0f;  // pushed up
  p.rightTrigger = 0.8f;
  p.a = true;
  p.start = true;
  m.Pad(p);
  m.Apply(feed, FlightGui());
  EXPECT_EQ(feed.axes["Horizontal"], 0);
  EXPECT_EQ(feed.axes["Vertical"], 1);
  EXPECT_TRUE(feed.fingers.count(kVirtualButtons[0].finger));  // forward
  EXPECT_TRUE(feed.fingers.count(kVirtualButtons[2].finger));  // gun
  EXPECT_FALSE(feed.fingers.count(kVirtualButtons[1].finger));
  EXPECT_EQ(feed.keyTaps, std::vector<std::string>{"Escape"});  // Start is the back key
  feed.keyTaps.clear();
  m.Apply(feed, FlightGui());
  EXPECT_TRUE(feed.keyTaps.empty());  // once per press, not while held
  m.PadRemoved();
  m.Apply(feed, FlightGui());
  EXPECT_EQ(feed.axes["Vertical"], 0);
  EXPECT_FALSE(feed.fingers.at(kVirtualButtons[0].finger).down);
}

// The game flies one step for each frame a finger rests on the forward button: a trigger held
// part way rests its finger there in that share of the frames, and just above the button in the
// others, so the trigger's depth is the speed.
TEST(InputMapper, TriggerDepthIsTheShareOfFramesOnTheButton) {
  struct Case {
    const char* what;
    PadState pad;
    std::vector<std::string> keys;
    int onOf20;  // frames on the forward button, of the 20 after the first
  } cases[] = {
      {"fully pressed", {.rightTrigger = 1}, {}, 20},
      {"near the end of its travel", {.rightTrigger = 0.97f}, {}, 20},
      {"half way past the dead zone", {.rightTrigger = 0.575f}, {}, 10},
      {"a quarter", {.rightTrigger = 0.3625f}, {}, 5},
      {"W beside a light trigger", {.rightTrigger = 0.3625f}, {"W"}, 20},
      {"inside the dead zone", {.rightTrigger = 0.1f}, {}, 0},
      {"a broken reading", {.rightTrigger = std::nanf("")}, {}, 0},
  };
  const hx::Rect button = FlightGui()[0].rect;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputMapper m;
    hx::InputFeed feed;
    for (const auto& k : c.keys) m.KeyDown(k);
    m.Pad(c.pad);
    m.Apply(feed, FlightGui());
    const int f = kVirtualButtons[0].finger;
    if (c.onOf20 == 0) {
      EXPECT_FALSE(feed.fingers.count(f));
      continue;
    }
    int on = 0;
    for (int i = 0; i < 20; ++i) {
      m.Apply(feed, FlightGui());
      ASSERT_TRUE(feed.fingers.count(f));
      const hx::Vec2 p = Gui(feed, f);
      if (button.Contains(p.x, p.y))
        ++on;
      else
        EXPECT_LT(p.y, button.y);  // off the button: above it, clear of the others
    }
    EXPECT_EQ(on, c.onOf20);
  }
}

// The keyboard and the pad keep flying while the mouse holds a button down somewhere else.
TEST(InputMapper, KeysAndPadFlyWhileTheMouseIsDown) {
  InputMapper m;
  hx::InputFeed feed;
  m.MouseButton(0, true, 640, 100);
  m.KeyDown("W");
  PadState p;
  p.a = true;
  p.leftX = 1;
  m.Pad(p);
  m.Apply(feed, FlightGui());
  ASSERT_TRUE(feed.fingers.count(0));
  EXPECT_TRUE(feed.fingers.at(0).fromPointer);  // the dispatcher's mouse simulation has it already
  ASSERT_TRUE(feed.fingers.count(kVirtualButtons[0].finger));
  EXPECT_FALSE(feed.fingers.at(kVirtualButtons[0].finger).fromPointer);
  EXPECT_TRUE(feed.fingers.count(kVirtualButtons[2].finger));
  EXPECT_EQ(feed.axes["Horizontal"], 1);
}

// Off the flight screen the keys and the pad work the menus; P is the back key everywhere.
TEST(InputMapper, MenusAreDrivenByKeysAndPad) {
  using heliops::desktop::MenuStep;
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    PadState pad;
    std::vector<MenuStep> steps;
    bool back;
  };
  PadState down, a, b, stick;
  down.dpadDown = true;
  a.a = true;
  b.b = true;
  stick.leftX = -0.9f;
  const Case cases[] = {
      {"arrow up", {"UpArrow"}, {}, {{0, -1, false}}, false},
      {"S", {"S"}, {}, {{0, 1, false}}, false},
      {"D", {"D"}, {}, {{1, 0, false}}, false},
      {"Enter", {"Return"}, {}, {{0, 0, true}}, false},
      {"P", {"P"}, {}, {}, true},
      {"pad cross", {}, down, {{0, 1, false}}, false},
      {"pad stick", {}, stick, {{-1, 0, false}}, false},
      {"pad A", {}, a, {{0, 0, true}}, false},
      {"pad B", {}, b, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputMapper m;
    hx::InputFeed feed;
    for (const auto& k : c.keys) m.KeyDown(k);
    m.Pad(c.pad);
    m.Apply(feed, {});
    EXPECT_EQ(m.menuSteps(), c.steps);
    EXPECT_EQ(std::count(feed.keyTaps.begin(), feed.keyTaps.end(), "Escape"), c.back ? 1 : 0);
    feed.keyTaps.clear();
    m.Apply(feed, {});  // held, not pressed again: no further step
    EXPECT_TRUE(m.menuSteps().empty());
    EXPECT_TRUE(feed.keyTaps.empty());
  }
  // In flight the same keys fly: no menu steps, and B fires a missile rather than going back.
  InputMapper m;
  hx::InputFeed feed;
  m.KeyDown("UpArrow");
  m.Pad(b);
  m.Apply(feed, FlightGui());
  EXPECT_TRUE(m.menuSteps().empty());
  EXPECT_TRUE(feed.keyTaps.empty());
  EXPECT_TRUE(feed.fingers.count(kVirtualButtons[3].finger));
}

TEST(InputMapper, MouseBecomesATouchAndThePointer) {
  InputMapper m;
  hx::InputFeed feed;
  feed.screenHeight = 720;
  m.MouseMove(100, 200, 4, -2);
  m.Apply(feed, {});
  EXPECT_EQ(feed.pointer.x, 100);
  EXPECT_EQ(feed.pointer.y, 520);  // bottom-left origin
  EXPECT_FLOAT_EQ(feed.axes["Mouse X"], 0.4f);
  EXPECT_FLOAT_EQ(feed.axes["Mouse Y"], 0.2f);
  m.Apply(feed, {});
  EXPECT_EQ(feed.axes["Mouse X"], 0);  // a delta, gone when the mouse rests
  KeyBindings inverted;
  inverted.invertLook = true;
  InputMapper up(inverted);
  up.MouseMove(100, 200, 4, -2);
  up.Apply(feed, {});
  EXPECT_FLOAT_EQ(feed.axes["Mouse X"], 0.4f);
  EXPECT_FLOAT_EQ(feed.axes["Mouse Y"], -0.2f);  // invert look: only the pitch turns round

  m.MouseButton(0, true, 100, 200);
  m.Apply(feed, {});
  EXPECT_TRUE(feed.mouse[0]);
  ASSERT_TRUE(feed.fingers.count(0));
  m.MouseMove(150, 200, 50, 0);
  m.Apply(feed, {});
  EXPECT_EQ(Gui(feed, 0).x, 150);  // a drag moves the finger
  m.MouseButton(0, false, 150, 200);
  m.Apply(feed, {});
  EXPECT_FALSE(feed.mouse[0]);
  EXPECT_FALSE(feed.fingers.at(0).down);
}

TEST(InputMapper, AClickInsideOneFrameIsSeenDownThenUp) {
  InputMapper m;
  hx::InputFeed feed;
  m.MouseButton(0, true, 10, 10);
  m.MouseButton(0, false, 10, 10);
  m.Apply(feed, {});
  EXPECT_TRUE(feed.mouse[0]);
  ASSERT_TRUE(feed.fingers.count(0));
  EXPECT_TRUE(feed.fingers.at(0).down);
  m.Apply(feed, {});
  EXPECT_FALSE(feed.mouse[0]);
  EXPECT_FALSE(feed.fingers.at(0).down);
}

TEST(InputMapper, TouchScreenFingersGetSmallIds) {
  InputMapper m;
  hx::InputFeed feed;
  m.FingerDown(987654321, 10, 10);
  m.FingerDown(42, 20, 20);
  m.Apply(feed, {});
  EXPECT_TRUE(feed.fingers.count(1));
  EXPECT_TRUE(feed.fingers.count(2));
  m.FingerUp(987654321);
  m.Apply(feed, {});
  EXPECT_FALSE(feed.fingers.at(1).down);
}

TEST(InputMapper, FocusLossLetsGoOfEverything) {
  InputMapper m;
  hx::InputFeed feed;
  m.KeyDown("D");
  m.MouseButton(0, true, 5, 5);
  m.Apply(feed, {});
  m.Apply(feed, {});
  m.ReleaseAll();
  m.Apply(feed, {});
  EXPECT_FALSE(feed.keysHeld.count("D"));
  EXPECT_EQ(feed.axes["Horizontal"], 0);
  EXPECT_FALSE(feed.mouse[0]);
}

TEST(InputMapper, ScriptAxesHoldWhileTheDevicesAreIdle) {
  InputMapper m;
  hx::InputFeed feed;
  feed.axes["Horizontal"] = 0.5f;  // a script's `axis`
  m.Apply(feed, {});
  EXPECT_EQ(feed.axes["Horizontal"], 0.5f);
}

TEST(InputMapper, TheMouseLooksAtTheOnFootSensitivityWhileACharacterIsOnFoot) {
  KeyBindings b;
  b.mouseSensitivity = 0.1f;
  b.footMouseSensitivity = 0.3f;
  InputMapper m(b);
  hx::InputFeed feed;
  for (const bool onFoot : {false, true, false}) {
    SCOPED_TRACE(onFoot ? "on foot" : "flying");
    m.OnFoot(onFoot);
    m.MouseMove(100, 200, 4, -2);
    m.Apply(feed, {});
    EXPECT_FLOAT_EQ(feed.axes["Mouse X"], onFoot ? 1.2f : 0.4f);
    EXPECT_FLOAT_EQ(feed.axes["Mouse Y"], onFoot ? 0.6f : 0.2f);
  }
}

TEST(InputMapper, OnFootSensitivityIsItsOwnSettingAndFollowsFlyingWhenUnset) {
  const struct {
    const char* file;
    float flying, onFoot;
  } cases[] = {
      {"{}", 0.1f, 0.1f},
      {R"({"input": {"mouseSensitivity": 0.3}})", 0.3f, 0.3f},
      {R"({"input": {"mouseSensitivity": 0.3, "commando": {"mouseSensitivity": 0.05}}})", 0.3f, 0.05f},
      {R"({"input": {"mouseSensitivity": 0.3, "commando": {"mouseSensitivity": 99}}})", 0.3f, 0.3f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    hx::Settings::Get().LoadText(c.file, "settings.json");
    const KeyBindings b = KeyBindings::FromSettings();
    hx::Settings::Get().Reset();
    EXPECT_FLOAT_EQ(b.mouseSensitivity, c.flying);
    EXPECT_FLOAT_EQ(b.footMouseSensitivity, c.onFoot);
  }
}

TEST(InputMapper, BindingsReplaceTheDefaults) {
  KeyBindings b;
  b.up = {"I"};
  b.forward = {"I"};
  InputMapper m(b);
  hx::InputFeed feed;
  m.KeyDown("W");
  m.Apply(feed, FlightGui());
  EXPECT_EQ(feed.axes["Vertical"], 0);
  m.KeyDown("I");
  m.Apply(feed, FlightGui());
  EXPECT_EQ(feed.axes["Vertical"], 1);
  EXPECT_TRUE(feed.fingers.count(kVirtualButtons[0].finger));
}

TEST(InputMapper, SdlKeyNamesBecomeTheGamesNames) {
  struct Case {
    const char* sdl;
    const char* ours;
  } cases[] = {{"Escape", "Escape"}, {"Space", "Space"},    {"W", "W"},
               {"Up", "UpArrow"},    {"Left", "LeftArrow"}, {"Left Shift", "LeftShift"},
               {"Return", "Return"}, {"F1", "F1"},          {"Keypad 5", "Keypad5"}};
  for (const Case& c : cases) EXPECT_EQ(KeyNameFromSdl(c.sdl), c.ours) << c.sdl;
}

#endif  // HELIOPS_HAS_DESKTOP
