// The options screen: a change of each group is applied at once and kept, one out of range is
// refused before anything is written, and rebinding takes the next key.
#include "options/options_screen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_settings.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/services/services.hpp"
#include "platform/services/settings.hpp"
#include "platform/services/settings_schema.hpp"
#include "platform/store/store.hpp"
#include "platform/ui/ui.hpp"
#include "scenes/options_rows.hpp"

using heliops::OptionRow;
using heliops::OptionsScreen;
using heliops::SettingValue;

namespace {

constexpr double kDt = 1.0 / 60.0;

// Opens the options screen in a scene of its own and works it by button names and key taps. The
// two keepers, which are shared by the whole program, are swapped for recorders, so a test can see
// what would be kept.
class OptionsPanel : public ::testing::Test {
 protected:
  hx::Engine e;
  // What the screen asked to have kept, in order. A refused change must add nothing here.
  std::vector<std::pair<std::string, SettingValue>> kept;
  std::vector<bool> adsKept;
  // The keepers found at the start, put back in TearDown. The recorders hold a pointer to this
  // fixture and must not outlive it.
  std::function<bool(std::string_view, const SettingValue&)> savedKeeper;
  std::function<bool(bool)> savedAds;

  void SetUp() override {
    // The settings are one shared object, so they are cleared before and after a test to keep one
    // test's changes out of the next.
    hx::Settings::Get().Reset();
    savedKeeper = OptionsScreen::Keeper();
    OptionsScreen::Keeper() = [this](std::string_view key, const SettingValue& v) {
      kept.emplace_back(std::string(key), v);
      // Returning true reports the value as kept, so the screen goes on as after a successful
      // save.
      return true;
    };
    savedAds = heliops::adsettings::Keeper();
    heliops::adsettings::Keeper() = [this](bool on) {
      adsKept.push_back(on);
      return true;
    };
    e.SetStore(hx::Store::InMemory());
    e.AddScene(0, "Options", [](hx::SceneBuild& b) { heliops::AddOptionsScreen(b.engine); });
  }
  // The settings are loaded before the scene, so the screen starts from the given values. Empty
  // braces leave everything at its default.
  void Begin(const char* settings = "{}") {
    hx::Settings::Get().LoadText(settings, "settings.json");
    e.LoadFirstScene(0);
    e.Step(kDt);
    Screen().Open();
    e.Step(kDt);
  }
  void TearDown() override {
    OptionsScreen::Keeper() = savedKeeper;
    heliops::adsettings::Keeper() = savedAds;
    // The ads switch is remembered outside the settings, so resetting those would not undo a test
    // that turned it off.
    heliops::adsettings::ForgetSwitch();
    hx::Settings::Get().Reset();
  }
  OptionsScreen& Screen() { return *e.FindObjectOfType<OptionsScreen>(); }
  // Presses a button by its full object name and steps a frame. Press returns false for a button
  // that is not showing, so a test must open the right page first. A failed assertion here leaves
  // only this helper, and the test itself goes on.
  void Press(const std::string& name) {
    hx::GameObject* o = e.Find(name);
    ASSERT_NE(o, nullptr) << name;
    ASSERT_TRUE(o->GetComponent<hx::Button>()->Press()) << name << " is not on screen";
    e.Step(kDt);
  }
  std::string Text(const std::string& name) { return e.Find(name)->GetComponent<hx::Text>()->text; }
  // The tap is queued before the first step, the earliest frame that can read it. The second step
  // leaves a frame for what the tap sets off.
  void Tap(const std::string& key) {
    e.inputFeed().keyTaps.push_back(key);
    e.Step(kDt);
    e.Step(kDt);
  }
};

}  // namespace

