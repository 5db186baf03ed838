// The window between runs (its kept size, place and fullscreen) and while it is minimised.
// Built only with the desktop front end (HELIOPS_DESKTOP=ON).
#ifdef HELIOPS_HAS_DESKTOP
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/desktop/testing.hpp"
#include "app/desktop/window_state.hpp"
#include "desktop_fixture.hpp"
#include "platform/engine/log.hpp"
#include "platform/input/input.hpp"
#include "platform/kits/helicopter/heli_flight.hpp"
#include "platform/services/settings.hpp"

namespace fs = std::filesystem;
using heliops::desktop::DisplayRect;
using heliops::desktop::WindowState;

namespace {

// The list is a function-local static because the engine creates the watcher and a test has no
// handle on it. Every run in the process appends to the same list, so a test that compares it must
// clear it before each run.
std::vector<bool>& pauses() {
  static std::vector<bool> p;
  return p;
}

// Keeps each pause callback in the order it came, true for a pause and false for a resume, so a
// doubled or missing call shows up as well as a wrong one.
class PauseWatcher : public hx::Component {
  HX_COMPONENT(PauseWatcher)
 public:
  void OnApplicationPause(bool p) override { pauses().push_back(p); }
};

void Build(hx::SceneBuild& b) {
  desktop_test::BuildFixture(b);
  b.engine.CreateObject("Watcher")->AddComponent<PauseWatcher>();
}

// Binary mode keeps the bytes as they are on disk, so two results are equal only if the file did
// not change at all. A file that cannot be opened gives an empty string.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One run of the fixture through the front end; `each` is called after every frame with its number.
int RunFixture(heliops::Options o, const std::function<void(int, hx::Engine&)>& each, std::string& err) {
  std::ostringstream out, errs;
  heliops::Session s(o, [](hx::Engine& e) { e.AddScene(0, "fixture", Build); });
  // A value of zero or more from Start means the run is already over. It becomes -1 to stay apart
  // from 1, which the tests take as a missing off-screen OpenGL and skip on.
  if (s.Start(errs) >= 0) return -1;
  int frame = 0;
  // The counter is raised before the call, so the first frame is number 1, and the pause test
  // relies on this when it indexes its steps.
  int rc = heliops::desktop::RunDesktopWith(s, out, errs, [&] { each(++frame, s.engine()); });
  err = errs.str();
  return rc;
}

}  // namespace

TEST(WindowState, KeptFileReadsBackAndABadOneIsRefused) {
  desktop_test::ScratchDir dir("window_state");
  const fs::path file = fs::path(dir.path) / "window.json";
  // A negative x is a real place, such as a display to the left of the first, so whether x and y
  // count is told by placed and not by their sign.
  const WindowState kept{.x = -1200, .y = 40, .width = 1000, .height = 640, .placed = true, .fullscreen = true};
  ASSERT_TRUE(heliops::desktop::WriteWindowState(file, kept));
  EXPECT_EQ(heliops::desktop::ReadWindowState(file), kept);
  EXPECT_FALSE(fs::exists(fs::path(dir.path) / "window.json.tmp"));

  // Each text breaks one rule. The large file, for instance, ends in a valid 800 by 600 object
  // behind 8000 spaces, so only its length can get it refused.
  const struct {
    const char* name;
    std::string text;
  } bad[] = {
      {"not JSON", "{\"width\": 800,"},
      {"not an object", "[800, 600]"},
      {"no height", R"({"width": 800})"},
      {"a size no window takes", R"({"width": 100000, "height": 600})"},
      {"a fractional size", R"({"width": 800.5, "height": 600})"},
      {"half a place", R"({"width": 800, "height": 600, "x": 10})"},
      {"a place as text", R"({"width": 800, "height": 600, "x": "10", "y": 10})"},
      {"fullscreen as a word", R"({"width": 800, "height": 600, "fullscreen": "yes"})"},
      {"a large file", std::string(8000, ' ') + R"({"width": 800, "height": 600})"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.name);
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before it is read back. Truncating removes what the previous case left.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
    const std::size_t before = hx::Log::Count();
    EXPECT_FALSE(heliops::desktop::ReadWindowState(file).has_value());
    EXPECT_EQ(hx::Log::Count(), before + 1);  // one line saying the file was not used
  }
  const std::size_t before = hx::Log::Count();
  EXPECT_FALSE(heliops::desktop::ReadWindowState(fs::path(dir.path) / "none.json").has_value());
  EXPECT_EQ(hx::Log::Count(), before);  // no file yet is no fault
}

