// Built only with the desktop front end (HELIOPS_DESKTOP=ON).
#ifdef HELIOPS_HAS_DESKTOP
#include "desktop_fixture.hpp"

#include <dlfcn.h>
#include <unistd.h>

#include "platform/input/input.hpp"

// The decoder is used by these tests only.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "platform/input/input.hpp"

// Mesa keeps some memory for the life of its driver; SDL unloads the driver when the run
// ends, and the leak checker then reports those blocks without a module to name. Pinning
// the driver keeps them attributable, and the suppressions below name them.
namespace {
// Runs a scene in a headless desktop session and hands back what it left behind: exit code,
// messages, texts and the screenshot's pixels. Take writes the settings and script into a folder
// of its own, runs the session, gathers engine state while the session lives, then reads the
// picture before the folder goes. Distinct and Mean work on those pixels. The driver pinning here
// happens during static initialisation, before any test opens a window.
[[maybe_unused]] const bool kPinned = [] {
  // Results are ignored on purpose: a library this machine lacks just fails to load. RTLD_NODELETE
  // keeps the others mapped even after their last dlclose.
  for (const char* lib : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libglapi.so.0",
                          "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libLLVM-15.so.1"})
    dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
  return true;
}();
}  // namespace

// LeakSanitizer looks this hook up by its exact name, hence the C linkage. Each "leak:" line is a
// pattern matched against the frames of a leak's stack.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libEGL_mesa\nleak:libGLX_mesa\nleak:swrast_dri\nleak:libgallium\nleak:libLLVM\nleak:libglapi\n"
         "leak:libdrm\nleak:libX11\nleak:libdbus\nleak:libasound\n";
}

namespace desktop_test {

// Counts the pixels whose summed channel difference from the top-left pixel of the clamped
// rectangle exceeds 60. Against (100, 100, 100), a pixel of (120, 120, 120) differs by exactly 60
// and is not counted; (121, 120, 120) is. The far edges are exclusive, so they clamp to w and h,
// the near ones to the last pixel.
int Shot::Distinct(int x0, int y0, int x1, int y1) const {
  x0 = std::clamp(x0, 0, w - 1);
  x1 = std::clamp(x1, 0, w);
  y0 = std::clamp(y0, 0, h - 1);
  y1 = std::clamp(y1, 0, h);
  Px ref = at(x0, y0);
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Px p = at(x, y);
      if (std::abs(p.r - ref.r) + std::abs(p.g - ref.g) + std::abs(p.b - ref.b) > 60) ++n;
    }
  return n;
}

// Unlike Distinct, this does not clamp: the rectangle must lie inside the picture. Averages are
// cut to whole numbers, so 10 and 13 give 11.
Shot::Px Shot::Mean(int x0, int y0, int x1, int y1) const {
  long r = 0, g = 0, b = 0, n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Px p = at(x, y);
      r += p.r;
      g += p.g;
      b += p.b;
      ++n;
    }
  // An empty or reversed rectangle gives black rather than a division by zero.
  if (n == 0) return {0, 0, 0};
  return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

std::vector<uint8_t> ReadPng(const std::string& file, int& w, int& h) {
  int n = 0;
  // Asking for 4 channels makes stb expand any file to RGBA, the stride that Shot::at relies on; n
  // only receives the file's own count.
  unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 4);
  if (!data) return {};
  std::vector<uint8_t> out(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(data);
  return out;
}

Shot Take(long long frames, const std::string& scene, const std::string& settings, const std::string& script,
          hx::Platform platform) {
  namespace fs = std::filesystem;
  // The process id separates test programs running side by side, and the serial separates calls
  // within one.
  static int serial = 0;
  fs::path dir = fs::temp_directory_path() /
                 ("heliops_desktop_test_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
  fs::create_directories(dir);
  { std::ofstream(dir / "settings.json") << settings; }
  heliops::Options o = testing_support::HeadlessOptions(dir.string());
  o.config = (dir / "settings.json").string();
  o.screenshot = (dir / "shot.png").string();
  o.frames = frames;
  o.scene = scene;
  o.platform = platform;
  if (!script.empty()) {
    std::ofstream(dir / "run.hx") << script;
    o.script = (dir / "run.hx").string();
  }
  Shot shot;
  std::ostringstream out, err;
  {
    heliops::Session s(o, scene.empty() ? heliops::Session::SceneRegistrar(
                                              [](hx::Engine& e) { e.AddScene(0, "fixture", BuildFixture); })
                                        : heliops::Session::SceneRegistrar{});
    // A result of 0 or more is a final exit code, so there is no run to picture; a negative one
    // means carry on.
    if (int rc = s.Start(err); rc >= 0) {
      shot.rc = rc;
      shot.err = err.str();
      return shot;
    }
    shot.rc = heliops::RunDesktop(s, out, err);
    // The draw list and the texts belong to the engine, so they are copied out before the session
    // ends with this block.
    shot.lastGui = s.engine().gui().drawList;
    const int sw = s.engine().input().screenWidth, sh = s.engine().input().screenHeight;
    s.engine().ForEachObject(
        [&](hx::GameObject& g) {
          auto* t = g.GetComponent<hx::Text>();
          if (t && t->enabled() && !t->text.empty() && t->color.a > 0.1f)
            shot.texts.push_back({t->text, hx::LayoutRect(g, sw, sh)});
        },
        false);
  }
  shot.out = out.str();
  shot.err = err.str();
  // Only exit code 1 with one of these messages counts as a missing display; other failures leave
  // skip empty, so the caller can still fail on rc.
  if (shot.rc == 1 &&
      (shot.err.find("no display") != std::string::npos || shot.err.find("OpenGL") != std::string::npos ||
       shot.err.find("cannot open a window") != std::string::npos))
    shot.skip = "no off-screen OpenGL here: " + shot.err;
  shot.rgba = ReadPng(o.screenshot, shot.w, shot.h);
  // HELIOPS_KEEP_SHOTS=DIR keeps each picture there, to look at by eye.
  if (const char* keep = std::getenv("HELIOPS_KEEP_SHOTS")) {
    // With an error code the copy does not throw, so a missing picture or folder leaves the test's
    // result alone. The serial has already moved on, hence the minus one: the first run is
    // shot0.png.
    std::error_code ec;
    fs::copy_file(o.screenshot, fs::path(keep) / ("shot" + std::to_string(serial - 1) + ".png"),
                  fs::copy_options::overwrite_existing, ec);
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  return shot;
}

}  // namespace desktop_test

#endif  // HELIOPS_HAS_DESKTOP
