/*
 * Plays the real menu scene frame by frame and checks what the player would meet: the panels on
 * screen, the buttons that respond, the briefing text, sounds, links and the banner. Tests press
 * buttons by path or call the menucontroler directly, then step the engine, because keys and scene
 * changes are handled in a later frame. Choices travel between scenes through statics, stored
 * preferences and settings, so the fixtures reset the statics and settings before registering
 * scenes. The last tests cover the layout at several screen sizes and the advertising switch,
 * whose process-wide state they put back themselves.
 */
#include "commando/menucontroler.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "ads/ad_settings.hpp"
#include "ads/adsfather.hpp"
#include "platform/audio/audio.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/input/input.hpp"
#include "platform/services/services.hpp"
#include "platform/services/settings.hpp"
#include "platform/ui/switch_look.hpp"
#include "platform/ui/ui.hpp"
#include "scenes/build_list.hpp"
#include "scenes/commando_scenes.hpp"

using heliops::menucontroler;

namespace {

constexpr double kDt = 1.0 / 60.0;

class Menu : public ::testing::Test {
 protected:
  hx::Engine e;

  // The real menu; stand-ins for the battle, the paradrop scene and the hangar.
  void SetUp() override {
    // These values belong to the process, not to the engine, so one test's note or settings would
    // otherwise reach the next. They are reset before the scenes are registered and built.
    menucontroler::isaudio = false;
    menucontroler::IsNextBtnClicked.clear();
    hx::Settings::Get().Reset();
    heliops::RegisterCommandoScenes(e);
    e.AddScene(1, "Battle", [](hx::SceneBuild& b) { b.engine.CreateObject("BattleStandIn"); });
    e.AddScene(2, "Paradrop", [](hx::SceneBuild& b) { b.engine.CreateObject("ParadropStandIn"); });
    // Two scene names that differ only in the case of the first letter: OpenHangar leads to
    // "mainmenu", OpenArcade to "Mainmenu". The tests compare names exactly, so a mix-up fails.
    e.AddScene(28, "mainmenu", [](hx::SceneBuild& b) { b.engine.CreateObject("HangarStandIn"); });
    e.AddScene(22, "Mainmenu", [](hx::SceneBuild& b) { b.engine.CreateObject("ArcadeStandIn"); });
  }

  void Begin() {
    e.LoadFirstScene(0);
    e.Step(kDt);
    e.Step(kDt);
  }

  // LoadScene only asks for the change and the steps carry it out. Statics and stored preferences
  // survive, which is how a test prepares a note or an unlocked level for the next opening.
  void Reload() {
    e.LoadScene(0);
    e.Step(kDt);
    e.Step(kDt);
  }

  void Run(double seconds) {
    // Rounds up, so a run is not shorter than asked: 0.04 s is 2.4 frames and becomes 3. The 1e-9
    // keeps rounding error from adding a frame to an exact multiple, so 0.2 s stays 12 frames.
    const long n = std::lround(std::ceil(seconds / kDt - 1e-9));
    for (long i = 0; i < n; ++i) e.Step(kDt);
  }

  // The one loaded object whose path ends with `path`, active or not.
  hx::GameObject* Obj(std::string_view path) {
    hx::GameObject* found = nullptr;
    int matches = 0;
    e.ForEachObject([&](hx::GameObject& g) {
      const std::string p = g.path();
      // A suffix counts only after a '/': "menubox/exit" matches "Canvas/menubox/exit" but not
      // "Canvas/oldmenubox/exit". The length is compared first, so the index of the separator
      // cannot fall below zero.
      if (p == path || (p.size() > path.size() && p.ends_with(path) && p[p.size() - path.size() - 1] == '/')) {
        found = &g;
        ++matches;
      }
    });
    // An ambiguous path is a failure as well, and gives null rather than whichever object came
    // last.
    EXPECT_EQ(matches, 1) << path;
    return matches == 1 ? found : nullptr;
  }

  bool Shown(std::string_view path) {
    hx::GameObject* o = Obj(path);
    return o && o->activeInHierarchy();
  }

  // Button::Press refuses an inactive or non-interactable button, so a test cannot use what the
  // player could not reach. ASSERT leaves only this helper; the calling test carries on after the
  // failure.
  void Press(std::string_view path) {
    hx::GameObject* o = Obj(path);
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(o->GetComponent<hx::Button>()->Press()) << path << " is inactive or not interactable";
  }

