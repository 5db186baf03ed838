// The game's own scenes through the front end, as they appear in the build list.
// Built only with the desktop front end (HELIOPS_DESKTOP=ON).
#ifdef HELIOPS_HAS_DESKTOP
#include <gtest/gtest.h>

#include "app/desktop/testing.hpp"
#include "desktop_fixture.hpp"
#include "flight/heli_controller.hpp"
#include "platform/engine/math.hpp"
#include "scenes/build_list.hpp"

using desktop_test::Shot;
using desktop_test::Take;

namespace {

bool InBuildList(const std::string& name) {
  hx::Engine e;
  heliops::RegisterBuildList(e);
  return e.SceneIndex(name).has_value();
}

// Texts whose rectangle shows drawing: a text covered by a panel on top still counts
// against the total, so a few may be missing, not most.
void ExpectTextsDrawn(const Shot& s) {
  int drawn = 0, total = 0;
  for (const auto& t : s.texts) {
    int x0 = static_cast<int>(t.rect.x), y0 = static_cast<int>(t.rect.y);
    int x1 = static_cast<int>(t.rect.x + t.rect.w), y1 = static_cast<int>(t.rect.y + t.rect.h);
    if (x1 <= 0 || y1 <= 0 || x0 >= s.w || y0 >= s.h || t.rect.w < 4 || t.rect.h < 4) continue;
    ++total;
    if (s.Distinct(x0, y0, x1, y1) > 10) ++drawn;
  }
  EXPECT_GE(drawn * 4, total * 3) << drawn << " of " << total << " texts drawn";
}

void ExpectSomethingDrawn(const Shot& s) {
  ASSERT_EQ(s.w, 1280);
  // Not one flat colour: a 3-D view or a menu is there.
  EXPECT_GT(s.Distinct(0, 0, s.w, s.h), s.w * s.h / 50);
}

}  // namespace

TEST(RealScenes, Each) {
  struct Case {
    const char* scene;
    bool flight;  // draws the flight buttons through the immediate-mode GUI
  } cases[] = {{"CommandoMenu", false}, {"mainmenu", false}, {"level1", true}};
  int ran = 0;
  for (const Case& c : cases) {
    if (!InBuildList(c.scene)) continue;
    SCOPED_TRACE(c.scene);
    Shot s = Take(90, c.scene);
    if (!s.skip.empty()) GTEST_SKIP() << s.skip;
    ASSERT_EQ(s.rc, 0) << s.err;
    ++ran;
    ExpectSomethingDrawn(s);
    ExpectTextsDrawn(s);
    if (c.flight) {
      int buttons = 0;
      for (const hx::GuiItem& g : s.lastGui) {
        if (g.texture.name != "Forward" && g.texture.name != "Back") continue;
        ++buttons;
        int x0 = static_cast<int>(g.rect.x), y0 = static_cast<int>(g.rect.y);
        EXPECT_GT(s.Distinct(x0, y0, x0 + static_cast<int>(g.rect.width), y0 + static_cast<int>(g.rect.height)),
                  static_cast<int>(g.rect.width * g.rect.height / 10))
            << g.texture.name;
      }
      EXPECT_EQ(buttons, 2) << "the forward and back buttons are drawn";
    }
  }
  if (ran == 0) GTEST_SKIP() << "none of the game's scenes is in the build list yet";
}

// The hangar's screens, the commando menu and a mission with its dialogs, at 4:3, 16:9 and
// 21:9: each draws, and draws its texts (texts hidden under a dialog may be missing).
TEST(RealScenes, ScreensAndDialogsAtEverySize) {
  struct Screen {
    const char* name;
    const char* scene;
    const char* script;
  } screens[] = {
      {"commando menu", "CommandoMenu", "frames 30\n"},
      {"commando settings", "CommandoMenu", "frames 5\npress menubox/settings\nframes 5\n"},
      {"commando exit", "CommandoMenu", "frames 5\nkey Escape\nframes 5\n"},
      {"commando missions", "CommandoMenu",
       "frames 5\npress \"menubox/ButtonClicks Start\"\nframes 2\npress \"ModeSelection/ButtonClicks "
       "Isolated\"\nframes 5\n"},
      {"hangar", "mainmenu", "frames 30\n"},
      {"store", "storeScene2", "frames 30\n"},
      {"upgrades", "upgradescene", "frames 30\n"},
      {"mission select", "Missions", "frames 30\n"},
      {"mission", "level1", "frames 60\n"},
      {"mission paused", "level1", "frames 20\nkey Escape\nseconds 1\n"},
      {"mission failed", "level1", "frames 20\ndamage Appache 100000\nseconds 1\n"},
      {"mission complete", "level1", "frames 20\ncall Plane Missioncomplete\nframes 5\n"},
  };
  struct Size {
    int w, h;
  };
  for (const Screen& c : screens) {
    if (!InBuildList(c.scene)) continue;
    for (const Size z : {Size{800, 600}, Size{1280, 720}, Size{2560, 1080}}) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(z.w) + "x" + std::to_string(z.h));
      const std::string settings =
          R"({"video": {"width": )" + std::to_string(z.w) + R"(, "height": )" + std::to_string(z.h) + "}}";
      Shot s = Take(-1, c.scene, settings, c.script);
      if (!s.skip.empty()) GTEST_SKIP() << s.skip;
      ASSERT_EQ(s.rc, 0) << s.err;
      ASSERT_EQ(s.w, z.w);
      ASSERT_EQ(s.h, z.h);
      EXPECT_GT(s.Distinct(0, 0, s.w, s.h), s.w * s.h / 50);
      ExpectTextsDrawn(s);
    }
  }
}

// The keyboard flies the helicopter: W presses the forward button, D turns it.
TEST(RealScenes, KeyboardFliesTheHelicopter) {
  if (!InBuildList("level1")) GTEST_SKIP() << "level1 is not in the build list yet";
  struct Case {
    const char* key;
    bool moves, turns;
  } cases[] = {{"", false, false}, {"W", true, false}, {"D", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    desktop_test::ScratchDir dir("fly");
    heliops::Options o = testing_support::HeadlessOptions(dir.path);
    o.frames = 120;
    o.scene = "level1";
    std::ostringstream out, err;
    heliops::Session s(o);
    ASSERT_LT(s.Start(err), 0);
    int frame = 0;
    hx::Vec3 p0, e0;
    int rc = heliops::desktop::RunDesktopWith(s, out, err, [&] {
      if (++frame != 20) return;
      if (auto* h = s.engine().FindObjectOfType<heliops::HeliController>()) {
        p0 = h->transform().position();
        e0 = h->transform().eulerAngles();
      }
      if (*c.key) heliops::desktop::PushKey(c.key, true);
    });
    if (rc == 1) GTEST_SKIP() << "no off-screen OpenGL here: " << err.str();
    ASSERT_EQ(rc, 0) << err.str();
    auto* h = s.engine().FindObjectOfType<heliops::HeliController>();
    ASSERT_NE(h, nullptr);
    hx::Vec3 d = h->transform().position() - p0;
    float moved = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    float turned = std::fabs(hx::DeltaAngle(e0.y, h->transform().eulerAngles().y));
    EXPECT_EQ(moved > 5, c.moves) << moved;
    EXPECT_EQ(turned > 10, c.turns) << turned;
  }
}
#endif  // HELIOPS_HAS_DESKTOP
