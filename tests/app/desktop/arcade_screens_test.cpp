// The arcade screens through the front end: the sortie's HUD, its pause and game-over screens
// and the arcade menu, at the three screen shapes the game is played on.
// Built only with the desktop front end (HELIOPS_DESKTOP=ON).
#ifdef HELIOPS_HAS_DESKTOP
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "app/desktop/testing.hpp"
#include "arcade/game_manager.hpp"
#include "desktop_fixture.hpp"
#include "platform/engine/math.hpp"
#include "platform/input/input.hpp"

using desktop_test::Shot;
using desktop_test::Take;

namespace {

struct Size {
  int w, h;
};
constexpr Size kSizes[] = {{800, 600}, {1280, 720}, {2560, 1080}};

std::string Video(Size s) {
  return R"({"video": {"width": )" + std::to_string(s.w) + R"(, "height": )" + std::to_string(s.h) + "}}";
}

const hx::GuiItem* Item(const Shot& s, const std::string& text) {
  for (const hx::GuiItem& g : s.lastGui)
    if (g.text == text) return &g;
  return nullptr;
}

// The item is on the screen, whole, and something is drawn inside it.
void ExpectShown(const Shot& s, const std::string& text) {
  const hx::GuiItem* g = Item(s, text);
  ASSERT_NE(g, nullptr) << text;
  EXPECT_GE(g->rect.x, 0) << text;
  EXPECT_GE(g->rect.y, 0) << text;
  EXPECT_LE(g->rect.x + g->rect.width, static_cast<float>(s.w)) << text;
  EXPECT_LE(g->rect.y + g->rect.height, static_cast<float>(s.h)) << text;
  int x0 = static_cast<int>(g->rect.x), y0 = static_cast<int>(g->rect.y);
  EXPECT_GT(s.Distinct(x0, y0, x0 + static_cast<int>(g->rect.width), y0 + static_cast<int>(g->rect.height)), 20)
      << text;
}

bool Overlap(const hx::Rect& a, const hx::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

TEST(ArcadeScreens, SortieHudPauseAndGameOver) {
  struct Case {
    const char* what;
    const char* script;
    std::vector<std::string> shown;
  } cases[] = {
      {"hud", "seconds 2\n", {"Killed 0", "Score 0", "ARMOR 1000", "R : Switch Guns C : Change Camera"}},
      {"pause", "seconds 2\nkey Escape\nframes 3\n", {"Pause", "Resume", "Main menu"}},
      {"game over", "seconds 2\ndamage Player 100000\nframes 3\n", {"Game Over", "Restart", "Main menu"}},
  };
  for (const Case& c : cases) {
    for (Size size : kSizes) {
      SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(size.w));
      Shot s = Take(0, "Sortie1", Video(size), c.script);
      if (!s.skip.empty()) GTEST_SKIP() << s.skip;
      ASSERT_EQ(s.rc, 0) << s.err;
      ASSERT_EQ(s.w, size.w);
      for (const std::string& t : c.shown) ExpectShown(s, t);
      // Labels and buttons never lie on one another.
      for (std::size_t i = 0; i < s.lastGui.size(); ++i)
        for (std::size_t j = i + 1; j < s.lastGui.size(); ++j) {
          const hx::GuiItem &a = s.lastGui[i], &b = s.lastGui[j];
          if (a.text.empty() || b.text.empty()) continue;
          EXPECT_FALSE(Overlap(a.rect, b.rect)) << a.text << " / " << b.text;
        }
    }
  }
}

TEST(ArcadeScreens, MenuFitsEveryScreen) {
  for (Size size : kSizes) {
    SCOPED_TRACE(size.w);
    Shot s = Take(3, "Mainmenu", Video(size));
    if (!s.skip.empty()) GTEST_SKIP() << s.skip;
    ASSERT_EQ(s.rc, 0) << s.err;
    int sorties = 0, bests = 0;
    for (const auto& t : s.texts) {
      EXPECT_GE(t.rect.x, 0) << t.text;
      EXPECT_GE(t.rect.y, 0) << t.text;
      EXPECT_LE(t.rect.x + t.rect.w, static_cast<float>(size.w)) << t.text;
      EXPECT_LE(t.rect.y + t.rect.h, static_cast<float>(size.h)) << t.text;
      int x0 = static_cast<int>(t.rect.x), y0 = static_cast<int>(t.rect.y);
      EXPECT_GT(s.Distinct(x0, y0, x0 + static_cast<int>(t.rect.w), y0 + static_cast<int>(t.rect.h)), 10) << t.text;
      sorties += t.text.find("  ") != std::string::npos && t.text.size() > 3 && t.text[0] >= '1' && t.text[0] <= '9';
      bests += t.text == "No score yet";
    }
    EXPECT_EQ(sorties, 12);
    EXPECT_EQ(bests, 12);
  }
}
// On the desktop the mouse flies the jet, through SDL's relative motion, while the game asks for
// the pointer to be held (the window follows that request with SDL's relative mouse mode); the
// pause screen and the game-over screen let it go, and resuming takes it again.
TEST(ArcadeScreens, MouseSteersWithThePointerCapturedWhileFlying) {
  desktop_test::ScratchDir dir("arcade");
  heliops::Options o = testing_support::HeadlessOptions(dir.path);
  o.frames = 200;
  o.scene = "Sortie1";
  std::ostringstream out, err;
  heliops::Session s(o);
  ASSERT_LT(s.Start(err), 0);
  int frame = 0;
  auto captured = [&] { return s.engine().input().cursorLocked; };
  float heading0 = 0, heading1 = 0;
  bool flying = false, paused = true, resumed = false, over = true;
  auto heading = [&] {
    hx::GameObject* p = s.engine().FindWithTag("Player");
    return p ? p->transform().eulerAngles().y : 0.0f;
  };
  int rc = heliops::desktop::RunDesktopWith(s, out, err, [&] {
    ++frame;
    if (frame == 20) {
      flying = captured();
      heading0 = heading();
    }
    if (frame >= 20 && frame < 50) heliops::desktop::PushMouseMotion(12, 0);  // the mouse moves right
    if (frame == 60) heading1 = heading();
    if (frame == 61) heliops::desktop::PushKey("Escape", true);
    if (frame == 62) heliops::desktop::PushKey("Escape", false);
    if (frame == 70) {
      paused = captured();
      s.engine().gui().presses.push_back("Resume");
    }
    if (frame == 80) resumed = captured();
    if (frame == 81) s.engine().FindObjectOfType<heliops::GameManager>()->GameOver();
    if (frame == 90) over = captured();
  });
  if (rc == 1) GTEST_SKIP() << "no off-screen OpenGL here: " << err.str();
  ASSERT_EQ(rc, 0) << err.str();
  EXPECT_TRUE(flying);
  EXPECT_GT(hx::DeltaAngle(heading0, heading1), 10) << "turned right";
  EXPECT_FALSE(paused);
  EXPECT_TRUE(resumed);
  EXPECT_FALSE(over);
}
#endif  // HELIOPS_HAS_DESKTOP