  // Looked up on each call, because opening the scene again makes a new menucontroler and a kept
  // reference would point at the old one. Usable only while the menu is loaded.
  menucontroler& M() { return *e.FindObjectOfType<menucontroler>(); }
  std::string Briefing() { return Obj("DescriptionPanel/Missions")->GetComponent<hx::Text>()->text; }
  hx::AudioSource& TypingSound() { return *Obj("DescriptionPanel/Missions")->GetComponent<hx::AudioSource>(); }
  // Counts the clicks in the engine's whole list of played clips, so tests compare a count from
  // before an action with one from after it.
  std::size_t Clicks() {
    std::size_t n = 0;
    for (const auto& c : e.audio().played) n += c == "crash1";
    return n;
  }
  // The mode panels that are on screen, in stack order.
  std::string Panels() {
    // The settings panel is not in this list, so the string is empty while the settings are open
    // and the menu box is hidden.
    std::string s;
    for (const char* p : {"menubox", "ModeSelection", "LevelSelection", "DescriptionPanel", "exitbox", "LoadingPanel"})
      if (Shown(p)) s += std::string(s.empty() ? "" : " ") + p;
    return s;
  }
};

// Button i is open when i is at most UnlockedLevels: a stored 0 opens button 0 alone and 3 opens
// buttons 0 to 3. A stored 10 is one past the last button and simply opens all ten.
TEST_F(Menu, MissionButtonsOpenUpToTheUnlockedLevel) {
  Begin();
  EXPECT_TRUE(hx::PlayerPrefs::HasKey("UnlockedLevels")) << "created on first launch";
  // The fallback of -1 differs from the expected 0, so a missing key cannot pass for a stored
  // zero.
  EXPECT_EQ(hx::PlayerPrefs::GetInt("UnlockedLevels", -1), 0);
  struct Case {
    int unlocked;  // < 0: as the first launch left it
    int open;      // buttons 0 .. open-1 interactable
  };
  for (const Case& c : {Case{-1, 1}, Case{3, 4}, Case{10, 10}}) {
    // The first case stores nothing and looks at the menu as Begin opened it; the others need a
    // reload for the buttons to take up the new value.
    if (c.unlocked >= 0) {
      hx::PlayerPrefs::SetInt("UnlockedLevels", c.unlocked);
      Reload();
    }
    for (int i = 0; i < 10; ++i) {
      auto* b = Obj("LevelsButtons " + std::to_string(i))->GetComponent<hx::Button>();
      EXPECT_EQ(b->interactable, i < c.open) << "unlocked " << c.unlocked << ", button " << i;
    }
  }
}

TEST_F(Menu, TheNoteFromALevelOpensItsPanelOnceAndIsConsumed) {
  struct Case {
    const char* note;
    const char* panels;
  };
  const Case cases[] = {
      {"DeathMatch", "menubox ModeSelection"},
      {"MissionsMode", "menubox LevelSelection"},
      {"", "menubox"},
      {"Elsewhere", "menubox"},
  };
  Begin();
  for (const Case& c : cases) {
    // The note is static, so it survives the reload and the new menu finds it, just as when a
    // level leaves it behind.
    menucontroler::IsNextBtnClicked = c.note;
    Reload();
    EXPECT_EQ(Panels(), c.panels) << c.note;
    // The two known notes are cleared once used, while an unknown one opens no panel and stays as
    // it was.
    EXPECT_EQ(menucontroler::IsNextBtnClicked, std::string(c.note) == "Elsewhere" ? "Elsewhere" : "");
    // Only where the note is gone does a second opening prove that it worked once; "Elsewhere" is
    // still set and is passed over.
    if (menucontroler::IsNextBtnClicked.empty()) {
      Reload();
      EXPECT_EQ(Panels(), "menubox") << "a second opening shows the main menu box alone";
    }
  }
}

TEST_F(Menu, BackUnwindsThePanelStackAndAlwaysClicks) {
  Begin();
  // Mission 4 has to be unlocked and the menu opened again, or the press on "LevelsButtons 4"
  // below would be refused.
  hx::PlayerPrefs::SetInt("UnlockedLevels", 4);
  Reload();
  Press("menubox/ButtonClicks Start");
  EXPECT_EQ(Panels(), "menubox ModeSelection");
  Press("ModeSelection/ButtonClicks Isolated");
  EXPECT_EQ(Panels(), "menubox LevelSelection");
  Press("LevelsButtons 4");
  EXPECT_EQ(Panels(), "menubox DescriptionPanel");
  EXPECT_EQ(hx::PlayerPrefs::GetInt("CurrentLevels"), 4);

  // after[i] is the stack expected once buttons[i] has been pressed. The null entry is Back with
  // no panel open, where there is no such button to press and the method is called directly.
  const char* after[] = {"menubox LevelSelection", "menubox ModeSelection", "menubox", "menubox"};
  const char* buttons[] = {"DescriptionPanel/ButtonClicks Back", "LevelSelection/ButtonClicks Back",
                           "ModeSelection/ButtonClicks Back", nullptr};
  for (int i = 0; i < 4; ++i) {
    const std::size_t before = Clicks();
    if (buttons[i])
      Press(buttons[i]);
    else
      M().ButtonClicks("Back");  // no panel open: only the click
    EXPECT_EQ(Panels(), after[i]);
    EXPECT_EQ(Clicks(), before + 1);
  }
  const std::size_t before = Clicks();
  M().ButtonClicks("Sideways");
  EXPECT_EQ(Clicks(), before) << "an unknown name does nothing";
}

TEST_F(Menu, BackKeyLeavesSettingsThenOpensTheExitConfirmation) {
  Begin();
  Press("menubox/settings");
  EXPECT_TRUE(M().issetting);
  // Opening the settings hides the menu box, and no other listed panel is up.
  EXPECT_EQ(Panels(), "");
  e.inputFeed().keyTaps.push_back("Escape");
  e.Step(kDt);
  EXPECT_FALSE(M().issetting);
  EXPECT_EQ(Panels(), "menubox");
  // A frame without a tap parts the two key presses, so the second is met by a menu that has
  // finished with the first.
  e.Step(kDt);
  e.inputFeed().keyTaps.push_back("Escape");
  e.Step(kDt);
  EXPECT_EQ(Panels(), "exitbox");
  Press("exitbox/no");
  EXPECT_EQ(Panels(), "menubox");
  Press("menubox/exit");
  EXPECT_EQ(Panels(), "exitbox");
  // The pending mark of a placement goes off when it is asked for, so it shows the request even if
  // no advertisement appears.
  EXPECT_FALSE(heliops::adsfather::Instance()->adSequences[3].isFirstPending()) << "the exit box asks for placement 3";
  Press("exitbox/yes");
  // The services only record the wish to quit, so the test process goes on and can check it.
  EXPECT_TRUE(e.services().quitRequested);
}

TEST_F(Menu, BriefingTypesItselfOutAfterOneBlank) {
  struct Case {
    int mission;
    std::string_view briefing;
  };
  const Case cases[] = {
      {0, "Pick deadly Weapons and Kill atleast 5 Enemy"},
      {4, " Dear Commando you have to Collect 5  Gold coins in mission"},
      {3, " You have to Destroy 5 Fuel Supply of Enemies Vehicles "},
  };
  Begin();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mission);
    M().LevelNumber(c.mission);
    // The blank and the first letter are there before any frame has run. A briefing that itself
    // starts with a blank therefore shows two blanks here.
    EXPECT_EQ(Briefing(), " " + std::string(c.briefing.substr(0, 1)));
    EXPECT_TRUE(TypingSound().isPlaying());
    const double length = static_cast<double>(c.briefing.size());
    // With the first letter already shown, the last one comes (length - 1) steps later: the 44
    // characters of mission 0 need 43 steps. Stopping 0.03 s short and then running 0.04 s puts
    // the last letter between the two checks.
    Run(menucontroler::kTypingStep * (length - 1) - 0.03);
    EXPECT_LT(Briefing().size(), c.briefing.size() + 1);
    Run(0.04);
    EXPECT_EQ(Briefing(), " " + std::string(c.briefing));
    EXPECT_TRUE(TypingSound().isPlaying());
    // The sound still plays when the text is complete; it takes one more typing step to end it.
    Run(menucontroler::kTypingStep);
    EXPECT_FALSE(TypingSound().isPlaying()) << "the typing sound stops after the last letter";
    M().ButtonClicks("Back");
  }
}

