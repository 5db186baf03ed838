/*
 * Exercises the hangar menu in its real scene by calling the controller or pressing buttons and
 * keys, then reads back texts, sprites, active objects, stored numbers, clicks and the active
 * scene. Settings that shape the menu's start are stored before the scene loads, and tests with
 * several cases reload it for each. A load requested by a button does not happen at once, so the
 * store can be read or another button pressed first, and Until waits for the new scene.
 */
#include <algorithm>
#include <vector>

#include "hangar/main_menu_controller.hpp"
#include "hangar_fixture.hpp"
#include "platform/audio/audio.hpp"
#include "platform/engine/render.hpp"
#include "platform/services/services.hpp"
#include "platform/services/settings.hpp"
#include "progress/keys.hpp"

namespace hangar_test {
namespace {

using heliops::MainMenuController;
namespace keys = heliops::keys;

class MainMenu : public HangarTest {
 protected:
  // Looked up afresh on each call, because a reload replaces the controller. The menu scene has to
  // be loaded.
  MainMenuController& menu() { return *Obj("MainMenuController")->GetComponent<MainMenuController>(); }
  std::string Shown() {
    auto* o = menu().currentheli.get();
    return o ? o->name : "<none>";
  }
  // Collects every active showcase in table order, so comparing with a list of one also proves
  // that the others are hidden.
  std::vector<std::string> ActiveShowcases() {
    std::vector<std::string> out;
    for (const auto& m : keys::kModels)
      if (Active(std::string(m.showcaseName))) out.emplace_back(m.showcaseName);
    return out;
  }
  bool Playing(const std::string& path) {
    auto* s = Obj(path)->GetComponent<hx::AudioSource>();
    return s && s->isPlaying();
  }
};

TEST_F(MainMenu, FreshInstallationShowsTheApacheNoCashAndBothTogglesOn) {
  Open("mainmenu");
  EXPECT_EQ(TextOf("dollars"), "0");
  EXPECT_EQ(SpriteOf("soundButton"), "S_on");
  EXPECT_EQ(SpriteOf("calliberationButton"), "S_on");
  EXPECT_TRUE(Active("title"));
  EXPECT_TRUE(Active("Menu"));
  EXPECT_EQ(Shown(), "Gunship");
  EXPECT_EQ(ActiveShowcases(), std::vector<std::string>{"Gunship"});
  EXPECT_TRUE(Playing("Main Camera"));  // the menu music
  EXPECT_TRUE(Playing("FighterAI"));
}

TEST_F(MainMenu, CashDisplayFollowsTheStoreEveryFrame) {
  Open("mainmenu");
  SetInt(keys::kCash, 1234);
  Frames(1);
  EXPECT_EQ(TextOf("dollars"), "1234");
}

// The carousel visits the Apache and the owned models in model order; Previous walks it backwards.
TEST_F(MainMenu, CarouselCyclesThroughOwnedModelsForEveryOwnershipPattern) {
  for (int pattern = 0; pattern < 16; ++pattern) {
    SCOPED_TRACE("ownership pattern " + std::to_string(pattern));
    // Bit i - 1 decides whether model i is owned: pattern 5, binary 0101, owns models 1 and 3,
    // which makes a ring of three with the Gunship.
    for (int i = 1; i < 5; ++i) SetInt(keys::kModels[i].ownershipKey, (pattern >> (i - 1)) & 1);
    std::vector<std::string> ring = {"Gunship"};
    for (int i = 1; i < 5; ++i)
      if ((pattern >> (i - 1)) & 1) ring.emplace_back(keys::kModels[i].showcaseName);
    const int n = static_cast<int>(ring.size());

    for (int step : {+1, -1}) {
      // Each direction starts from a newly loaded menu, so the expected position counts from the
      // Gunship again.
      e.LoadScene("mainmenu");
      Frames(2);
      ASSERT_EQ(Shown(), "Gunship");
      const int clicksBefore = Clicks();
      // Six steps go past the end of the largest ring, which has five models, so wrapping is
      // covered for each pattern.
      for (int k = 1; k <= 6; ++k) {
        if (step > 0)
          menu().Next();
        else
          menu().Previous();
        // The remainder of a negative number is negative in C++, so n is added and the remainder
        // taken again. With three models the first Previous gives -1, then 2, the last entry.
        const std::string expected = ring[static_cast<std::size_t>(((k * step) % n + n) % n)];
        ASSERT_EQ(Shown(), expected) << (step > 0 ? "Next" : "Previous") << " #" << k;
        ASSERT_EQ(ActiveShowcases(), std::vector<std::string>{expected});
      }
      // A press clicks even in pattern 0, where the ring has one entry and the shown model stays
      // the same.
      EXPECT_EQ(Clicks() - clicksBefore, 6);
    }
  }
}

TEST_F(MainMenu, AModelBoughtWhileTheMenuIsOpenJoinsTheCarousel) {
  Open("mainmenu");
  menu().Next();
  EXPECT_EQ(Shown(), "Gunship");
  // Stored while the scene stays open, so the carousel cannot rely on ownership read once at load.
  SetInt(keys::kCobraStat, 1);
  menu().Next();
  EXPECT_EQ(Shown(), "Cobra");
}

TEST_F(MainMenu, LeavingWritesTheShownModelNumberAndLoadsTheNextScreen) {
  struct Case {
    const char* button;
    const char* scene;
    const char* previous;  // PreviousScene afterwards
  };
  for (const Case c : {Case{"Menu/play", "loadingScene", ""}, Case{"Menu/Store", "storeScene2", ""},
                       Case{"Menu/Upgrade", "upgradescene", "MainMenu"}}) {
    SCOPED_TRACE(c.button);
    // PreviousScene is static and survives scene loads, so it is cleared to show what this exit
    // alone does to it.
    MainMenuController::PreviousScene.clear();
    // A different number is stored first, so the 4 read below must have been written by the menu.
    SetInt(keys::kHeliNum, 1);
    SetInt(keys::kHavocStat, 1);
    e.LoadScene("mainmenu");
    Frames(2);
    // Only two models are owned, so one step back from the first wraps round to the other.
    menu().Previous();  // Apache -> Havoc
    ASSERT_EQ(Shown(), "havoc");
    ASSERT_TRUE(Press(c.button));
    EXPECT_EQ(Int(keys::kHeliNum), 4);  // written before the load starts
    EXPECT_EQ(MainMenuController::PreviousScene, c.previous);
    EXPECT_TRUE(Until(c.scene, 1));
  }
}

TEST_F(MainMenu, PressingTwiceOrTwoExitsLeavesOnce) {
  Open("mainmenu");
  ASSERT_TRUE(Press("Menu/play"));
  // The second press is still accepted, because the menu stays loaded until the requested scene
  // takes over.
  ASSERT_TRUE(Press("Menu/play"));
  EXPECT_TRUE(Until("loadingScene", 1));
  EXPECT_EQ(Obj("MainMenuController"), nullptr);

  e.LoadScene("mainmenu");
  Frames(2);
  ASSERT_TRUE(Press("Menu/play"));
  ASSERT_TRUE(Press("Menu/Store"));  // the newer load wins
  EXPECT_TRUE(Until("storeScene2", 1));
  // Five more seconds give the first request time to show itself if it were still waiting.
  Frames(300);
  EXPECT_EQ(e.activeSceneName(), "storeScene2");
}

TEST_F(MainMenu, AnUnknownShowcaseNameStopsTheCarouselButNotTheLoad) {
  SetInt(keys::kTigerStat, 1);
  SetInt(keys::kHeliNum, 3);
  Open("mainmenu");
  // The new name matches no model in the table, so the carousel has no position to step from. Both
  // calls leave the showcase as it is, and leaving the menu keeps the stored 3.
  Obj("Gunship")->name = "Prototype";
  menu().Next();
  menu().Previous();
  EXPECT_EQ(Shown(), "Prototype");
  EXPECT_TRUE(Press("Menu/play"));
  EXPECT_EQ(Int(keys::kHeliNum), 3);
  EXPECT_TRUE(Until("loadingScene", 1));
}

TEST_F(MainMenu, ReturningAlwaysShowsThePlayerTaggedApache) {
  SetInt(keys::kMi17Stat, 1);
  // Neither the owned model nor the stored number chooses what is shown first.
  SetInt(keys::kHeliNum, 5);
  Open("mainmenu");
  EXPECT_EQ(Shown(), "Gunship");
}

TEST_F(MainMenu, BackKeyWalksTheDialogs) {
  Open("mainmenu");
  Key("Escape");  // main panel -> quit dialog
  Frames(1);
  EXPECT_TRUE(Active("quitdialog"));
  EXPECT_FALSE(Active("Menu"));
  EXPECT_FALSE(Active("title"));
  // A frame without input separates the two taps.
  Frames(1);
  Key("Escape");  // a second press closes it again
  Frames(1);
  EXPECT_FALSE(Active("quitdialog"));
  EXPECT_TRUE(Active("Menu"));
  EXPECT_TRUE(Active("title"));

  ASSERT_TRUE(Press("Menu/settings"));
  EXPECT_TRUE(Active("SettingDialauge"));
  EXPECT_FALSE(Active("Menu"));
  Frames(1);
  Key("Escape");
  Frames(1);
  EXPECT_FALSE(Active("SettingDialauge"));
  EXPECT_TRUE(Active("Menu"));

  const int clicks = Clicks();
  ASSERT_TRUE(Press("Menu/ShowVideoDialog"));
  EXPECT_TRUE(Active("Videodialog"));
  EXPECT_FALSE(Active("Menu"));
  Frames(1);
  Key("Escape");
  Frames(1);
  EXPECT_FALSE(Active("Videodialog"));
  EXPECT_TRUE(Active("Menu"));
  EXPECT_EQ(Clicks(), clicks);  // the video dialog opens and closes silently
}

TEST_F(MainMenu, QuitDialogButtons) {
  Open("mainmenu");
  // The button called share is the one that opens the quit dialog, whose own buttons are pressed
  // next.
  ASSERT_TRUE(Press("Menu/share"));
  ASSERT_TRUE(Press("quitdialog/Dissmissquit"));
  EXPECT_TRUE(Active("Menu"));
  EXPECT_FALSE(e.services().quitRequested);
  ASSERT_TRUE(Press("Menu/share"));
  ASSERT_TRUE(Press("quitdialog/QuitApp"));
  EXPECT_TRUE(e.services().quitRequested);
}

TEST_F(MainMenu, SoundToggleStopsAndRestartsTheSourcesAndClicksOnlyWhenTurnedOn) {
  Open("mainmenu");
  hx::Destroy(Obj("Mi24"));  // an optional object may be missing
  Frames(1);
  hx::AudioListener::SetVolume(0);  // as a mission started with sound off leaves it
  const int clicks = Clicks();

  menu().sound();
  // A missing key would read as 1 here, so 0 proves that the toggle stored a value.
  EXPECT_EQ(Int(keys::kSound, 1), 0);
  EXPECT_EQ(SpriteOf("soundButton"), "S_off");
  EXPECT_FALSE(Playing("FighterAI"));
  EXPECT_FALSE(Playing("Main Camera"));
  // Switching off is silent and switching on clicks once, so the click goes by the new setting and
  // not the old one.
  EXPECT_EQ(Clicks(), clicks);
  EXPECT_EQ(hx::AudioListener::volume(), 0);  // switching off leaves the volume alone

  menu().sound();
  EXPECT_EQ(Int(keys::kSound, 1), 1);
  EXPECT_EQ(SpriteOf("soundButton"), "S_on");
  EXPECT_TRUE(Playing("FighterAI"));
  EXPECT_TRUE(Playing("Main Camera"));
  EXPECT_EQ(hx::AudioListener::volume(), 1);
  EXPECT_EQ(Clicks(), clicks + 1);
}

TEST_F(MainMenu, SoundOffAtStartSilencesAmbienceMusicAndClicks) {
  SetInt(keys::kSound, 0);
  Open("mainmenu");
  EXPECT_EQ(SpriteOf("soundButton"), "S_off");
  EXPECT_FALSE(Playing("FighterAI"));
  EXPECT_FALSE(Playing("Mi24"));
  EXPECT_FALSE(Playing("Main Camera"));
  menu().Next();
  ASSERT_TRUE(Press("Menu/settings"));
  // Next clicks while sound is on, so a count of zero shows that the setting mutes it.
  EXPECT_EQ(Clicks(), 0);
}

TEST_F(MainMenu, CalibrationToggle) {
  struct Case {
    int stored;
    const char* spriteAtStart;
    int afterToggle;
    const char* spriteAfter;
  };
  // The sprite is the reverse of the number: 0 shows on and 1 shows off, and the toggle swaps
  // them. A stored 2 shows off and is left unchanged, though the press still clicks.
  for (const Case c : {Case{0, "S_on", 1, "S_off"}, Case{1, "S_off", 0, "S_on"}, Case{2, "S_off", 2, "S_off"}}) {
    SCOPED_TRACE(c.stored);
    SetInt(keys::kManualCalib, c.stored);
    e.LoadScene("mainmenu");
    Frames(2);
    EXPECT_EQ(SpriteOf("calliberationButton"), c.spriteAtStart);
    const int clicks = Clicks();
    menu().Calliberation();
    EXPECT_EQ(Int(keys::kManualCalib), c.afterToggle);
    EXPECT_EQ(SpriteOf("calliberationButton"), c.spriteAfter);
    EXPECT_EQ(Clicks(), clicks + 1);
  }
}

TEST_F(MainMenu, LinksComeFromTheSettings) {
  Open("mainmenu");
  const int clicks = Clicks();
  menu().more();
  menu().Rate();
  ASSERT_EQ(e.services().linksOpened.size(), 2u);
  EXPECT_EQ(e.services().linksOpened[0], "https://play.google.com/store/apps/developer?id=Heliops+Games");
  EXPECT_EQ(e.services().linksOpened[1], "https://play.google.com/store/apps/details?id=com.heliops.game");
  EXPECT_EQ(Clicks(), clicks + 1);  // only `more` clicks

  // Loaded while the menu is open, so the links have to be looked up at each call. Rate builds its
  // link from storeHost and appId, while more takes a complete address.
  hx::Settings::Get().LoadText(R"({"links": {"storeHost": "https://store.example.org", "appId": "org.example.heli",
                                            "more": "https://example.org/our-games"}})",
                               "settings.json");
  menu().more();
  menu().Rate();
  // The settings are shared, so they are reset before the assertion below, which could end the
  // test early.
  hx::Settings::Get().Reset();
  ASSERT_EQ(e.services().linksOpened.size(), 4u);
  EXPECT_EQ(e.services().linksOpened[2], "https://example.org/our-games");
  EXPECT_EQ(e.services().linksOpened[3], "https://store.example.org/store/apps/details?id=org.example.heli");
}

// The hangar has its way back to the commando side, as the commando menu has its way in.
TEST_F(MainMenu, TheCommandoButtonLeadsBackToTheCommandoMenu) {
  // A bare scene under this name is enough, since only the name of the active scene is checked.
  e.AddScene(0, "CommandoMenu", [](hx::SceneBuild& b) { b.engine.CreateObject("CommandoStandIn"); });
  Open("mainmenu");
  ASSERT_TRUE(Press("Menu/OpenCommando"));
  EXPECT_TRUE(Until("CommandoMenu", 1));
  // Counted over the whole test, so opening the menu must not click by itself.
  EXPECT_EQ(std::count(e.audio().played.begin(), e.audio().played.end(), "click"), 1);
}

}  // namespace
}  // namespace hangar_test