TEST_F(OptionsPanel, OneSettingOfEachGroupIsAppliedAtOnceAndKept) {
  Begin();
  const struct {
    const char* page;
    const char* button;
    const char* key;
    const char* shows;
    double value;  // as loaded after the change
  } cases[] = {
      {"DISPLAY", "Switch video.fullscreen", "video.fullscreen", "Fullscreen: On", 1},
      {"SOUND", "Less sound.master", "sound.master", "Master volume: 90%", 0.9},
      {"CONTROLS", "More input.mouseSensitivity", "input.mouseSensitivity", "Mouse sensitivity: 0.15", 0.15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // Emptied for each case, so that the count of one below belongs to this press alone.
    kept.clear();
    Press(std::string("ShowPage ") + c.page);
    Press(c.button);
    EXPECT_EQ(Text(std::string("Value ") + c.key), c.shows);
    const hx::Settings& s = hx::Settings::Get();
    // Fullscreen is a switch and is read as such, the other two as numbers. The fallbacks, false
    // and -1, differ from the expected values, so a setting that was never written fails.
    const double loaded = std::string_view(c.key) == "video.fullscreen" ? s.Bool(c.key, false) : s.Float(c.key, -1);
    // The settings give back a float, and 0.9 as a float is not quite the double 0.9, hence the
    // small tolerance.
    EXPECT_NEAR(loaded, c.value, 1e-6);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].first, c.key);
  }
  // The window size is two settings, stepped through the sizes offered.
  kept.clear();
  Press("ShowPage DISPLAY");
  Press("More video.size");
  EXPECT_EQ(Text("Value video.size"), "Window size: 1366 x 768");
  EXPECT_EQ(hx::Settings::Get().Int("video.width", 0), 1366);
  // One press keeps two entries, as width and height are separate settings.
  ASSERT_EQ(kept.size(), 2u);
  // The game's own switch: advertisements off, kept by the ads' own keeper.
  Press("ShowPage GAME");
  Press("Switch ads.enabled");
  EXPECT_FALSE(heliops::adsettings::Enabled());
  EXPECT_EQ(Text("Value ads.enabled"), "Advertisements: Off");
  // The list holds exactly one false: the switch was handed over once, and as off.
  EXPECT_EQ(adsKept, std::vector<bool>{false});
}

// The screen and the loader read one table: a value the screen offers is one the loader keeps.
TEST(OptionRowsTable, EveryNumberAndSwitchIsASchemaRowWhoseRangeHoldsItsChoices) {
  // Only switches, choices and the ads row are compared with the schema. Rows of other kinds are
  // passed over.
  for (const OptionRow& r : heliops::OptionRows()) {
    if (r.kind != heliops::OptionKind::Toggle && r.kind != heliops::OptionKind::Choice &&
        r.kind != heliops::OptionKind::Ads)
      continue;
    SCOPED_TRACE(std::string(r.key));
    const hx::SettingRow* row = hx::FindSetting(r.key);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(r.label, row->label);
    EXPECT_EQ(r.def, row->def);
    // Validate answers with an empty text when it accepts a value, so a choice outside the
    // schema's range fails here and shows the refusal.
    for (const double c : r.choices) EXPECT_EQ(hx::Validate(*row, c), "") << c;
  }
}

// On foot the mouse looks as fast as flying until the player sets it apart.
TEST_F(OptionsPanel, OnFootSensitivityFollowsFlyingUntilSetOfItsOwn) {
  Begin();
  Press("ShowPage CONTROLS");
  Press("More input.mouseSensitivity");
  Press("More input.mouseSensitivity");
  // Two presses bring flying to 0.2, and the row on foot shows the same though nobody touched it.
  EXPECT_EQ(Text("Value input.commando.mouseSensitivity"), "Mouse sensitivity on foot: 0.2");
  // The first press on its own row starts from the followed value: one choice below 0.2 is 0.15.
  // From then on flying can move to 0.3 and this one stays.
  Press("Less input.commando.mouseSensitivity");
  EXPECT_EQ(Text("Value input.commando.mouseSensitivity"), "Mouse sensitivity on foot: 0.15");
  Press("More input.mouseSensitivity");
  EXPECT_EQ(Text("Value input.mouseSensitivity"), "Mouse sensitivity: 0.3");
  EXPECT_EQ(Text("Value input.commando.mouseSensitivity"), "Mouse sensitivity on foot: 0.15");
  // The stored value is checked as well as the text, because a row that only follows shows a
  // number without having one stored.
  EXPECT_FLOAT_EQ(hx::Settings::Get().Float("input.commando.mouseSensitivity", -1), 0.15f);
}

