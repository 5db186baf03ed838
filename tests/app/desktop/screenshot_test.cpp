// Screenshots through SDL's off-screen driver: what must be on the picture, not exact pixels.
// Built only with the desktop front end (HELIOPS_DESKTOP=ON).
#ifdef HELIOPS_HAS_DESKTOP
#include <gtest/gtest.h>

#include "desktop_fixture.hpp"
#include "platform/engine/log.hpp"

using desktop_test::Fixture;
using desktop_test::Shot;
using desktop_test::Take;

#define SKIP_WITHOUT_GL(shot) \
  if (!(shot).skip.empty()) GTEST_SKIP() << (shot).skip

TEST(Screenshot, FixtureSceneShowsObjectTextAndFlightButtons) {
  Fixture() = {};
  Shot s = Take(3);
  SKIP_WITHOUT_GL(s);
  ASSERT_EQ(s.rc, 0) << s.err;
  ASSERT_EQ(s.w, 1280);
  ASSERT_EQ(s.h, 720);
  // The red box straight ahead: red dominates at the centre, and the face turned to the
  // sun is lit well above the ambient light alone; the face turned away is not.
  auto c = s.Mean(630, 340, 650, 360);
  EXPECT_GT(c.r, c.g + 60) << c.r << "," << c.g << "," << c.b;
  EXPECT_GT(c.r, 150);
  auto away = s.Mean(700, 340, 740, 360);
  EXPECT_LT(away.r, c.r - 60);
  // The sky above it is the camera's background colour, blue-ish.
  auto sky = s.Mean(10, 10, 30, 30);
  EXPECT_GT(sky.b, sky.r);
  // The title text left marks inside its rectangle (centre top, 600 x 80 at y 20..100).
  EXPECT_GT(s.Distinct(340, 20, 940, 100), 300);
  // The forward, back and gun buttons are drawn where the GUI put them.
  EXPECT_GT(s.Distinct(40, 520, 180, 660), 1000);
  EXPECT_GT(s.Distinct(200, 520, 340, 660), 1000);
  EXPECT_GT(s.Distinct(1100, 360, 1240, 500), 1000);
}

TEST(Screenshot, PauseMenuCoversTheScene) {
  Fixture() = {};
  Fixture().pauseMenu = true;
  Shot s = Take(3);
  Fixture() = {};
  SKIP_WITHOUT_GL(s);
  ASSERT_EQ(s.rc, 0) << s.err;
  // The dark panel hides the red box; the Resume button with its caption is on it.
  auto panel = s.Mean(400, 230, 440, 260);
  EXPECT_LT(panel.r, 60);
  EXPECT_LT(panel.g, 60);
  EXPECT_GT(s.Distinct(520, 325, 760, 395), 200);
}

TEST(Screenshot, ReliefParticlesAndShadowsAreDrawn) {
  Fixture() = {};
  Shot flat = Take(3);
  Fixture().effects = true;
  Shot fx = Take(3);
  Fixture() = {};
  SKIP_WITHOUT_GL(flat);
  ASSERT_EQ(fx.rc, 0) << fx.err;
  // The ridge far ahead stands where the flat scene shows sky.
  auto skyThere = flat.Mean(400, 145, 560, 185), ridge = fx.Mean(400, 145, 560, 185);
  EXPECT_GT(skyThere.b, skyThere.g) << skyThere.b;
  EXPECT_GT(ridge.g, ridge.b + 20) << ridge.g << "," << ridge.b;
  // The glow brightens what is behind it.
  auto before = flat.Mean(380, 305, 400, 330), glow = fx.Mean(380, 305, 400, 330);
  EXPECT_GT(glow.r, before.r + 60) << glow.r << " vs " << before.r;
  // The shadow darkens the ground below the box, softly: its middle darker than its rim.
  auto ground = fx.Mean(700, 600, 760, 640), middle = fx.Mean(865, 497, 881, 513);
  EXPECT_LT(middle.g, ground.g - 20) << middle.g << " vs " << ground.g;
}

TEST(Screenshot, MissingFontStillDrawsTextAsBoxes) {
  Fixture() = {};
  hx::LogCapture cap;
  Shot s = Take(2, "", R"({"video": {"font": "/nonexistent/NoSuchFont.ttf"}})");
  SKIP_WITHOUT_GL(s);
  ASSERT_EQ(s.rc, 0) << s.err;
  EXPECT_TRUE(cap.containsPart("/nonexistent/NoSuchFont.ttf is missing"));
  EXPECT_NE(s.err.find("texts are drawn as boxes"), std::string::npos);
  EXPECT_GT(s.Distinct(340, 20, 940, 100), 300);
}

TEST(Screenshot, WindowSizeComesFromTheSettingsAndTheGameSeesIt) {
  Fixture() = {};
  Shot s = Take(2, "", R"({"video": {"width": 640, "height": 480}})");
  SKIP_WITHOUT_GL(s);
  ASSERT_EQ(s.rc, 0) << s.err;
  EXPECT_EQ(s.w, 640);
  EXPECT_EQ(s.h, 480);
}

