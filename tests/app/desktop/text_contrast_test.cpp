// Every text the painter draws, in every scene, reads at 4.5 : 1 against what lies under it.
// Built only with the desktop front end (HELIOPS_DESKTOP=ON).
#ifdef HELIOPS_HAS_DESKTOP
#include <gtest/gtest.h>

#include <sstream>

#include "app/desktop/ui_painter.hpp"
#include "app/session.hpp"
#include "common/headless_session.hpp"
#include "scenes/build_list.hpp"

namespace {

using heliops::desktop::ContrastRatio;
using heliops::desktop::Paint2D;

TEST(Contrast, RatiosOfKnownPairs) {
  struct Case {
    hx::Color a, b;
    float ratio;
  } cases[] = {
      {{1, 1, 1, 1}, {0, 0, 0, 1}, 21.0f},
      {{0, 0, 0, 1}, {1, 1, 1, 1}, 21.0f},                    // either order
      {{1, 1, 1, 1}, {0.4627f, 0.4627f, 0.4627f, 1}, 4.54f},  // #767676, the classic 4.5 grey
      {{0.5f, 0.2f, 0.9f, 1}, {0.5f, 0.2f, 0.9f, 1}, 1.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.02f);
}

// What the triangles before command `upTo` leave at a point, over a view of colour `world`.
hx::Color Under(const Paint2D& p, std::size_t upTo, float x, float y, hx::Color world) {
  // Follows painting order and leaves text out, so only shapes drawn earlier count as background.
  for (std::size_t c = 0; c < upTo; ++c) {
    const auto& cmd = p.cmds[c];
    if (cmd.text) continue;
    for (std::size_t i = cmd.first; i + 2 < cmd.first + cmd.count; i += 3) {
      const auto &a = p.verts[i], &b = p.verts[i + 1], &d = p.verts[i + 2];
      // Each value tells on which side of one edge the point lies. Mixed signs mean outside, so
      // either winding works and a point on an edge counts as inside. For the triangle (0,0),
      // (10,0), (0,10), the point (2,2) gives 20, 60, 20 and is inside; (20,2) gives 20, -120 and
      // is outside.
      float s0 = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
      float s1 = (d.x - b.x) * (y - b.y) - (d.y - b.y) * (x - b.x);
      float s2 = (a.x - d.x) * (y - d.y) - (a.y - d.y) * (x - d.x);
      if ((s0 < 0 || s1 < 0 || s2 < 0) && (s0 > 0 || s1 > 0 || s2 > 0)) continue;
      // Uses the first vertex's colour for the whole triangle. Black at alpha 0.5 over white
      // leaves 0.5 grey.
      world = {a.r * a.a + world.r * (1 - a.a), a.g * a.a + world.g * (1 - a.a), a.b * a.a + world.b * (1 - a.a), 1};
    }
  }
  return world;
}

// The lowest ratio of any text in the picture, sampled at the middle of its glyphs, over a black
// and over a white view; `worst` names it.
float LowestRatio(const Paint2D& p, std::string& worst) {
  // Starts at the highest possible ratio, so a picture without text passes.
  float lowest = 21;
  for (std::size_t c = 0; c < p.cmds.size(); ++c) {
    if (!p.cmds[c].text) continue;
    const auto& run = p.cmds[c].run;
    float chars = 0;
    // Skips UTF-8 continuation bytes, so a two-byte letter counts once.
    for (unsigned char ch : run.text) chars += (ch & 0xC0) != 0x80;
    // Estimates the text's width without a font: 7 characters at size 20 give 81.2, cut to the
    // rectangle. Left-aligned at x 10, the sample point is then 50.6.
    float w = std::min(run.rect.w, 0.58f * static_cast<float>(run.size) * chars);
    float x = run.align == hx::Text::Align::Left    ? run.rect.x + w / 2
              : run.align == hx::Text::Align::Right ? run.rect.x + run.rect.w - w / 2
                                                    : run.rect.x + run.rect.w / 2;
    float h = std::min(run.rect.h, 1.2f * static_cast<float>(run.size));
    float y = run.middle ? run.rect.y + run.rect.h / 2 : run.rect.y + h / 2;
    for (hx::Color world : {hx::Color{0, 0, 0, 1}, hx::Color{1, 1, 1, 1}}) {
      hx::Color bg = Under(p, c, x, y, world);
      const hx::Color& t = run.color;
      // See-through ink is mixed with its background first, as fading lowers the contrast the eye
      // gets.
      hx::Color ink{t.r * t.a + bg.r * (1 - t.a), t.g * t.a + bg.g * (1 - t.a), t.b * t.a + bg.b * (1 - t.a), 1};
      float r = ContrastRatio(ink, bg);
      if (r < lowest) {
        lowest = r;
        worst = "\"" + run.text + "\"";
      }
    }
  }
  return lowest;
}

TEST(Contrast, EveryTextOfEverySceneReadsAgainstItsBackground) {
  for (const heliops::BuildListRow& row : heliops::BuildList()) {
    testing_support::HeadlessSession run("contrast");
    run.options.scene = std::string(row.name);
    run.options.seed = 5;
    run.options.platform = hx::Platform::Android;
    {
      std::ostringstream err;
      ASSERT_LT(run.Start(err), 0) << row.name << ": " << err.str();
      heliops::Session& s = run.session();
      for (int i = 0; i < 90; ++i) s.Frame();
      for (auto [w, h] : {std::pair{800, 600}, std::pair{1280, 720}, std::pair{2560, 1080}}) {
        Paint2D p;
        heliops::desktop::PaintRetainedUi(p, s.engine(), w, h, nullptr);
        heliops::desktop::PaintGui(p, s.engine().gui().drawList, {}, h);
        std::string worst;
        float ratio = LowestRatio(p, worst);
        EXPECT_GE(ratio, 4.5f) << row.name << " at " << w << "x" << h << ": " << worst;
      }
    }
  }
}

}  // namespace
#endif  // HELIOPS_HAS_DESKTOP