TEST_F(Menu, TypingWaitsWhileTheGameIsFrozenAndANewBriefingReplacesTheOld) {
  Begin();
  M().LevelNumber(0);
  Run(0.2);
  const std::string part = Briefing();
  e.SetTimeScale(0);
  Run(1);
  EXPECT_EQ(Briefing(), part) << "no typing at time scale 0";
  e.SetTimeScale(1);

  M().ButtonClicks("Back");
  // Were the first briefing still typing, its letters would mix with the new ones, and the exact
  // comparison after six seconds would fail.
  M().LevelNumber(1);  // the first briefing is still typing
  EXPECT_EQ(hx::Time::timeScale(), 1);
  Run(6);
  EXPECT_EQ(Briefing(), " " + std::string(menucontroler::kBriefings[1]));

  M().LevelNumber(12);  // no such briefing: the previous text stays
  // The chosen number is stored even though no text belongs to it; the description and the label
  // both keep briefing 1.
  EXPECT_EQ(hx::PlayerPrefs::GetInt("CurrentLevels"), 12);
  Run(6);
  EXPECT_EQ(M().LevelDescription, std::string(menucontroler::kBriefings[1]));
  EXPECT_EQ(Briefing(), " " + std::string(menucontroler::kBriefings[1]));
}

// The listener is shared with the levels, so the menu has to apply its switch each frame and not
// just when the button is pressed. Setting the pause off by hand plays the part of such a level.
TEST_F(Menu, SoundSwitchPausesTheListenerEveryFrame) {
  Begin();
  // Pressed without opening the settings first: the panel is active all along and merely lies
  // under the menu box.
  Press("SettingsPanel/audioff");
  e.Step(kDt);
  EXPECT_TRUE(hx::AudioListener::pause());
  hx::AudioListener::SetPause(false);  // a level un-pauses it; the menu pauses it again
  e.Step(kDt);
  EXPECT_TRUE(hx::AudioListener::pause());
  Press("SettingsPanel/audioon");
  e.Step(kDt);
  EXPECT_FALSE(hx::AudioListener::pause());
}