TEST_F(OptionsPanel, AValuePastItsRangeIsRefusedOnScreenAndNotWritten) {
  // Both settings start at an end of their range, the frame rate at the top and the volume at the
  // bottom, so a single press would step outside.
  Begin(R"({"video": {"maxFps": 240}, "sound": {"master": 0}})");
  const struct {
    const char* page;
    const char* button;
    const char* key;
    const char* shows;
    const char* says;
  } cases[] = {
      {"DISPLAY", "More video.maxFps", "video.maxFps", "Frame rate cap: 240", "Frame rate cap goes from 0 to 240."},
      {"SOUND", "Less sound.master", "sound.master", "Master volume: 0%", "Master volume goes from 0 to 1."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // The revision is compared across the press. If it has not moved, the settings were left alone
    // and not merely written back with the same value.
    const unsigned before = hx::Settings::Get().revision();
    Press(std::string("ShowPage ") + c.page);
    Press(c.button);
    EXPECT_EQ(Text(std::string("Value ") + c.key), c.shows);
    EXPECT_EQ(Text("Status"), c.says);
    EXPECT_EQ(hx::Settings::Get().revision(), before);
  }
  EXPECT_TRUE(kept.empty());

  // The window sizes are the display's own when the front end found some.
  e.services().displaySizes = {{1280, 720}, {1920, 1080}};
  Press("ShowPage DISPLAY");
  // Only two sizes are offered now, so the first press reaches the last one and the second has
  // nowhere to go. The refusal names the display's own smallest and largest size.
  Press("More video.size");
  EXPECT_EQ(Text("Value video.size"), "Window size: 1920 x 1080");
  Press("More video.size");
  EXPECT_EQ(Text("Status"), "Window size goes from 1280 x 720 to 1920 x 1080.");
  EXPECT_EQ(hx::Settings::Get().Int("video.width", 0), 1920);
  e.services().displaySizes.clear();
}

TEST_F(OptionsPanel, RebindingTakesTheNextKeySwapsATakenOneAndRefusesTheMenusKeys) {
  Begin();
  Press("ShowPage CONTROLS");
  // The cases build on each other and must stay in this order. Gun goes from Space to G, then
  // takes F from Missile, which gets G in return. The last two change nothing, so both expect F
  // and G.
  const struct {
    const char* name;
    const char* button;
    const char* key;
    std::vector<std::string> gun, missile;
    const char* says;
  } cases[] = {
      {"a free key", "Rebind input.keys.gun", "G", {"G"}, {"F"}, "Gun is now G."},
      {"the missile's key: the two swap",
       "Rebind input.keys.gun",
       "F",
       {"F"},
       {"G"},
       "Gun is now F; Missile, which had it, is now G."},
      {"the back key keeps the old one", "Rebind input.keys.missile", "Escape", {"F"}, {"G"}, "Missile keeps G."},
      {"the menus' press key is refused",
       "Rebind input.keys.missile",
       "Return",
       {"F"},
       {"G"},
       "Return is kept for the menus; Missile keeps G."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Press(c.button);
    // The rebinding value is -1 when no key is awaited and zero or more while a row waits for one.
    EXPECT_EQ(Screen().rebinding() >= 0, true);
    Tap(c.key);
    EXPECT_EQ(Screen().rebinding(), -1);
    const hx::Settings& s = hx::Settings::Get();
    // The fallbacks are the keys in force before any change, so Missile reads as F in the first
    // case even if nothing was stored for it.
    EXPECT_EQ(s.Strings("input.keys.gun", {"Space"}), c.gun);
    EXPECT_EQ(s.Strings("input.keys.missile", {"F"}), c.missile);
    EXPECT_EQ(Text("Status"), c.says);
  }
  // A tilt key is the first of its list: the arrow beside it stays, and a flying key swaps.
  Press("Rebind input.keys.left");
  Tap("J");
  EXPECT_EQ(hx::Settings::Get().Strings("input.keys.left", {}), (std::vector<std::string>{"J", "LeftArrow"}));
  Press("Rebind input.keys.right");
  Tap("W");
  EXPECT_EQ(hx::Settings::Get().Strings("input.keys.right", {}), (std::vector<std::string>{"W", "RightArrow"}));
  // Forward held W and gets D, the key that tilting right gave up. The arrow stays with tilting
  // right and is not part of the swap.
  EXPECT_EQ(hx::Settings::Get().Strings("input.keys.forward", {}), std::vector<std::string>{"D"});
  // The row shows only the first key of the list, though the arrow still works beside it.
  EXPECT_EQ(Text("Value input.keys.right"), "Tilt right: W");
  // On foot, a key is one text: the commando's keys swap among themselves only.
  Press("ShowPage KEYS");
  Press("Rebind input.commando.jump");
  Tap("E");
  // Jump takes E from use, and use gets the Space that jump had. These are read as one text, not
  // as a list like the flying keys.
  EXPECT_EQ(hx::Settings::Get().String("input.commando.jump", ""), "E");
  EXPECT_EQ(hx::Settings::Get().String("input.commando.use", ""), "Space");
}

TEST_F(OptionsPanel, TheScreenOpensOverItsSceneAndBackOrTheBackKeyClosesIt) {
  Begin();
  hx::GameObject* screen = e.Find("OptionsScreen");
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->activeSelf());
  EXPECT_GT(screen->GetComponent<hx::Canvas>()->sortingOrder, 0);  // over the scene's own panels
  Press("Close");
  EXPECT_FALSE(screen->activeSelf());
  Screen().Open();
  // No row is waiting for a key here, so Escape closes the screen. During a rebind it would only
  // cancel that.
  Tap("Escape");  // the back key too
  EXPECT_FALSE(screen->activeSelf());
}

TEST_F(OptionsPanel, ProgressIsResetOnlyThroughTheQuestionThatNamesWhatIsLost) {
  Begin();
  e.store().SetInt("cash", 4000);
  e.store().SetInt("tigerstat", 1);
  Press("ShowPage GAME");
  // The order matters: the case that wipes the store comes last, as nothing fills it again for a
  // later one.
  const struct {
    const char* name;
    std::vector<std::string> presses;
    bool kept;
  } cases[] = {
      {"the reset's own operation, unasked", {}, true},
      {"asked, and kept", {"AskReset", "KeepProgress"}, true},
      {"asked, and reset", {"AskReset", "ResetProgress"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A case without presses calls the reset directly with no question open, and the progress must
    // survive that.
    if (c.presses.empty()) Screen().ResetProgress();
    for (const std::string& p : c.presses) {
      Press(p);
      if (p == "AskReset") {
        EXPECT_EQ(Text("Question"), OptionsScreen::kResetQuestion);
      }
    }
    // The fallback is 0, so a wiped cash reads as 0, while the key check below shows that entries
    // are removed and not just zeroed.
    EXPECT_EQ(e.store().GetInt("cash", 0), c.kept ? 4000 : 0);
    EXPECT_EQ(e.store().HasKey("tigerstat"), c.kept);
    // Either answer has to close the question again, or it would still be up for the next case.
    EXPECT_FALSE(Screen().confirmReset->activeSelf());
  }
}
