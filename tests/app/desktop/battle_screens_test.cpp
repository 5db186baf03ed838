// The timed battle through the front end: what the commando sees, and its panels.
// Built only with the desktop front end (HELIOPS_DESKTOP=ON).
#ifdef HELIOPS_HAS_DESKTOP
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ads/adsfather.hpp"
#include "app/desktop/testing.hpp"
#include "commando/gamecontroler.hpp"
#include "desktop_fixture.hpp"
#include "platform/input/input.hpp"
#include "platform/kits/shooter/shooter.hpp"

using desktop_test::Shot;
using desktop_test::Take;

namespace {

// Out of the gate and a little way onto the field, where the enemies show.
constexpr const char* kOnTheField =
    "frames 5\n"
    "place RFPSPlayer WeaponsArea\n"
    "seconds 1\n"
    "place RFPSPlayer 0 0 -90\n"
    "seconds 2\n";

bool HasText(const Shot& s, const std::string& prefix) {
  return std::any_of(s.texts.begin(), s.texts.end(),
                     [&](const Shot::TextBox& t) { return t.text.starts_with(prefix); });
}

bool Drew(const Shot& s, const std::string& texture) {
  return std::any_of(s.lastGui.begin(), s.lastGui.end(),
                     [&](const hx::GuiItem& g) { return g.texture.name == texture; });
}

bool Labelled(const Shot& s, const std::string& text) {
  return std::any_of(s.lastGui.begin(), s.lastGui.end(),
                     [&](const hx::GuiItem& g) { return g.kind == hx::GuiItem::Kind::Label && g.text == text; });
}

// Something is drawn inside the screen rectangle: a text, the minimap, or a button's caption
// (a button's face is one colour, so only its caption counts).
void ExpectDrawn(const Shot& s, int x0, int y0, int x1, int y1, const char* what, int pixels = 0) {
  EXPECT_GT(s.Distinct(x0, y0, x1, y1), pixels > 0 ? pixels : (x1 - x0) * (y1 - y0) / 20) << what;
}

TEST(BattleScreens, TheCommandosViewOnAPhoneAndOnTheDesktop) {
  struct Case {
    hx::Platform platform;
    bool overlay;
  };
  for (const Case& c : {Case{hx::Platform::Android, true}, Case{hx::Platform::Linux, false}}) {
    SCOPED_TRACE(hx::PlatformName(c.platform));
    Shot s = Take(-1, "Battle", "{}", kOnTheField, c.platform);
    if (!s.skip.empty()) GTEST_SKIP() << s.skip;
    ASSERT_EQ(s.rc, 0) << s.err;
    ASSERT_EQ(s.w, 1280);
    EXPECT_TRUE(HasText(s, "Dead 0/12"));
    EXPECT_TRUE(HasText(s, "02:5")) << "the clock runs";
    EXPECT_TRUE(HasText(s, "HP "));
    ExpectDrawn(s, 560, 10, 720, 70, "clock");
    ExpectDrawn(s, 90, 20, 240, 60, "kill counter");
    ExpectDrawn(s, 14, 12, 78, 68, "pause button", 60);
    ExpectDrawn(s, 1100, 30, 1260, 180, "minimap");
    EXPECT_TRUE(Drew(s, "minimap"));
    EXPECT_EQ(Drew(s, "touchfire"), c.overlay);
    EXPECT_EQ(Drew(s, "moveradar"), c.overlay);
    for (const char* name : {"JUMP", "RELOAD", "USE"}) EXPECT_EQ(Labelled(s, name), c.overlay) << name;
    if (c.overlay) {
      for (const hx::GuiItem& g : s.lastGui)
        if (g.texture.name == "touchfire")
          ExpectDrawn(s, static_cast<int>(g.rect.x), static_cast<int>(g.rect.y),
                      static_cast<int>(g.rect.x + g.rect.width), static_cast<int>(g.rect.y + g.rect.height),
                      "fire button");
    }
  }
}

TEST(BattleScreens, PauseAndFailPanelsCoverTheField) {
  struct Case {
    const char* name;
    const char* script;
    const char* title;
  };
  const Case cases[] = {
      {"pause", "press PauseBtn\nframes 2\npress AdOverlay/Close\nframes 2\n", "PAUSED"},
      {"fail", "call gamecontroler LoseDelay\nframes 2\npress AdOverlay/Close\nframes 2\n", "MISSION FAILED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Shot s = Take(-1, "Battle", "{}", std::string(kOnTheField) + c.script);
    if (!s.skip.empty()) GTEST_SKIP() << s.skip;
    ASSERT_EQ(s.rc, 0) << s.err;
    EXPECT_TRUE(HasText(s, c.title));
    EXPECT_FALSE(HasText(s, "02:")) << "the clock is hidden";
    // The panel's dark face between its title and its buttons.
    const auto panel = s.Mean(360, 440, 920, 520);
    EXPECT_LT(panel.r, 60);
    EXPECT_LT(panel.g, 60);
    ExpectDrawn(s, 560, 180, 720, 240, "title");
    ExpectDrawn(s, 390, 390, 630, 450, "retry button", 200);
    ExpectDrawn(s, 650, 390, 890, 450, "menu button", 200);
    EXPECT_FALSE(Drew(s, "minimap"));
  }
}

// While he plays, the pointer is held: W A S D and Enter move and press no on-screen focus and a
// click presses no button; once a panel is up, the pointer is free and clicks press its buttons.
TEST(BattleScreens, ThePointerIsHeldWhilePlayingAndFreeOnAPanel) {
  using heliops::gamecontroler;
  desktop_test::ScratchDir dir("battle_pointer");
  heliops::Options o = testing_support::HeadlessOptions(dir.path);
  o.frames = 24;
  o.scene = "Battle";
  std::ostringstream out, err;
  heliops::Session s(o, heliops::Session::SceneRegistrar{});
  ASSERT_LT(s.Start(err), 0);
  struct Look {
    bool paused, locked;
  };
  std::vector<Look> seen;
  int frame = 0;
  int rc = heliops::desktop::RunDesktopWith(s, out, err, [&] {
    using namespace heliops::desktop;
    switch (++frame) {
      case 4:
        PushKey("S", true);
        break;
      case 5:
        PushKey("S", false);
        break;
      case 6:
        PushKey("Return", true);
        break;
      case 7:
        PushKey("Return", false);
        break;
      case 8:
        PushMouseButton(46, 40, true);
        break;  // where the pause button is
      case 9:
        PushMouseButton(46, 40, false);
        break;
      case 11:
        seen.push_back({gamecontroler::ispause, hx::Input::cursorLocked()});
        break;
      case 12:
        PushKey("Escape", true);
        break;
      case 13:
        PushKey("Escape", false);
        break;
      case 15:
        seen.push_back({gamecontroler::ispause, hx::Input::cursorLocked()});
        break;
      case 16:
        PushMouseButton(640, 320, true);
        break;  // the pause panel's resume button
      case 17:
        PushMouseButton(640, 320, false);
        break;
      case 20:
        seen.push_back({gamecontroler::ispause, hx::Input::cursorLocked()});
        break;
      default:
        break;
    }
  });
  if (rc == 1) GTEST_SKIP() << "no off-screen OpenGL here: " << err.str();
  ASSERT_EQ(rc, 0) << err.str();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_FALSE(seen[0].paused) << "neither the keys nor the click pressed the pause button";
  EXPECT_TRUE(seen[0].locked);
  EXPECT_TRUE(seen[1].paused);
  EXPECT_FALSE(seen[1].locked) << "the pause panel frees the pointer";
  EXPECT_FALSE(seen[2].paused) << "the freed pointer pressed resume";
  EXPECT_TRUE(seen[2].locked);
}

// Back from the pause panel: the pointer's way to Resume turns no view, and the click on it fires
// no round.
TEST(BattleScreens, ResumingFromThePauseTurnsNothingAndFiresNothing) {
  using heliops::gamecontroler;
  heliops::Options o;
  o.headless = true;
  o.frames = 30;
  o.scene = "Battle";
  desktop_test::ScratchDir dir("battle_resume");
  o.dataDir = dir.path;
  o.config = "/nonexistent/settings.json";
  std::ostringstream out, err;
  heliops::Session s(o, heliops::Session::SceneRegistrar{});
  ASSERT_LT(s.Start(err), 0);
  struct Look {
    bool paused;
    float yaw;
    int rounds;
  };
  std::vector<Look> seen;
  auto look = [&] {
    hx::GameObject* c = s.engine().FindWithTag("Player");
    auto* p = c ? c->GetComponent<hx::kits::FPSPlayer>() : nullptr;
    const hx::kits::FPSWeapon* w = p && p->Weapons() ? p->Weapons()->Current() : nullptr;
    seen.push_back({gamecontroler::ispause, p ? p->Look()->Yaw : -999, w ? w->Ammo : -1});
  };
  int frame = 0;
  int rc = heliops::desktop::RunDesktopWith(s, out, err, [&] {
    using namespace heliops::desktop;
    ++frame;
    if (frame == 4) PushKey("Escape", true);
    if (frame == 5) PushKey("Escape", false);
    if (frame == 8) look();
    if (frame >= 9 && frame <= 13) PushMouseMotion(150, 40);  // over to the button, still moving as it clicks
    if (frame == 13) {
      PushMouseButton(640, 320, true);  // a quick click: down and up between two frames
      PushMouseButton(640, 320, false);
    }
    if (frame == 22) look();
  });
  if (rc == 1) GTEST_SKIP() << "no off-screen OpenGL here: " << err.str();
  ASSERT_EQ(rc, 0) << err.str();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].paused);
  EXPECT_FALSE(seen[1].paused) << "the click pressed resume";
  EXPECT_FLOAT_EQ(seen[1].yaw, seen[0].yaw) << "the free pointer's travel turned the view";
  EXPECT_EQ(seen[1].rounds, seen[0].rounds) << "the click on resume fired";
}