// Muting the menu mutes the menu: the scenes it leads to play, and the menu is mute again on return.
TEST_F(Menu, TheMenusSoundSwitchStaysInTheMenu) {
  struct Case {
    const char* scene;
    // Lambdas without captures convert to plain function pointers. The menu is passed in, because
    // each reload makes a new one.
    void (*go)(menucontroler&);
  };
  const Case cases[] = {
      {"mainmenu", [](menucontroler& m) { m.OpenHangar(); }},
      {"Battle", [](menucontroler& m) { m.ButtonClicks("Battle"); }},
      {"Paradrop", [](menucontroler& m) { m.SkipButton(); }},
  };
  Begin();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    Reload();
    Press("SettingsPanel/audioff");
    e.Step(kDt);
    ASSERT_TRUE(hx::AudioListener::pause());
    c.go(M());
    e.Step(kDt);
    e.Step(kDt);
    ASSERT_EQ(e.activeSceneName(), c.scene);
    // The pause belongs to the listener and not to the scene, so without being lifted on the way
    // out it would silence the next scene as well.
    EXPECT_FALSE(hx::AudioListener::pause());
    e.LoadScene(0);
    e.Step(kDt);
    e.Step(kDt);
    EXPECT_TRUE(hx::AudioListener::pause()) << "the switch is still off in the menu";
    // Switched on again so that the next case starts with sound and its mute comes from its own
    // press.
    Press("SettingsPanel/audioon");
  }
}