TEST(WindowState, APlaceOffEveryDisplayOpensCentred) {
  // The displays stand side by side, covering x from 0 to 1920 and from 1920 to 3200. A window at
  // 3400 therefore misses both, and one at -780 with width 800 shows only 20 pixels. Hanging over
  // the bottom is allowed: the window at y 500 ends at 1100, below the second display's 1024, and
  // keeps its place.
  const std::vector<DisplayRect> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  const struct {
    const char* name;
    WindowState in;
    bool placed;
  } cases[] = {
      {"on the first display", {.x = 100, .y = 100, .width = 800, .height = 600, .placed = true}, true},
      {"on the second display", {.x = 2000, .y = 500, .width = 800, .height = 600, .placed = true}, true},
      {"across both", {.x = 1500, .y = 100, .width = 800, .height = 600, .placed = true}, true},
      {"on a display since unplugged", {.x = 3400, .y = 100, .width = 800, .height = 600, .placed = true}, false},
      {"title bar above the top", {.x = 100, .y = -50, .width = 800, .height = 600, .placed = true}, false},
      {"only a sliver showing", {.x = -780, .y = 100, .width = 800, .height = 600, .placed = true}, false},
      {"never placed", {.width = 800, .height = 600}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WindowState out = heliops::desktop::FitToDisplays(c.in, two);
    // Only the place is given up; the size must survive in every case.
    EXPECT_EQ(out.placed, c.placed);
    EXPECT_EQ(out.width, 800);
  }
  // With no display to compare against, even a place at the origin is dropped.
  EXPECT_FALSE(heliops::desktop::FitToDisplays({.x = 0, .y = 0, .placed = true}, {}).placed);
}

// A player's window (not off-screen, not a script, not bounded by --frames) keeps its size when
// it closes and opens at the kept size; other runs neither read nor write the file.
TEST(WindowState, APlayersWindowOpensAsItWasLeftAndOtherRunsNeverTouchTheFile) {
  desktop_test::ScratchDir dir("window_runs");
  const fs::path file = fs::path(dir.path) / "window.json";
  heliops::Options o;
  o.dataDir = dir.path;
  o.config = "/nonexistent/settings.json";
  struct Seen {
    int rc, w, h;
    std::string err;
  };
  // The size is overwritten each frame, so the last frame's values remain. The options set no
  // frame limit, so the quit pushed on frame 3 is what ends a player's run.
  auto run = [&](const heliops::Options& opts) {
    Seen seen{};
    seen.rc = RunFixture(
        opts,
        [&](int frame, hx::Engine& e) {
          seen.w = e.inputFeed().screenWidth;
          seen.h = e.inputFeed().screenHeight;
          if (frame == 3) heliops::desktop::PushQuit();
        },
        seen.err);
    return seen;
  };
  // The off-screen drivers stand in for a display and a sound card, so the run is a player's.
  struct Env {
    const char* name;
    // Empty means the variable was not set, which must be told apart from one set to an empty
    // string, because the first is restored by unsetting it.
    std::optional<std::string> had;
  } env[] = {{"SDL_VIDEODRIVER", {}}, {"SDL_AUDIODRIVER", {}}};
  for (Env& v : env) {
    // The value is copied into a string, since the pointer from getenv may not outlive a later
    // setenv.
    if (const char* h = std::getenv(v.name)) v.had = h;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Seen first = run(o);
  std::optional<WindowState> kept = heliops::desktop::ReadWindowState(file);
  // Written between the runs with a size other than the 1280 by 720 of the first, so the second
  // can show 900 by 500 only by reading this file.
  ASSERT_TRUE(heliops::desktop::WriteWindowState(file, {.width = 900, .height = 500}));
  Seen second = run(o);
  // The environment is put back before the skip and the checks below, which can leave the test
  // early.
  for (Env& v : env) {
    if (v.had)
      setenv(v.name, v.had->c_str(), 1);
    else
      unsetenv(v.name);
  }
  if (first.rc == 1) GTEST_SKIP() << "no off-screen OpenGL here: " << first.err;
  ASSERT_EQ(first.rc, 0) << first.err;
  ASSERT_TRUE(kept.has_value()) << "the first run kept no window state";
  EXPECT_EQ(kept->width, 1280);
  EXPECT_EQ(kept->height, 720);
  EXPECT_FALSE(kept->fullscreen);
  ASSERT_EQ(second.rc, 0) << second.err;
  EXPECT_EQ(second.w, 900);
  EXPECT_EQ(second.h, 500);
  std::optional<WindowState> after = heliops::desktop::ReadWindowState(file);
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(after->width, 900);
  EXPECT_EQ(after->height, 500);

  // The file holds 900 by 500 here while the bounded run opens at 1280, so reading the file would
  // show in the width and writing it would change these bytes.
  const std::string before = Read(file);
  heliops::Options bounded = o;
  bounded.headless = true;
  bounded.frames = 3;
  Seen off = run(bounded);
  ASSERT_EQ(off.rc, 0) << off.err;
  EXPECT_EQ(off.w, 1280);  // the settings' size: the kept one is a player's
  EXPECT_EQ(Read(file), before);
}

// A setting changed in the run (the options screen's way) reaches the window and the keys at once.
TEST(WindowState, AChangedWindowSizeSettingIsAppliedAtOnce) {
  desktop_test::ScratchDir dir("window_apply");
  heliops::Options o;
  o.dataDir = dir.path;
  o.config = "/nonexistent/settings.json";
  const char* had = std::getenv("SDL_VIDEODRIVER");
  const std::string saved = had ? had : "";
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // The last argument 0 leaves an audio driver that is already set as it is.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  int w = 0, h = 0;
  std::string err, climb;
  int rc = RunFixture(
      o,
      [&](int frame, hx::Engine& e) {
        // The change comes on frame 2, when the window is already open, and the quit on frame 6,
        // which leaves a few frames for it to arrive.
        if (frame == 2) {
          hx::Settings::Get().Set("video.width", 1000);
          hx::Settings::Get().Set("video.height", 600);
          hx::Settings::Get().Set("input.boarded.climb", "C");
        }
        if (frame == 5) climb = hx::kits::FlownHeliKeys().climb;
        w = e.inputFeed().screenWidth;
        h = e.inputFeed().screenHeight;
        if (frame == 6) heliops::desktop::PushQuit();
      },
      err);
  // Settings are shared by the whole process, so they are reset before any early exit or the new
  // size and key would reach later tests.
  hx::Settings::Get().Reset();
  if (had)
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
  if (rc == 1) GTEST_SKIP() << "no off-screen OpenGL here: " << err;
  ASSERT_EQ(rc, 0) << err;
  EXPECT_EQ(w, 1000);
  EXPECT_EQ(h, 600);
  EXPECT_EQ(climb, "C");  // a flown helicopter's key, rebound
  hx::kits::FlownHeliKeys() = {};
}

TEST(WindowPause, MinimisingPausesLikeLosingFocusAndOnlyBothBackResume) {
  // A pause starts with the first of the two causes and ends when neither remains. In the third
  // case focus returns while the window is still minimised, so no resume follows the single pause.
  // In the last, gaining focus while not paused reports nothing.
  const struct {
    const char* name;
    std::vector<std::function<void()>> steps;  // one a frame
    std::vector<bool> pauses;
  } cases[] = {
      {"minimised and restored",
       {[] { heliops::desktop::PushMinimised(true); }, [] { heliops::desktop::PushMinimised(false); }},
       {true, false}},
      // Minimising takes the focus too on most desktops: one pause, and one resume once both are back.
      {"minimised, focus lost, restored, focus back",
       {[] { heliops::desktop::PushMinimised(true); }, [] { heliops::desktop::PushFocus(false); },
        [] { heliops::desktop::PushMinimised(false); }, [] { heliops::desktop::PushFocus(true); }},
       {true, false}},
      {"focus lost, minimised, focus back while still minimised",
       {[] { heliops::desktop::PushFocus(false); }, [] { heliops::desktop::PushMinimised(true); },
        [] { heliops::desktop::PushFocus(true); }},
       {true}},
      {"focus gained without a loss", {[] { heliops::desktop::PushFocus(true); }}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pauses().clear();
    desktop_test::ScratchDir dir("window_pause");
    heliops::Options o;
    o.headless = true;
    // Three frames follow the last step, so a late or surplus callback still lands in the list.
    // Four steps, for example, give 7 frames.
    o.frames = static_cast<long long>(c.steps.size()) + 3;
    o.dataDir = dir.path;
    o.config = "/nonexistent/settings.json";
    std::string err;
    int rc = RunFixture(
        o,
        [&](int frame, hx::Engine&) {
          // Frame 1 runs step 0, and frames past the last step push nothing.
          if (frame <= static_cast<int>(c.steps.size())) c.steps[static_cast<std::size_t>(frame - 1)]();
        },
        err);
    if (rc == 1) GTEST_SKIP() << "no off-screen OpenGL here: " << err;
    ASSERT_EQ(rc, 0) << err;
    EXPECT_EQ(pauses(), c.pauses);
  }
}
#endif  // HELIOPS_HAS_DESKTOP
