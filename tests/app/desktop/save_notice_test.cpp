// A save that fails while the desktop game plays is shown in red at the top of the screen.
#ifdef HELIOPS_HAS_DESKTOP
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "app/desktop/testing.hpp"
#include "desktop_fixture.hpp"
#include "platform/store/store.hpp"

namespace {

// The mean colour of the notice's box at 1280 x 720, after `failAt` frames of a fixture run whose
// disk fills at that frame (0: never).
desktop_test::Shot::Px NoticeArea(int failAt, std::string& why) {
  desktop_test::ScratchDir dir("notice");
  const std::string png = dir.path + "/shot.png";
  const pid_t child = ::fork();
  if (child == 0) {
    heliops::Options o;
    o.headless = true;
    o.frames = 12;
    o.screenshot = png;
    o.dataDir = dir.path + "/data";
    o.config = "/nonexistent/settings.json";
    heliops::Session s(o, [](hx::Engine& e) { e.AddScene(0, "fixture", desktop_test::BuildFixture); });
    std::ostringstream out, err;
    if (s.Start(err) >= 0) std::_Exit(90);
    int frame = 0;
    const int rc = heliops::desktop::RunDesktopWith(s, out, err, [&] {
      if (++frame != failAt) return;
      std::signal(SIGXFSZ, SIG_IGN);
      rlimit before{}, full{};
      getrlimit(RLIMIT_FSIZE, &before);
      full = before;
      full.rlim_cur = 0;
      setrlimit(RLIMIT_FSIZE, &full);
      for (int i = 0; i < 300; ++i) s.engine().store().SetInt("k" + std::to_string(i), i);
      s.engine().store().Flush();
      setrlimit(RLIMIT_FSIZE, &before);
    });
    std::_Exit(rc == 1 ? 91 : rc);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 91) {
    why = "no off-screen OpenGL here";
    return {};
  }
  int w = 0, h = 0;
  const auto rgba = desktop_test::ReadPng(png, w, h);
  if (rgba.empty()) {
    why = "no screenshot";
    return {};
  }
  desktop_test::Shot shot;
  shot.rgba = rgba;
  shot.w = w;
  shot.h = h;
  return shot.Mean(210, 16, 1070, 72);
}

TEST(SaveNotice, ASaveThatFailsDuringTheRunIsShownInRed) {
  std::string why;
  const auto quiet = NoticeArea(0, why);
  if (!why.empty()) GTEST_SKIP() << why;
  const auto failed = NoticeArea(4, why);
  ASSERT_TRUE(why.empty()) << why;
  EXPECT_FALSE(quiet.r > 100 && quiet.r > 2 * quiet.g) << quiet.r << " " << quiet.g << " " << quiet.b;
  EXPECT_TRUE(failed.r > 100 && failed.r > 2 * failed.g) << failed.r << " " << failed.g << " " << failed.b;
}

}  // namespace
#endif  // HELIOPS_HAS_DESKTOP