TEST(Screenshot, ScriptScreenSizeSetsThePictureSize) {
  struct Case {
    int w, h;
  };
  for (Case c : {Case{800, 600}, Case{2560, 1080}, Case{1280, 720}}) {
    Fixture() = {};
    std::string script = "screen " + std::to_string(c.w) + " " + std::to_string(c.h) + "\nframes 2\n";
    Shot s = Take(-1, "", "{}", script);
    SKIP_WITHOUT_GL(s);
    ASSERT_EQ(s.rc, 0) << s.err;
    EXPECT_EQ(s.w, c.w);
    EXPECT_EQ(s.h, c.h);
    if (s.w != c.w || s.h != c.h) continue;
    // The layout follows too: the title stays centred at the top, the red box in the middle.
    EXPECT_GT(s.Distinct(c.w / 2 - 300, 20, c.w / 2 + 300, 100), 300) << c.w << "x" << c.h;
    auto mid = s.Mean(c.w / 2 - 5, c.h / 2 - 5, c.w / 2 + 5, c.h / 2 + 5);
    EXPECT_GT(mid.r, mid.g + 60) << c.w << "x" << c.h;
  }
}

TEST(Screenshot, ASmallerThreeDPassIsStretchedUnderAFullSizeLayer) {
  for (const char* settings : {R"({"video": {"renderScale": 0.5}})", R"({"video": {"msaa": 4}})"}) {
    Fixture() = {};
    Shot s = Take(3, "", settings);
    SKIP_WITHOUT_GL(s);
    ASSERT_EQ(s.rc, 0) << s.err;
    ASSERT_EQ(s.w, 1280) << settings;
    ASSERT_EQ(s.h, 720);
    auto c = s.Mean(630, 340, 650, 360);
    EXPECT_GT(c.r, c.g + 60) << settings;  // the red box, where it belongs
    auto sky = s.Mean(10, 10, 30, 30), ground = s.Mean(560, 660, 720, 700);
    EXPECT_GT(sky.b, sky.r + 30);                    // the right way up: sky above,
    EXPECT_GT(ground.g, ground.b + 30);              // ground below
    EXPECT_GT(s.Distinct(340, 20, 940, 100), 300);   // the title over it
    EXPECT_GT(s.Distinct(40, 520, 180, 660), 1000);  // and the buttons
  }
}

TEST(Screenshot, ScreensWithoutACameraKeepTheirLayerWhateverTheQuality) {
  for (const char* settings : {"{}", R"({"video": {"renderScale": 0.5}})", R"({"video": {"msaa": 4}})"}) {
    Fixture() = {};
    Fixture().noCamera = true;
    Shot s = Take(3, "", settings);
    Fixture() = {};
    SKIP_WITHOUT_GL(s);
    ASSERT_EQ(s.rc, 0) << s.err;
    EXPECT_GT(s.Distinct(340, 20, 940, 100), 300) << settings;   // the title
    EXPECT_GT(s.Distinct(40, 520, 180, 660), 1000) << settings;  // a button
  }
}

TEST(Screenshot, UnwritableFileIsAClearFailure) {
  Fixture() = {};
  desktop_test::ScratchDir dir("unwritable");
  heliops::Options o = testing_support::HeadlessOptions(dir.path);
  o.frames = 1;
  o.screenshot = "/nonexistent/dir/shot.png";
  std::ostringstream out, err;
  heliops::Session session(o, [](hx::Engine& e) { e.AddScene(0, "fixture", desktop_test::BuildFixture); });
  ASSERT_LT(session.Start(err), 0);
  int rc = heliops::RunDesktop(session, out, err);
  if (rc == 1 && err.str().find("cannot write the screenshot") == std::string::npos)
    GTEST_SKIP() << "no off-screen OpenGL here: " << err.str();
  EXPECT_EQ(rc, 1);
  EXPECT_NE(err.str().find("cannot write the screenshot /nonexistent/dir/shot.png"), std::string::npos);
}

TEST(Screenshot, BenchFramesPrintsMeanAndP99) {
  Fixture() = {};
  desktop_test::ScratchDir dir("bench");
  heliops::Options o = testing_support::HeadlessOptions(dir.path);
  o.benchFrames = 5;
  std::ostringstream out, err;
  heliops::Session session(o, [](hx::Engine& e) { e.AddScene(0, "fixture", desktop_test::BuildFixture); });
  ASSERT_LT(session.Start(err), 0);
  int rc = heliops::RunDesktop(session, out, err);
  if (rc == 1) GTEST_SKIP() << "no off-screen OpenGL here: " << err.str();
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(session.engine().frameCount(), 5u);
  EXPECT_NE(out.str().find("bench-frames 5 at 1280x720: mean "), std::string::npos) << out.str();
  EXPECT_NE(out.str().find(" ms, p99 "), std::string::npos);
}

#endif  // HELIOPS_HAS_DESKTOP