TEST_F(Menu, ClicksAreOneShotObjectsAndThoseThatStartALoadOutliveIt) {
  Begin();
  Press("menubox/settings");  // a click that does not survive loads
  hx::GameObject* shot = M().go.get();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->name, "One shot audio");
  auto* src = shot->GetComponent<hx::AudioSource>();
  EXPECT_EQ(src->clip.name, "crash1");
  EXPECT_FLOAT_EQ(src->volume, 2);
  EXPECT_FLOAT_EQ(src->minDistance, 20);
  // A Ref reads as null once its object is destroyed, so it can be watched safely past that point,
  // where the raw pointer above would dangle.
  const hx::Ref<hx::GameObject> plain = M().go;
  // The clip's own length plus three frames, which leaves time for the object to be removed.
  Run(M().crash1.length + 0.05);
  EXPECT_EQ(plain.get(), nullptr);

  // Start sits on the menu box, which is hidden while the settings are open, so the settings must
  // be left first.
  Press("SettingsPanel/back");
  Press("menubox/ButtonClicks Start");
  Press("ModeSelection/ButtonClicks Battle");
  // Taken before the load is carried out, because this click has to be followed into the next
  // scene.
  const hx::Ref<hx::GameObject> kept = M().go;
  EXPECT_EQ(Panels(), "menubox LoadingPanel");
  e.Step(kDt);
  e.Step(kDt);
  ASSERT_EQ(e.activeSceneName(), "Battle");
  EXPECT_NE(kept.get(), nullptr) << "heard to its end in the next scene";
  Run(0.6);
  EXPECT_EQ(kept.get(), nullptr) << "and then gone";
}

TEST_F(Menu, SceneChangesFromTheMenuHideTheBanner) {
  struct Case {
    const char* scene;
    void (*go)(menucontroler&);
  };
  const Case cases[] = {
      {"Battle", [](menucontroler& m) { m.ButtonClicks("Battle"); }},
      {"Paradrop", [](menucontroler& m) { m.SkipButton(); }},
      {"mainmenu", [](menucontroler& m) { m.OpenHangar(); }},
      {"Mainmenu", [](menucontroler& m) { m.OpenArcade(); }},
  };
  // A fill rate of 1 makes the simulated network deliver each time, so the banner does not depend
  // on chance. It is loaded before Begin, so it holds from the menu's first request.
  hx::Settings::Get().LoadText(R"({"ads": {"simulation": {"admob": {"fillRate": 1}}}})", "settings.json");
  Begin();
  for (const Case& c : cases) {
    Reload();
    Run(2);
    // The pointer is used again after two scene loads, which relies on the banner outliving the
    // scene it was first shown in.
    hx::GameObject* banner = e.Find("AdMobBanner");
    ASSERT_NE(banner, nullptr);
    c.go(M());
    // Checked before any frame has run, so the banner is hidden by the call itself and not by the
    // scene change after it.
    EXPECT_FALSE(banner->activeSelf()) << c.scene;
    e.Step(kDt);
    e.Step(kDt);
    EXPECT_EQ(e.activeSceneName(), c.scene);
    e.LoadScene(0);
    e.Step(kDt);
    e.Step(kDt);
    EXPECT_TRUE(banner->activeSelf()) << "the menu shows the banner again";
  }
  hx::Settings::Get().Reset();
}

// The battle, the paradrop scene and the hangar come from other builders; until they are in
// the build list the menu's loads write their line and the menu stays.
class MenuAlone : public Menu {
 protected:
  // Repeats the resets instead of calling Menu::SetUp, which would also register the scenes that
  // have to be absent here.
  void SetUp() override {
    menucontroler::isaudio = false;
    menucontroler::IsNextBtnClicked.clear();
    hx::Settings::Get().Reset();
    heliops::RegisterCommandoScenes(e);
  }
};

// The battle and the paradrop are asked for by index and the hangar by name, hence the two
// wordings. A refused load must leave the menu as the active scene.
TEST_F(MenuAlone, LoadsOfScenesNotYetBuiltOnlyWriteTheirLine) {
  Begin();
  hx::LogCapture cap;
  M().ButtonClicks("Battle");
  M().SkipButton();
  M().OpenHangar();
  e.Step(kDt);
  e.Step(kDt);
  EXPECT_EQ(e.activeSceneName(), "CommandoMenu");
  EXPECT_TRUE(
      cap.contains("Scene with build index 1 couldn't be loaded because it has not been added to the build settings."));
  EXPECT_TRUE(
      cap.contains("Scene with build index 2 couldn't be loaded because it has not been added to the build settings."));
  EXPECT_TRUE(cap.contains("Scene 'mainmenu' couldn't be loaded because it has not been added to the build settings."));
}