// The back key over an advertisement closes it and does nothing else: the menu under it does not
// open its quit dialog.
TEST(BattleScreens, TheBackKeyOverAnAdvertisementOnlyClosesIt) {
  heliops::Options o;
  o.headless = true;
  o.frames = 260;
  o.scene = "CommandoMenu";
  desktop_test::ScratchDir dir("back_over_ad");
  o.dataDir = dir.path;
  o.config = "/nonexistent/settings.json";
  std::ostringstream out, err;
  heliops::Session s(o, heliops::Session::SceneRegistrar{});
  ASSERT_LT(s.Start(err), 0);
  auto shown = [&](const char* name) {
    hx::GameObject* g = s.engine().Find(name);
    return g && g->activeInHierarchy();
  };
  auto video = [&] {
    if (auto* a = s.engine().FindObjectOfType<heliops::adsfather>()) a->ShowVidoraRewardedVideo();
  };
  bool adUp = false, adAfter = true, exitAfter = true, exitLater = false;
  int frame = 0;
  int rc = heliops::desktop::RunDesktopWith(s, out, err, [&] {
    using namespace heliops::desktop;
    ++frame;
    if (frame == 3 || frame == 200) video();  // the first initialises the network
    if (frame == 205) adUp = shown("AdOverlay");
    if (frame == 206) PushKey("Escape", true);
    if (frame == 207) PushKey("Escape", false);
    if (frame == 215) {
      adAfter = shown("AdOverlay");
      exitAfter = shown("exitbox");
    }
    if (frame == 220) PushKey("Escape", true);
    if (frame == 221) PushKey("Escape", false);
    if (frame == 228) exitLater = shown("exitbox");
  });
  if (rc == 1) GTEST_SKIP() << "no off-screen OpenGL here: " << err.str();
  ASSERT_EQ(rc, 0) << err.str();
  ASSERT_TRUE(adUp);
  EXPECT_FALSE(adAfter) << "the back key closes the advertisement";
  EXPECT_FALSE(exitAfter) << "and reaches nothing under it";
  EXPECT_TRUE(exitLater) << "the next back key is the menu's";
}

}  // namespace

#endif  // HELIOPS_HAS_DESKTOP
