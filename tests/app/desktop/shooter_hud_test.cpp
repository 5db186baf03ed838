// The commando's on-screen controls and minimap as the desktop draws them, at three screen sizes.
// Built only with the desktop front end (HELIOPS_DESKTOP=ON).
#ifdef HELIOPS_HAS_DESKTOP
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/desktop/desktop.hpp"
#include "app/session.hpp"
#include "desktop_fixture.hpp"
#include "platform/engine/render.hpp"
#include "platform/kits/map/minimap.hpp"
#include "platform/kits/shooter/fade.hpp"
#include "platform/kits/shooter/input.hpp"
#include "platform/kits/shooter/player.hpp"
#include "platform/kits/touch_overlay/touch_overlay.hpp"

namespace {

// Scene 0 of the session that Take runs: a player with a camera, a ground and a crate to look at,
// and the touch overlay and minimap to be measured.
void BuildArena(hx::SceneBuild& b) {
  hx::Engine& e = b.engine;
  hx::GameObject* sun = e.CreateObject("Sun");
  sun->transform().SetEulerAngles({50, 30, 0});
  sun->AddComponent<hx::Light>();
  hx::AddMesh(e, nullptr, "Ground", hx::MeshRenderer::Primitive::Plane, {400, 1, 400}, {0, 0, 0},
              {0.3f, 0.55f, 0.25f, 1});
  hx::AddMesh(e, nullptr, "Crate", hx::MeshRenderer::Primitive::Box, {2, 2, 2}, {0, 1, 12}, {0.6f, 0.4f, 0.2f, 1});
  hx::GameObject* p = e.CreateObject("RFPSPlayer");
  p->tag = "Player";
  hx::GameObject* view = e.CreateObject("View", p);
  view->tag = "MainCamera";
  view->transform().SetLocalPosition({0, 1.6f, 0});
  view->AddComponent<hx::Camera>()->background = {0.45f, 0.62f, 0.85f, 1};
  p->AddComponent<hx::kits::ShooterInput>()->ReadDevices = false;
  p->AddComponent<hx::kits::FPSPlayer>();
  // Three markers around the origin, at 30, about 27 and about 28 units; they carry no mesh, so
  // they add something for the minimap without adding boxes to the view.
  for (hx::Vec3 at : {hx::Vec3{0, 0, 30}, hx::Vec3{25, 0, 10}, hx::Vec3{-20, 0, -20}}) {
    hx::GameObject* m = e.CreateObject("Enemy");
    m->transform().SetPosition(at);
    m->AddComponent<hx::kits::MinimapMarker>();
  }
  // Take looks up the minimap and the overlay by component type and dereferences what it gets, so
  // the arena must keep one of each.
  e.CreateObject("Minimap")->AddComponent<hx::kits::Minimap>();
  e.CreateObject("ui2freak")->AddComponent<hx::kits::TouchOverlay>();
}

struct HudShot {
  desktop_test::Shot shot;
  hx::Rect stick, fire, map;
};

// Writes settings and an input script into a scratch directory, runs the arena through RunDesktop
// and reads the picture back. The thumb's path scales with the height: at 720 it goes down at 126,
// 594 and moves to 186, 534; at 600 it goes from 105, 495 to 155, 445.
HudShot Take(int w, int h) {
  namespace fs = std::filesystem;
  desktop_test::ScratchDir dir("shooter_hud");
  fs::create_directories(dir.path);
  std::ofstream(dir.path + "/settings.json") << "{\"video\": {\"width\": " << w << ", \"height\": " << h << "}}";
  // A thumb on the stick, pushed up and right, so the knob shows off centre.
  std::ofstream(dir.path + "/run.hx") << "screen " << w << " " << h << "\nframes 2\n"
                                      << "touch 1 " << 36 * h / 720 + 90 * h / 720 << " " << h - (36 + 90) * h / 720
                                      << "\nframes 1\nmove 1 " << (36 + 150) * h / 720 << " "
                                      << h - (36 + 150) * h / 720 << "\nframes 2\n";
  heliops::Options o = testing_support::HeadlessOptions(dir.path);
  o.config = dir.path + "/settings.json";
  o.screenshot = dir.path + "/shot.png";
  o.script = dir.path + "/run.hx";
  HudShot r;
  std::ostringstream out, err;
  {
    heliops::Session s(o, [](hx::Engine& e) { e.AddScene(0, "arena", BuildArena); });
    // A negative result from Start means the run may go on; zero or more is already an exit code,
    // returned here without a picture.
    if (int rc = s.Start(err); rc >= 0) {
      r.shot.rc = rc;
      r.shot.err = err.str();
      return r;
    }
    r.shot.rc = heliops::RunDesktop(s, out, err);
    // The rectangles use the same w and h as the picture and are copied out here, because the
    // session and its engine end with this block.
    auto* overlay = s.engine().FindObjectOfType<hx::kits::TouchOverlay>();
    auto* map = s.engine().FindObjectOfType<hx::kits::Minimap>();
    r.stick = overlay->ControlRect(hx::kits::TouchOverlay::Stick, w, h);
    r.fire = overlay->ControlRect(hx::kits::TouchOverlay::FireButton, w, h);
    r.map = map->Frame(w, h);
  }
  r.shot.err = err.str();
  // Exit code 1 becomes a skip only with one of these messages; any other failure is left to the
  // caller's check that rc is 0.
  if (r.shot.rc == 1 &&
      (r.shot.err.find("no display") != std::string::npos || r.shot.err.find("OpenGL") != std::string::npos ||
       r.shot.err.find("cannot open a window") != std::string::npos))
    r.shot.skip = "no off-screen OpenGL here: " + r.shot.err;
  r.shot.rgba = desktop_test::ReadPng(o.screenshot, r.shot.w, r.shot.h);
  // A failed copy lands in ec and does not fail the test. The size in the name keeps the shots
  // apart, as in hud_800x600.png.
  if (const char* keep = std::getenv("HELIOPS_KEEP_SHOTS")) {
    std::error_code ec;
    fs::copy_file(o.screenshot, fs::path(keep) / ("hud_" + std::to_string(w) + "x" + std::to_string(h) + ".png"),
                  fs::copy_options::overwrite_existing, ec);
  }
  return r;
}

TEST(ShooterHud, ControlsAndMinimapAreDrawnWhereTheyLieAtEverySize) {
  for (auto [w, h] : {std::pair{800, 600}, std::pair{1280, 720}, std::pair{2560, 1080}}) {
    HudShot r = Take(w, h);
    if (!r.shot.skip.empty()) GTEST_SKIP() << r.shot.skip;
    ASSERT_EQ(r.shot.rc, 0) << r.shot.err;
    ASSERT_EQ(r.shot.w, w);
    // Corners are added as floats and then cut to whole pixels: x 10.7 with width 20.6 gives 10 to
    // 31.
    auto drawn = [&](const hx::Rect& q) {
      return r.shot.Distinct(static_cast<int>(q.x), static_cast<int>(q.y), static_cast<int>(q.x + q.width),
                             static_cast<int>(q.y + q.height));
    };
    // The fire button's area is the yardstick for the stick as well: at 100 x 100, each needs a
    // count above 2000.
    const float area = r.fire.width * r.fire.height;
    EXPECT_GT(drawn(r.stick), static_cast<int>(area * 0.2f)) << w << "x" << h;
    EXPECT_GT(drawn(r.fire), static_cast<int>(area * 0.2f)) << w << "x" << h;
    EXPECT_GT(drawn(r.map), static_cast<int>(r.map.width * r.map.height * 0.2f)) << w << "x" << h;
    // Nothing on the map's frame reaches past the screen's edge.
    EXPECT_LE(r.map.x + r.map.width, static_cast<float>(w));
    EXPECT_GE(r.map.y, 0);
  }
}

}  // namespace

#endif  // HELIOPS_HAS_DESKTOP