TEST_F(Menu, RateAndPrivacyOpenTheirLinksFromTheSettings) {
  Begin();
  Press("menubox/rate");
  Press("menubox/Privacybtn");
  // Replaced while the menu is open: the second press on each button must use the new values, so
  // the links are read at the press and not when the scene opens.
  hx::Settings::Get().LoadText(
      R"({"links": {"storeHost": "https://store.example.org", "appId": "org.example.game", "privacy": "file:///etc/passwd"}})",
      "settings.json");
  hx::LogCapture cap;
  Press("menubox/rate");
  Press("menubox/Privacybtn");
  hx::Settings::Get().Reset();
  // Four presses but three links: the last one names a local file and is refused, so it leaves
  // only a log line.
  EXPECT_EQ(e.services().linksOpened,
            (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.heliops.game",
                                      "https://heliops.example.com/privacy",
                                      "https://store.example.org/store/apps/details?id=org.example.game"}));
  EXPECT_TRUE(cap.contains("Refused to open a link that is not http or https: file:///etc/passwd"));
}

}  // namespace

// Every button and label of the menu fits the screen and none shown together overlap, down to
// 800 x 600; the exit dialog hides the settings panel that lies under it.
TEST_F(Menu, TheMenuFitsEveryScreenAndItsDialogsCoverWhatIsBeneath) {
  Begin();
  std::vector<hx::GameObject*> items;
  e.ForEachObject([&](hx::GameObject& o) {
    if (!o.GetComponent<hx::RectTransform>() || o.name == "Canvas") return;
    // A text directly under a button is its caption and lies on it by design; counted as an item
    // it could be reported as an overlap or a misfit of its own.
    const bool caption = o.parent() && o.parent()->GetComponent<hx::Button>();
    if ((o.GetComponent<hx::Button>() || o.GetComponent<hx::Text>()) && !caption) items.push_back(&o);
  });
  ASSERT_FALSE(items.empty());
  struct Size {
    int w, h;
  };
  for (const Size s : {Size{800, 600}, Size{1024, 768}, Size{1280, 720}, Size{2560, 1080}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    for (std::size_t i = 0; i < items.size(); ++i) {
      // The rectangle is worked out for the size passed in, so no window is resized. Items on
      // hidden panels are measured as well, without opening them.
      const hx::ScreenRect p = hx::LayoutRect(*items[i], s.w, s.h);
      EXPECT_GE(p.x, 0) << items[i]->path();
      EXPECT_GE(p.y, 0) << items[i]->path();
      EXPECT_LE(p.x + p.w, static_cast<float>(s.w)) << items[i]->path();
      EXPECT_LE(p.y + p.h, static_cast<float>(s.h)) << items[i]->path();
      for (std::size_t j = i + 1; j < items.size(); ++j) {
        if (items[i]->parent() != items[j]->parent()) continue;  // different panels are not shown together
        const hx::ScreenRect q = hx::LayoutRect(*items[j], s.w, s.h);
        // Two rectangles overlap only if they do so on both axes. The comparisons are strict, so
        // items that merely touch, one ending at x = 100 and the next starting there, pass.
        const bool overlap = p.x < q.x + q.w && q.x < p.x + p.w && p.y < q.y + q.h && q.y < p.y + p.h;
        EXPECT_FALSE(overlap) << items[i]->path() << " overlaps " << items[j]->path();
      }
    }
    const hx::ScreenRect exitbox = hx::LayoutRect(*Obj("exitbox"), s.w, s.h);
    const hx::ScreenRect settings = hx::LayoutRect(*Obj("SettingsPanel"), s.w, s.h);
    // Containment on all four sides, at each size: an edge of the settings panel showing past the
    // dialog would fail here.
    EXPECT_LE(exitbox.x, settings.x);
    EXPECT_LE(exitbox.y, settings.y);
    EXPECT_GE(exitbox.x + exitbox.w, settings.x + settings.w);
    EXPECT_GE(exitbox.y + exitbox.h, settings.y + settings.h);
  }
}

// The settings panel's advertising switch: off, the menu's Start shows no interstitial and the
// banner goes; the choice is handed to the settings file.
TEST_F(Menu, TheAdsSwitchTurnsAdvertisingOffAndKeepsTheChoice) {
  std::vector<bool> kept;
  auto saved = heliops::adsettings::Keeper();
  // Collects the choices in a local list in place of the real keeper. The lambda refers to that
  // local, so the saved keeper has to be back in place before the test returns.
  heliops::adsettings::Keeper() = [&kept](bool on) {
    kept.push_back(on);
    return true;
  };
  // Both simulated networks always fill, so a missing advertisement can only come from the switch.
  hx::Settings::Get().LoadText(R"({"ads": {"simulation": {"admob": {"fillRate": 1}, "audience": {"fillRate": 1}}}})",
                               "settings.json");
  Begin();
  Run(2);
  hx::GameObject* banner = e.Find("AdMobBanner");
  ASSERT_NE(banner, nullptr);
  Press("menubox/settings");
  Press("SettingsPanel/adsoff");
  EXPECT_FALSE(banner->activeSelf());
  Press("SettingsPanel/back");
  // Start is pressed several times, because a sequence that passes over its first request would
  // show nothing on the first press even with advertising on.
  for (int i = 0; i < 4; ++i) {
    Press("menubox/ButtonClicks Start");
    Run(0.2);
    EXPECT_EQ(e.Find("AdOverlay"), nullptr) << i;
    Press("ModeSelection/ButtonClicks Back");
  }
  Press("menubox/settings");
  Press("SettingsPanel/adson");
  EXPECT_EQ(kept, (std::vector<bool>{false, true}));
  // The switch, the keeper and the settings are shared by the whole process, so all three are put
  // back for the tests that follow.
  heliops::adsettings::ForgetSwitch();
  heliops::adsettings::Keeper() = saved;
  hx::Settings::Get().Reset();
}

// Ads off at start: the banner asked for then drew no fill. Turning them on brings the banner in
// the same run, and the switch's highlight shows which of the two holds.
TEST_F(Menu, AdsTurnedBackOnBringTheBannerInTheSameRunAndTheSwitchShowsWhichHolds) {
  auto saved = heliops::adsettings::Keeper();
  heliops::adsettings::Keeper() = [](bool) { return true; };
  hx::Settings::Get().LoadText(
      R"({"ads": {"enabled": false, "simulation": {"admob": {"fillRate": 1}, "audience": {"fillRate": 1}}}})",
      "settings.json");
  Begin();
  Run(2);
  EXPECT_EQ(e.Find("AdMobBanner"), nullptr);
  // Compares red, green and blue and leaves out alpha. The reference colour comes from whichever
  // SwitchLook is found first, so the pairs are expected to share it.
  auto highlighted = [&](const char* button) {
    const hx::Color c = Obj(std::string("SettingsPanel/") + button)->GetComponent<hx::Image>()->color;
    const hx::Color a = e.FindObjectOfType<hx::SwitchLook>()->active;
    return c.r == a.r && c.g == a.g && c.b == a.b;
  };
  Press("menubox/settings");
  // The highlight follows the state in a frame's update, so a step is needed before looking.
  e.Step(kDt);
  EXPECT_TRUE(highlighted("adsoff"));
  EXPECT_FALSE(highlighted("adson"));

  Press("SettingsPanel/adson");
  // Two seconds give the new banner request time to be answered; the same wait brought nothing
  // while advertising was off.
  Run(2);
  hx::GameObject* banner = e.Find("AdMobBanner");
  ASSERT_NE(banner, nullptr) << "the banner stayed away after ads were turned back on";
  EXPECT_TRUE(banner->activeInHierarchy());
  EXPECT_TRUE(highlighted("adson"));
  EXPECT_FALSE(highlighted("adsoff"));

  // The sound pair shows its state the same way.
  EXPECT_TRUE(highlighted("audioon"));
  Press("SettingsPanel/audioff");
  Run(2);
  EXPECT_TRUE(highlighted("audioff"));
  EXPECT_FALSE(highlighted("audioon"));
  Press("SettingsPanel/audioon");
  Run(2);
  EXPECT_TRUE(highlighted("audioon"));
  EXPECT_FALSE(highlighted("audioff"));

  Press("SettingsPanel/adsoff");
  e.Step(kDt);
  EXPECT_FALSE(banner->activeSelf());
  EXPECT_TRUE(highlighted("adsoff"));
  EXPECT_FALSE(highlighted("adson"));
  heliops::adsettings::ForgetSwitch();
  heliops::adsettings::Keeper() = saved;
  hx::Settings::Get().Reset();
}
