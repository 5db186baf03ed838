/*
 * Turns the game's UI into one ordered list of drawing commands: runs of flat-coloured triangles,
 * broken by texts. The retained object tree and the immediate-mode items both take names to looks
 * and looks to shapes, and nearly all the shapes come down to Paint2D::Triangle. Order matters
 * twice: later commands cover earlier ones, and Paint2D::Text reads the triangles recorded so far
 * to choose a readable colour, so a background must be painted before its caption. Hit testing and
 * pad focus use the same object walk as the painting, so what is on top for the eye is on top for
 * the pointer.
 */
#include "app/desktop/ui_painter.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/assets.hpp"
#include "platform/engine/log.hpp"

namespace heliops::desktop {

namespace {

constexpr float kPi = 3.14159265f;

// Multiplies channel by channel, alpha too, so a tint with alpha 0.5 halves the opacity of what it
// dresses, and a white tint changes nothing.
hx::Color Mul(hx::Color a, hx::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
hx::Color Rgb(float r, float g, float b, float a = 1) { return {r, g, b, a}; }

// A NaN compares false with everything, so a test such as `r.w <= 0` would let it pass; the
// painters ask this first.
bool Finite(const hx::ScreenRect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

// Gives a full circle's number of segments from its radius in pixels: 50 gives 30, 10 would give 6
// and is raised to 12, and from 160 on it stays at 96. The finite test must come first, because
// casting NaN to int is undefined.
int Segments(float radius) {
  if (!std::isfinite(radius)) return 12;
  return static_cast<int>(std::clamp(radius * 0.6f, 12.0f, 96.0f));
}

// A stable colour per unknown name, so two different tiles look different.
hx::Color HashColor(const std::string& name) {
  // A 32-bit FNV-1a hash: the unsigned arithmetic wraps by definition, and the cast to unsigned
  // char gives the same colour whether or not the platform's char is signed.
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  // The hue runs from 0 to just under 6, one unit for each sixth of the colour wheel, and x is the
  // channel that rises or falls within that sixth. A remainder of 90 gives hue 1.5 and x 0.5, so
  // case 1 sets r = 0.5 and g = 1, which ends as (0.475, 0.7, 0.25).
  float hue = static_cast<float>(h % 360) / 60.0f;
  float x = 1 - std::fabs(std::fmod(hue, 2.0f) - 1);
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0:
      r = 1;
      g = x;
      break;
    case 1:
      r = x;
      g = 1;
      break;
    case 2:
      g = 1;
      b = x;
      break;
    case 3:
      g = x;
      b = 1;
      break;
    case 4:
      r = x;
      b = 1;
      break;
    default:
      r = 1;
      b = x;
      break;
  }
  // Squeezes each channel into 0.25 to 0.7, so no tile comes out near black or near white.
  return {0.25f + 0.45f * r, 0.25f + 0.45f * g, 0.25f + 0.45f * b, 0.92f};
}

// Shapes in a square centred in the rectangle, so icons keep their proportions.
struct Box {
  // X and Y take fractions of the square, 0 at its left or top edge and 1 at the opposite one; the
  // looks below are drawn in these fractions, so they scale with the rectangle.
  float cx, cy, s;  // centre and side
  float X(float u) const { return cx + (u - 0.5f) * s; }
  float Y(float v) const { return cy + (v - 0.5f) * s; }
};
Box Square(hx::ScreenRect r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f, std::min(r.w, r.h)}; }

void Arrow(Paint2D& p, Box b, float angle, hx::Color c) {
  // An arrow pointing along `angle` (0 = right, y down): a head and a shaft.
  auto pt = [&](float u, float v, float& x, float& y) {
    // Turns the point about the square's centre. With y pointing down a positive angle turns
    // clockwise on the screen: the tip at (0.78, 0.5) with an angle of half pi lands at (0.5,
    // 0.78), pointing down.
    float ca = std::cos(angle), sa = std::sin(angle);
    float du = u - 0.5f, dv = v - 0.5f;
    x = b.X(0.5f + du * ca - dv * sa);
    y = b.Y(0.5f + du * sa + dv * ca);
  };
  float x0, y0, x1, y1, x2, y2, x3, y3;
  pt(0.78f, 0.5f, x0, y0);
  pt(0.45f, 0.2f, x1, y1);
  pt(0.45f, 0.8f, x2, y2);
  p.Triangle(x0, y0, x1, y1, x2, y2, c);
  // The shaft runs to 0.47 while the head starts at 0.45; the small overlap leaves no seam between
  // them.
  pt(0.22f, 0.4f, x0, y0);
  pt(0.47f, 0.4f, x1, y1);
  pt(0.47f, 0.6f, x2, y2);
  pt(0.22f, 0.6f, x3, y3);
  p.Triangle(x0, y0, x1, y1, x2, y2, c);
  p.Triangle(x0, y0, x2, y2, x3, y3, c);
}

void RoundButtonBase(Paint2D& p, Box b, hx::Color body, hx::Color tint) {
  // A round key of the menus' skin: olive, framed in brass, its colour a hint in the body.
  // The dark rim is a ring, not a disc under the body: the body's pixels are drawn once.
  const hx::Color olive{0.19f, 0.24f, 0.18f, 1};
  // Seven parts olive to three parts of the caller's colour; the alpha is raised to at least 0.85,
  // so a faint body colour still gives a solid key.
  const hx::Color mixed{olive.r * 0.7f + body.r * 0.3f, olive.g * 0.7f + body.g * 0.3f, olive.b * 0.7f + body.b * 0.3f,
                        std::max(body.a, 0.85f)};
  // The dark ring covers 0.44 to 0.48 of the side, the body ends at 0.44, and the brass ring lies
  // on the body's outer edge from 0.395 to 0.44. Changing one radius means changing the others, or
  // a gap opens between them.
  p.Ring(b.cx, b.cy, b.s * 0.48f, b.s * 0.04f, Mul(Rgb(0.05f, 0.05f, 0.04f, 0.55f), tint));
  p.Circle(b.cx, b.cy, b.s * 0.44f, Mul(mixed, tint));
  p.Ring(b.cx, b.cy, b.s * 0.44f, b.s * 0.045f, Mul(Rgb(0.88f, 0.68f, 0.28f, 0.95f), tint));
}

// Draws each of the five points as two triangles from the centre, starting with the one facing up.
// The inner corners sit 36 degrees to either side of a tip at 0.42 of the radius, so one point's
// second corner is the next point's first and the star closes without gaps.
void Star(Paint2D& p, float cx, float cy, float radius, hx::Color c) {
  for (int i = 0; i < 5; ++i) {
    float a0 = -kPi / 2 + i * 2 * kPi / 5, a1 = a0 + kPi / 5, am = a0 - kPi / 5;
    float ox = cx + std::cos(a0) * radius, oy = cy + std::sin(a0) * radius;
    float ix = cx + std::cos(a1) * radius * 0.42f, iy = cy + std::sin(a1) * radius * 0.42f;
    float jx = cx + std::cos(am) * radius * 0.42f, jy = cy + std::sin(am) * radius * 0.42f;
    p.Triangle(cx, cy, jx, jy, ox, oy, c);
    p.Triangle(cx, cy, ox, oy, ix, iy, c);
  }
}

void Tile(Paint2D& p, const std::string& name, hx::ScreenRect r, hx::Color tint, bool label) {
  float rad = std::min(r.w, r.h) * 0.15f;
  p.RoundRect(r, rad, Mul(Rgb(0.05f, 0.05f, 0.08f, 0.6f), tint));
  hx::ScreenRect in{r.x + 2, r.y + 2, std::max(0.0f, r.w - 4), std::max(0.0f, r.h - 4)};
  p.RoundRect(in, rad, Mul(HashColor(name), tint));
  // The label shrinks with the tile's height and with the length of the name: 100 x 50 with 8
  // letters takes the smaller of 17.5 and 20, cut to 17. The floor of 1 on the length avoids a
  // division by zero for an empty name.
  int size = static_cast<int>(
      std::clamp(std::min(r.h * 0.35f, r.w * 1.6f / std::max<std::size_t>(name.size(), 1)), 6.0f, 48.0f));
  if (label && r.w >= 16 && r.h >= 10) p.Text(TextRun{name, in, size, Mul(Rgb(1, 1, 1, 0.95f), tint)});
}

// ---- the skin: dark olive plates framed in brass, one family for every menu -----------------

constexpr hx::Color kBrass{0.88f, 0.68f, 0.28f, 1};
constexpr hx::Color kBrassLight{1.0f, 0.85f, 0.48f, 1};
constexpr hx::Color kBrassDim{0.66f, 0.5f, 0.2f, 1};

// The eight corners of a rectangle with its corners cut by `cut`, clockwise from the top left.
std::array<std::pair<float, float>, 8> Octagon(hx::ScreenRect r, float cut) {
  // The cut stops at half the shorter side, where two corners meet in a point: 100 x 20 with a cut
  // of 30 uses 10. The rectangle must not have a negative size, since std::clamp needs its upper
  // bound to be no less than its lower.
  cut = std::clamp(cut, 0.0f, std::min(r.w, r.h) * 0.5f);
  return {{{r.x + cut, r.y},
           {r.x + r.w - cut, r.y},
           {r.x + r.w, r.y + cut},
           {r.x + r.w, r.y + r.h - cut},
           {r.x + r.w - cut, r.y + r.h},
           {r.x + cut, r.y + r.h},
           {r.x, r.y + r.h - cut},
           {r.x, r.y + cut}}};
}

// The size stops at zero when the inset eats the whole rectangle, so the result can go to Octagon,
// which needs sizes that are not negative.
hx::ScreenRect Inset(hx::ScreenRect r, float by) {
  return {r.x + by, r.y + by, std::max(0.0f, r.w - 2 * by), std::max(0.0f, r.h - 2 * by)};
}

// Fills the octagon as a fan from its centre. The shape is convex, so the eight triangles meet
// without overlapping and a see-through colour is blended once at each spot.
void ChamferFill(Paint2D& p, hx::ScreenRect r, float cut, hx::Color c) {
  if (r.w <= 0 || r.h <= 0) return;
  auto o = Octagon(r, cut);
  const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  for (std::size_t i = 0; i < o.size(); ++i) {
    const auto& a = o[i];
    const auto& b = o[(i + 1) % o.size()];
    p.Triangle(cx, cy, a.first, a.second, b.first, b.second, c);
  }
}

// A frame `t` thick along the cut rectangle's edge; inside it nothing is drawn, so a
// see-through plate under it is not darkened twice.
void ChamferFrame(Paint2D& p, hx::ScreenRect r, float cut, float t, hx::Color c) {
  if (r.w <= 0 || r.h <= 0 || t <= 0) return;
  const hx::ScreenRect in = Inset(r, t);
  auto o = Octagon(r, cut);
  // The inner cut shrinks by 0.414 of the thickness. Callers that lay a plate inside a frame pass
  // ChamferFill the same Inset and the same reduced cut, so the plate ends just where the frame
  // begins; change the factor here and it must change there too.
  auto n = Octagon(in, std::max(0.0f, cut - t * 0.414f));
  // Joins outer corner i to inner corner i, one quad for each of the eight edges. This relies on
  // Octagon listing the corners of both shapes in the same order.
  for (std::size_t i = 0; i < o.size(); ++i) {
    const std::size_t j = (i + 1) % o.size();
    p.Triangle(o[i].first, o[i].second, o[j].first, o[j].second, n[j].first, n[j].second, c);
    p.Triangle(o[i].first, o[i].second, n[j].first, n[j].second, n[i].first, n[i].second, c);
  }
}

// A rotor seen from above in a ring: the game's emblem.
void Rotor(Paint2D& p, float cx, float cy, float radius, hx::Color c) {
  // Ring and blades are held to at least one pixel thick, so the emblem does not vanish at small
  // sizes. The two blades are full lines through the hub at right angles, the hub painted last
  // over their crossing.
  p.Ring(cx, cy, radius, std::max(1.0f, radius * 0.16f), c);
  const float t = std::max(1.0f, radius * 0.16f), arm = radius * 0.62f;
  for (float a : {0.45f, 0.45f + kPi / 2}) {
    const float dx = std::cos(a) * arm, dy = std::sin(a) * arm;
    p.Line(cx - dx, cy - dy, cx + dx, cy + dy, t, c);
  }
  p.Circle(cx, cy, std::max(0.5f, radius * 0.2f), c);
}

// The small picture a skin button carries beside its caption, in a square box.
void ButtonIcon(Paint2D& p, const std::string& look, Box b, hx::Color c) {
  // A look without a branch here, the plain "button" among them, draws nothing.
  if (look == "button-back") {
    p.Line(b.X(0.62f), b.Y(0.2f), b.X(0.3f), b.Y(0.5f), b.s * 0.14f, c);
    p.Line(b.X(0.3f), b.Y(0.5f), b.X(0.62f), b.Y(0.8f), b.s * 0.14f, c);
  } else if (look == "button-play") {
    p.Triangle(b.X(0.28f), b.Y(0.18f), b.X(0.82f), b.Y(0.5f), b.X(0.28f), b.Y(0.82f), c);
  } else if (look == "button-gear") {
    p.Ring(b.cx, b.cy, b.s * 0.3f, b.s * 0.12f, c);
    for (int i = 0; i < 8; ++i) {
      const float a = static_cast<float>(i) * kPi / 4, ca = std::cos(a), sa = std::sin(a);
      p.Line(b.cx + ca * b.s * 0.26f, b.cy + sa * b.s * 0.26f, b.cx + ca * b.s * 0.44f, b.cy + sa * b.s * 0.44f,
             b.s * 0.12f, c);
    }
  } else if (look == "button-exit") {
    // The arc runs from -0.3 pi to 1.3 pi, which leaves 72 degrees open around the top (y points
    // down, so up is -pi/2); the upright stroke stands in that gap.
    p.Ring(b.cx, b.Y(0.54f), b.s * 0.34f, b.s * 0.1f, c, -kPi * 0.3f, kPi * 1.3f);
    p.Line(b.cx, b.Y(0.12f), b.cx, b.Y(0.5f), b.s * 0.11f, c);
  } else if (look == "button-sound" || look == "button-mute") {
    p.Rect({b.X(0.12f), b.Y(0.38f), b.s * 0.16f, b.s * 0.24f}, c);
    p.Triangle(b.X(0.26f), b.Y(0.38f), b.X(0.52f), b.Y(0.14f), b.X(0.52f), b.Y(0.86f), c);
    p.Triangle(b.X(0.26f), b.Y(0.38f), b.X(0.52f), b.Y(0.86f), b.X(0.26f), b.Y(0.62f), c);
    if (look == "button-mute") {
      p.Line(b.X(0.62f), b.Y(0.34f), b.X(0.9f), b.Y(0.66f), b.s * 0.09f, c);
      p.Line(b.X(0.62f), b.Y(0.66f), b.X(0.9f), b.Y(0.34f), b.s * 0.09f, c);
    } else {
      p.Ring(b.X(0.5f), b.cy, b.s * 0.24f, b.s * 0.07f, c, -kPi / 4, kPi / 4);
      p.Ring(b.X(0.5f), b.cy, b.s * 0.4f, b.s * 0.07f, c, -kPi / 4, kPi / 4);
    }
  } else if (look == "button-star") {
    Star(p, b.cx, b.cy, b.s * 0.46f, c);
  } else if (look == "button-shield") {
    p.Triangle(b.X(0.18f), b.Y(0.14f), b.X(0.82f), b.Y(0.14f), b.X(0.5f), b.Y(0.9f), c);
    p.Rect({b.X(0.18f), b.Y(0.14f), b.s * 0.64f, b.s * 0.24f}, c);
  } else if (look == "button-heli") {
    Rotor(p, b.cx, b.cy, b.s * 0.44f, c);
  } else if (look == "button-jet") {
    p.Triangle(b.X(0.5f), b.Y(0.06f), b.X(0.6f), b.Y(0.9f), b.X(0.4f), b.Y(0.9f), c);
    p.Triangle(b.X(0.5f), b.Y(0.35f), b.X(0.94f), b.Y(0.64f), b.X(0.06f), b.Y(0.64f), c);
  }
}

void SkinButton(Paint2D& p, const std::string& look, hx::ScreenRect r, UiState state, hx::Color tint) {
  const float side = std::min(r.w, r.h);
  // Only y moves, so the size and everything worked out from it stay the same. Whoever draws the
  // caption must add the same PressedSink, or text and plate come apart while the button is held.
  if (state == UiState::Pressed) r.y += PressedSink(r);
  const float cut = side * 0.22f, t = std::clamp(side * 0.05f, 1.0f, 4.0f);
  hx::Color body = Rgb(0.19f, 0.24f, 0.18f, 1), frame = kBrass;
  switch (state) {
    case UiState::Hover:
      body = Rgb(0.27f, 0.34f, 0.24f, 1);
      frame = kBrassLight;
      break;
    case UiState::Pressed:
      body = Rgb(0.11f, 0.14f, 0.1f, 1);
      frame = kBrassDim;
      break;
    case UiState::Disabled:
      body = Rgb(0.16f, 0.16f, 0.16f, 0.82f);
      frame = Rgb(0.4f, 0.4f, 0.38f, 0.85f);
      break;
    case UiState::Normal:
      break;
  }
  const hx::ScreenRect in = Inset(r, t);
  // Plate and frame share an edge but do not overlap, so the see-through colours of the disabled
  // state are not blended twice along the rim.
  ChamferFill(p, in, std::max(0.0f, cut - t * 0.414f), Mul(body, tint));
  ChamferFrame(p, r, cut, t, Mul(frame, tint));
  // Light falls from above: a sheen on the upper half, or a shadow along the top while held.
  if (state == UiState::Pressed)
    p.Rect({in.x + cut, in.y, std::max(0.0f, in.w - 2 * cut), std::min(in.h, t)}, Mul(Rgb(0, 0, 0, 0.35f), tint));
  else if (state != UiState::Disabled)
    p.Rect({in.x + cut * 0.6f, in.y + t, std::max(0.0f, in.w - 1.2f * cut), in.h * 0.4f},
           Mul(Rgb(1, 1, 1, 0.06f), tint));
  // A picture needs room beside the caption: a 100 x 50 button gets one, a 70 x 50 button does
  // not, since 70 is under 1.6 times the height. When disabled it takes the frame's grey in place
  // of the light brass.
  if (look != "button" && r.w > r.h * 1.6f) {
    const float s = r.h * 0.44f;
    ButtonIcon(p, look, Box{r.x + cut * 0.5f + t + r.h * 0.34f, r.y + r.h / 2, s},
               Mul(state == UiState::Disabled ? frame : kBrassLight, tint));
  }
}

}  // namespace

// The rfind from position 0 is a prefix test: it matches only names that begin with "button-", not
// names that hold it further on. It does not check that the look exists; LookFor does that.
bool IsSkinButton(const std::string& look) { return look == "button" || look.rfind("button-", 0) == 0; }

// How far a held button sinks, 4% of the shorter side between 1 and 3 pixels: 20 gives 1, 50 gives
// 2, 200 gives 3. Plate and captions share it so that they move together; pass the button's own
// rectangle, not the caption's.
float PressedSink(hx::ScreenRect r) { return std::clamp(std::min(r.w, r.h) * 0.04f, 1.0f, 3.0f); }

namespace {}  // namespace

// --- primitives ----------------------------------------------------------------------

void Paint2D::Triangle(float x0, float y0, float x1, float y1, float x2, float y2, hx::Color c) {
  // Appends to the current run of triangles, and opens a new command only at the start or after a
  // text. So shapes in a row become one batch, yet a shape painted after a text still comes after
  // it in the list. Vertices are added three at a time in one colour, which Backdrop relies on
  // when it steps through them and reads just the first of each three. Fully transparent triangles
  // are dropped.
  if (c.a <= 0) return;
  if (cmds.empty() || cmds.back().text) cmds.push_back(Cmd{false, verts.size(), 0, {}});
  verts.push_back({x0, y0, c.r, c.g, c.b, c.a});
  verts.push_back({x1, y1, c.r, c.g, c.b, c.a});
  verts.push_back({x2, y2, c.r, c.g, c.b, c.a});
  cmds.back().count += 3;
}

void Paint2D::Rect(hx::ScreenRect r, hx::Color c) {
  if (r.w <= 0 || r.h <= 0) return;
  Triangle(r.x, r.y, r.x + r.w, r.y, r.x + r.w, r.y + r.h, c);
  Triangle(r.x, r.y, r.x + r.w, r.y + r.h, r.x, r.y + r.h, c);
}

void Paint2D::RoundRect(hx::ScreenRect r, float radius, hx::Color c) {
  if (r.w <= 0 || r.h <= 0) return;
  radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
  if (radius < 1) return Rect(r, c);
  // A middle column of full height, two side strips between the corners and four quarter fans: the
  // pieces touch without overlapping, so a see-through colour stays even. When the radius is half
  // a side, some of these strips have no size and Rect drops them.
  Rect({r.x + radius, r.y, r.w - 2 * radius, r.h}, c);
  Rect({r.x, r.y + radius, radius, r.h - 2 * radius}, c);
  Rect({r.x + r.w - radius, r.y + radius, radius, r.h - 2 * radius}, c);
  // The corners go top left, top right, bottom right, bottom left. That order must match the start
  // angles below, which begin at pi (left) and advance a quarter turn for each corner, clockwise
  // on the screen.
  const float cx[4] = {r.x + radius, r.x + r.w - radius, r.x + r.w - radius, r.x + radius};
  const float cy[4] = {r.y + radius, r.y + radius, r.y + r.h - radius, r.y + r.h - radius};
  int n = std::max(3, Segments(radius) / 4);
  for (int k = 0; k < 4; ++k) {
    float a0 = kPi + k * kPi / 2;
    for (int i = 0; i < n; ++i) {
      float a = a0 + (kPi / 2) * i / n, b = a0 + (kPi / 2) * (i + 1) / n;
      Triangle(cx[k], cy[k], cx[k] + std::cos(a) * radius, cy[k] + std::sin(a) * radius, cx[k] + std::cos(b) * radius,
               cy[k] + std::sin(b) * radius, c);
    }
  }
}

void Paint2D::Circle(float cx, float cy, float radius, hx::Color c) {
  if (radius <= 0) return;
  int n = Segments(radius);
  for (int i = 0; i < n; ++i) {
    float a = 2 * kPi * i / n, b = 2 * kPi * (i + 1) / n;
    Triangle(cx, cy, cx + std::cos(a) * radius, cy + std::sin(a) * radius, cx + std::cos(b) * radius,
             cy + std::sin(b) * radius, c);
  }
}

// The radius is the outer edge and the thickness goes inwards; a thickness of the radius or more
// fills the shape to its centre. Angles are in radians, 0 to the right and growing clockwise,
// since y points down.
void Paint2D::Ring(float cx, float cy, float radius, float t, hx::Color c, float from, float to) {
  if (radius <= 0 || t <= 0) return;
  // An arc takes its share of the full circle's segments: a radius of 100 has 60, so a quarter arc
  // has 15, and even a tiny arc has 4.
  int n = std::max(4, static_cast<int>(Segments(radius) * (to - from) / (2 * kPi)));
  float ri = std::max(0.0f, radius - t);
  for (int i = 0; i < n; ++i) {
    float a = from + (to - from) * i / n, b = from + (to - from) * (i + 1) / n;
    float ax = std::cos(a), ay = std::sin(a), bx = std::cos(b), by = std::sin(b);
    Triangle(cx + ax * ri, cy + ay * ri, cx + ax * radius, cy + ay * radius, cx + bx * radius, cy + by * radius, c);
    Triangle(cx + ax * ri, cy + ay * ri, cx + bx * radius, cy + by * radius, cx + bx * ri, cy + by * ri, c);
  }
}

void Paint2D::Line(float x0, float y0, float x1, float y1, float t, hx::Color c) {
  float dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
  // A line without length has no direction, and the next step would divide by zero. The ends are
  // cut square at the two points; nothing sticks out beyond them.
  if (len <= 0) return;
  float nx = -dy / len * t * 0.5f, ny = dx / len * t * 0.5f;
  Triangle(x0 + nx, y0 + ny, x1 + nx, y1 + ny, x1 - nx, y1 - ny, c);
  Triangle(x0 + nx, y0 + ny, x1 - nx, y1 - ny, x0 - nx, y0 - ny, c);
}

namespace {

// Tests on which side of each edge the point lies: it is outside only when the signs are mixed.
// This holds for both windings, which matters because the shapes above do not keep to one; a point
// on an edge counts as covered.
bool Covers(const Vertex2D* t, float x, float y) {
  auto side = [](const Vertex2D& a, const Vertex2D& b, float px, float py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
  };
  float d0 = side(t[0], t[1], x, y), d1 = side(t[1], t[2], x, y), d2 = side(t[2], t[0], x, y);
  bool neg = d0 < 0 || d1 < 0 || d2<0, pos = d0> 0 || d1 > 0 || d2 > 0;
  return !(neg && pos);
}

// Blends a colour over an opaque one; the result is opaque again, so calls can be chained from the
// bottom layer up.
hx::Color Over(hx::Color top, hx::Color under) {
  float a = std::clamp(top.a, 0.0f, 1.0f);
  return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
}

// How wide each printable ASCII character is in the game's face (DejaVu Sans), in 2048ths of
// an em, so a plate laid under a text covers all of it.
constexpr int kDejaVuAdvance[95] = {
    651,  821,  942,  1716, 1303, 1946, 1597, 563,  799,  799,  1024, 1716, 651,  739,  651,  690,  1303, 1303, 1303,
    1303, 1303, 1303, 1303, 1303, 1303, 1303, 690,  690,  1716, 1716, 1716, 1087, 2048, 1401, 1405, 1430, 1577, 1294,
    1178, 1587, 1540, 604,  604,  1343, 1141, 1767, 1532, 1612, 1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403,
    1251, 1403, 799,  690,  799,  1716, 1024, 1024, 1255, 1300, 1126, 1300, 1260, 721,  1300, 1298, 569,  569,  1186,
    569,  1995, 1298, 1253, 1300, 1300, 842,  1067, 803,  1298, 1212, 1675, 1212, 1212, 1075, 1303, 690,  1303, 1716};

// A character's advance in pixels at `size`: glyphs are hinted to whole pixels.
float Advance(unsigned char ch, int size) {
  const int units = ch >= 32 && ch < 127 ? kDejaVuAdvance[ch - 32] : 1300;  // beyond ASCII: a wide letter
  // For example 'A' has 1401 units, so at size 20 it is 13.68 and rounds to 14 pixels. The floor
  // of one pixel keeps narrow letters from counting as nothing at tiny sizes.
  return std::max(1.0f, std::round(static_cast<float>(units) / 2048.0f * static_cast<float>(size)));
}

// Where a text's glyphs will sit, inside its rectangle: its widest line (a line too long for the
// rectangle wraps, as the front end draws it) and its lines' height.
hx::ScreenRect InkBox(const TextRun& run) {
  float widest = 0, line = 0;
  int lines = 1;
  auto endLine = [&] {
    // Counts the extra lines a wrapped line takes: 250 pixels in a width of 100 needs ceil(2.5) =
    // 3 lines, so 2 are added. It divides by width alone and does not look for word breaks, so
    // this is an estimate.
    if (run.rect.w > 0 && line > run.rect.w) lines += static_cast<int>(std::ceil(line / run.rect.w)) - 1;
    widest = std::max(widest, line);
    line = 0;
  };
  for (unsigned char ch : run.text) {
    if (ch == '\n') {
      endLine();
      ++lines;
    } else if ((ch & 0xC0) != 0x80) {  // one advance for each UTF-8 character
      line += Advance(ch, run.size);
    }
  }
  // The last line has no newline after it, so it is closed here; without this a text of one line
  // would measure zero wide.
  endLine();
  float w = std::min(run.rect.w, widest);
  float h = std::min(run.rect.h, 1.17f * static_cast<float>(run.size) * static_cast<float>(lines));
  float x = run.align == hx::Text::Align::Left    ? run.rect.x
            : run.align == hx::Text::Align::Right ? run.rect.x + run.rect.w - w
                                                  : run.rect.x + (run.rect.w - w) / 2;
  float y = run.middle ? run.rect.y + (run.rect.h - h) / 2 : run.rect.y;
  return {x, y, w, h};
}

constexpr hx::Color kScrim{0.03f, 0.04f, 0.06f, 0.62f};

}  // namespace

// Relative luminance as WCAG defines it: each channel is turned from sRGB to linear light, then
// weighted, green most. Alpha is ignored, so blend a see-through colour with Over first.
float Luminance(hx::Color c) {
  auto lin = [](float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

// Runs from 1 for equal luminance to 21 for black on white (1.05 / 0.05), whichever way round the
// colours are given. The added 0.05 also keeps the divisor above zero.
float ContrastRatio(hx::Color a, hx::Color b) {
  float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The colour seen at one point of what has been painted so far, with `world` standing for the 3-D
// view beneath. Asking twice, with black and with white, shows how much of the view comes through:
// equal answers mean an opaque panel covers the point. Texts are not counted, only triangles.
hx::Color Backdrop(const Paint2D& p, float x, float y, hx::Color world) {
  // Triangles are drawn in order: find the last opaque one under the point, then blend up from it.
  std::size_t n = p.verts.size() / 3, from = 0;
  // Searches from the top down, because nothing beneath an opaque triangle can be seen. If none is
  // found, `from` stays 0 and the blending starts from the caller's `world`.
  for (std::size_t i = n; i-- > 0;)
    if (p.verts[3 * i].a >= 0.999f && Covers(&p.verts[3 * i], x, y)) {
      from = i;
      world = {p.verts[3 * i].r, p.verts[3 * i].g, p.verts[3 * i].b, 1};
      ++from;
      break;
    }
  for (std::size_t i = from; i < n; ++i) {
    const Vertex2D* t = &p.verts[3 * i];
    if (Covers(t, x, y)) world = Over({t->r, t->g, t->b, t->a}, world);
  }
  return world;
}

namespace {
// The lower contrast of a colour over two backdrops.
float Worst(hx::Color c, hx::Color bgA, hx::Color bgB) {
  // The text colour is blended over each backdrop before it is measured, so a faint text scores
  // lower than an opaque one of the same colour.
  return std::min(ContrastRatio(Over(c, bgA), bgA), ContrastRatio(Over(c, bgB), bgB));
}
}  // namespace

// Measures a text against the painting as it stands, without changing either. The backdrop is
// sampled at one point, the middle of the estimated ink, so a text lying across two panels is
// judged by the one under its centre.
float WorstContrast(const Paint2D& p, const TextRun& run) {
  hx::ScreenRect ink = InkBox(run);
  float cx = ink.x + ink.w / 2, cy = ink.y + ink.h / 2;
  // The 3-D view under the UI can be anything from black to white.
  return Worst(run.color, Backdrop(p, cx, cy, {0, 0, 0, 1}), Backdrop(p, cx, cy, {1, 1, 1, 1}));
}

void Paint2D::Text(TextRun run) {
  if (run.text.empty() || run.color.a <= 0 || !Finite(run.rect)) return;
  run.size = std::clamp(run.size, 4, 200);
  // Every text reads at 4.5 : 1 against what it is drawn on: over the open view it gets a dark
  // plate, and a colour too close to its panel's is pushed towards white or black.
  hx::ScreenRect ink = InkBox(run);
  // Samples the backdrop at the centre of the ink rather than of the rectangle: a short text
  // aligned left in a wide rectangle may sit on a different panel from the one at the rectangle's
  // middle.
  float cx = ink.x + ink.w / 2, cy = ink.y + ink.h / 2;
  hx::Color onBlack = Backdrop(*this, cx, cy, {0, 0, 0, 1}), onWhite = Backdrop(*this, cx, cy, {1, 1, 1, 1});
  if (Worst(run.color, onBlack, onWhite) < kMinContrast) {
    // With nothing painted here the two backdrops are pure black and pure white, a ratio of 21, so
    // a plate is laid; on an opaque panel they are equal, the ratio is 1, and only the colour is
    // adjusted.
    if (ContrastRatio(onBlack, onWhite) > 1.5f) {  // the view shows through: lay a plate
      float pad = std::max(3.0f, 0.25f * static_cast<float>(run.size));
      // At size 20 the plate reaches 5 pixels past the ink at the sides and 2 above and below. It
      // must be recorded before the text's own command at the end, or it would cover the letters.
      RoundRect({ink.x - pad, ink.y - pad * 0.4f, ink.w + 2 * pad, ink.h + pad * 0.8f}, pad, kScrim);
      // Brings both samples up to date for the new plate without walking the triangles again. Even
      // over a white view the plate comes out near 0.4 grey, on which opaque white text has about
      // 5.6 : 1, so white text needs no further change.
      onBlack = Over(kScrim, onBlack);
      onWhite = Over(kScrim, onWhite);
    }
    const hx::Color original = run.color;
    // Tries white first and black second, each time from the original colour, in ten steps that
    // also raise the alpha towards 1. It stops at the first step that reads well enough, so the
    // colour moves no further than needed: halfway to white, 0.4 becomes 0.7. If neither direction
    // is enough, the last step tried, opaque black, stands.
    for (hx::Color target : {hx::Color{1, 1, 1, 1}, hx::Color{0, 0, 0, 1}}) {
      if (Worst(run.color, onBlack, onWhite) >= kMinContrast) break;
      run.color = original;
      for (int step = 1; step <= 10 && Worst(run.color, onBlack, onWhite) < kMinContrast; ++step) {
        float k = static_cast<float>(step) / 10;
        run.color = {original.r + (target.r - original.r) * k, original.g + (target.g - original.g) * k,
                     original.b + (target.b - original.b) * k, original.a + (1 - original.a) * k};
      }
    }
  }
  Cmd c;
  c.text = true;
  c.run = std::move(run);
  cmds.push_back(std::move(c));
}

// --- looks ---------------------------------------------------------------------------

namespace {
// The looks LookFor accepts. A look needs both an entry here and a branch in PaintLook: with
// either one missing it is drawn as a named tile.
const char* const kLooks[] = {
    "arrow-up",      "arrow-down",  "arrow-left",  "arrow-right",   "gun",          "missile",     "warning",
    "crosshair",     "radar",       "stick",       "friendblip",    "blip",         "check",       "lock",
    "star",          "stars-2",     "stars-3",     "segment-empty", "segment",      "coin",        "speaker",
    "speaker-off",   "pause",       "play",        "close",         "heli",         "panel",       "button",
    "button-back",   "button-play", "button-gear", "button-exit",   "button-sound", "button-mute", "button-star",
    "button-shield", "button-heli", "button-jet",  "logo",          "wordmark",     "heading",     "gun-icon",
    "missile-icon",  "glass",       "tile"};
}  // namespace

std::span<const char* const> Looks() { return kLooks; }

// Takes a sprite's name to the look declared for it. The answer is never empty: an undeclared
// name, or one declared as something not in kLooks, gives "tile", with a log line when FirstMiss
// returns true. PaintRetainedUi depends on this, since there an empty string means that no skin or
// sprite was set.
std::string LookFor(const std::string& name) {
  std::string look = hx::Assets().Find(hx::AssetKind::Look, name);
  if (!look.empty() && std::find(std::begin(kLooks), std::end(kLooks), look) != std::end(kLooks)) return look;
  if (hx::Assets().FirstMiss(hx::AssetKind::Look, name))
    hx::Log::Write(look.empty() ? "ui: no declaration for the sprite \"" + name + "\"; it is drawn as a named tile"
                                : "ui: the sprite \"" + name + "\" is declared as \"" + look +
                                      "\", which is no look; it is drawn as a named tile");
  return "tile";
}

void PaintSprite(Paint2D& p, const std::string& name, hx::ScreenRect r, hx::Color tint, float fill, bool label) {
  if (!Finite(r) || r.w <= 0 || r.h <= 0) return;  // bad layout data draws nothing
  // A fill that is not finite counts as full, so a bad division in the caller shows a whole bar
  // and not a broken one.
  if (!std::isfinite(fill)) fill = 1;
  fill = std::clamp(fill, 0.0f, 1.0f);
  if (name.empty()) {  // a plain image: a rectangle of its colour
    p.Rect({r.x, r.y, r.w * fill, r.h}, tint);
    return;
  }
  PaintLook(p, LookFor(name), name, r, tint, fill, label);
}

// Draws one look into a rectangle. Several arguments matter to certain looks only: `fill` to the
// segment, `state` to the skin buttons, `name` and `label` to the tile. The size and fill tests
// are made again here because callers also come straight in without PaintSprite.
void PaintLook(Paint2D& p, const std::string& look, const std::string& name, hx::ScreenRect r, hx::Color tint,
               float fill, bool label, UiState state) {
  if (!Finite(r) || r.w <= 0 || r.h <= 0) return;
  fill = std::isfinite(fill) ? std::clamp(fill, 0.0f, 1.0f) : 1.0f;
  // Pictures use this centred square and keep their shape in a wide rectangle; plates, bars, star
  // rows and tiles use the whole of `r`.
  Box b = Square(r);
  hx::Color white = Mul(Rgb(1, 1, 1), tint);
  if (look == "arrow-up" || look == "arrow-down" || look == "arrow-left" || look == "arrow-right") {
    float angle = look == "arrow-up" ? -kPi / 2 : look == "arrow-down" ? kPi / 2 : look == "arrow-left" ? kPi : 0;
    RoundButtonBase(p, b, Rgb(0.15f, 0.35f, 0.6f, 0.8f), tint);
    Arrow(p, b, angle, white);
  } else if (look == "gun") {
    RoundButtonBase(p, b, Rgb(0.75f, 0.35f, 0.1f, 0.85f), tint);
    p.Ring(b.cx, b.cy, b.s * 0.22f, b.s * 0.05f, white);
    p.Line(b.X(0.5f), b.Y(0.18f), b.X(0.5f), b.Y(0.82f), b.s * 0.05f, white);
    p.Line(b.X(0.18f), b.Y(0.5f), b.X(0.82f), b.Y(0.5f), b.s * 0.05f, white);
  } else if (look == "missile") {
    RoundButtonBase(p, b, Rgb(0.7f, 0.12f, 0.12f, 0.85f), tint);
    p.Rect({b.X(0.44f), b.Y(0.3f), b.s * 0.12f, b.s * 0.42f}, white);
    p.Triangle(b.X(0.44f), b.Y(0.3f), b.X(0.56f), b.Y(0.3f), b.X(0.5f), b.Y(0.17f), white);
    p.Triangle(b.X(0.44f), b.Y(0.58f), b.X(0.44f), b.Y(0.74f), b.X(0.34f), b.Y(0.76f), white);
    p.Triangle(b.X(0.56f), b.Y(0.58f), b.X(0.66f), b.Y(0.76f), b.X(0.56f), b.Y(0.74f), white);
    p.Triangle(b.X(0.46f), b.Y(0.73f), b.X(0.54f), b.Y(0.73f), b.X(0.5f), b.Y(0.86f), Mul(Rgb(1, 0.8f, 0.2f), tint));
  } else if (look == "warning") {
    hx::Color red = Mul(Rgb(0.85f, 0.1f, 0.1f, 0.9f), tint);
    p.Triangle(b.X(0.5f), b.Y(0.08f), b.X(0.95f), b.Y(0.9f), b.X(0.05f), b.Y(0.9f), red);
    p.Triangle(b.X(0.5f), b.Y(0.2f), b.X(0.85f), b.Y(0.84f), b.X(0.15f), b.Y(0.84f), Mul(Rgb(1, 0.85f, 0.2f), tint));
    hx::Color dark = Mul(Rgb(0.1f, 0.05f, 0.05f), tint);
    p.Rect({b.X(0.46f), b.Y(0.38f), b.s * 0.08f, b.s * 0.26f}, dark);
    p.Circle(b.cx, b.Y(0.74f), b.s * 0.045f, dark);
  } else if (look == "crosshair") {
    hx::Color g = Mul(Rgb(0.3f, 1, 0.3f, 0.9f), tint);
    p.Ring(b.cx, b.cy, b.s * 0.4f, b.s * 0.05f, g);
    p.Line(b.X(0.5f), b.Y(0.0f), b.X(0.5f), b.Y(0.35f), b.s * 0.04f, g);
    p.Line(b.X(0.5f), b.Y(0.65f), b.X(0.5f), b.Y(1.0f), b.s * 0.04f, g);
    p.Line(b.X(0.0f), b.Y(0.5f), b.X(0.35f), b.Y(0.5f), b.s * 0.04f, g);
    p.Line(b.X(0.65f), b.Y(0.5f), b.X(1.0f), b.Y(0.5f), b.s * 0.04f, g);
  } else if (look == "radar") {
    hx::Color g = Mul(Rgb(0.3f, 0.95f, 0.4f, 0.8f), tint);
    p.Circle(b.cx, b.cy, b.s * 0.48f, Mul(Rgb(0.02f, 0.12f, 0.05f, 0.75f), tint));
    p.Ring(b.cx, b.cy, b.s * 0.48f, b.s * 0.025f, g);
    p.Ring(b.cx, b.cy, b.s * 0.32f, b.s * 0.015f, Mul(Rgb(0.3f, 0.95f, 0.4f, 0.4f), tint));
    p.Ring(b.cx, b.cy, b.s * 0.16f, b.s * 0.015f, Mul(Rgb(0.3f, 0.95f, 0.4f, 0.4f), tint));
    p.Line(b.X(0.5f), b.Y(0.04f), b.X(0.5f), b.Y(0.96f), b.s * 0.01f, Mul(Rgb(0.3f, 0.95f, 0.4f, 0.35f), tint));
    p.Line(b.X(0.04f), b.Y(0.5f), b.X(0.96f), b.Y(0.5f), b.s * 0.01f, Mul(Rgb(0.3f, 0.95f, 0.4f, 0.35f), tint));
  } else if (look == "stick") {
    // A thumb pad: a see-through disc with a light rim and a notch towards each direction.
    hx::Color rim = Mul(Rgb(0.9f, 0.92f, 0.95f, 0.7f), tint);
    p.Circle(b.cx, b.cy, b.s * 0.48f, Mul(Rgb(0.1f, 0.12f, 0.15f, 0.45f), tint));
    p.Ring(b.cx, b.cy, b.s * 0.48f, b.s * 0.03f, rim);
    p.Triangle(b.X(0.5f), b.Y(0.06f), b.X(0.44f), b.Y(0.16f), b.X(0.56f), b.Y(0.16f), rim);
    p.Triangle(b.X(0.5f), b.Y(0.94f), b.X(0.56f), b.Y(0.84f), b.X(0.44f), b.Y(0.84f), rim);
    p.Triangle(b.X(0.06f), b.Y(0.5f), b.X(0.16f), b.Y(0.56f), b.X(0.16f), b.Y(0.44f), rim);
    p.Triangle(b.X(0.94f), b.Y(0.5f), b.X(0.84f), b.Y(0.44f), b.X(0.84f), b.Y(0.56f), rim);
  } else if (look == "blip") {
    p.Circle(b.cx, b.cy, b.s * 0.45f, Mul(Rgb(1, 0.2f, 0.15f), tint));
  } else if (look == "friendblip") {
    p.Circle(b.cx, b.cy, b.s * 0.45f, Mul(Rgb(0.3f, 0.9f, 0.35f), tint));
  } else if (look == "check") {
    hx::Color g = Mul(Rgb(0.2f, 0.8f, 0.3f), tint);
    p.Circle(b.cx, b.cy, b.s * 0.46f, Mul(Rgb(0.05f, 0.2f, 0.08f, 0.8f), tint));
    p.Line(b.X(0.27f), b.Y(0.52f), b.X(0.44f), b.Y(0.69f), b.s * 0.1f, g);
    p.Line(b.X(0.42f), b.Y(0.69f), b.X(0.75f), b.Y(0.32f), b.s * 0.1f, g);
  } else if (look == "lock") {
    hx::Color body = Mul(Rgb(0.85f, 0.7f, 0.2f), tint);
    // From pi to 2 pi is the upper half of the ring, as y points down. The two small rectangles
    // carry its ends downwards, and the body, painted after them, covers their lower ends.
    p.Ring(b.cx, b.Y(0.42f), b.s * 0.2f, b.s * 0.07f, Mul(Rgb(0.7f, 0.7f, 0.75f), tint), kPi, 2 * kPi);
    p.Rect({b.X(0.3f - 0.0f) + 0, b.Y(0.42f), b.s * 0.07f, b.s * 0.06f}, Mul(Rgb(0.7f, 0.7f, 0.75f), tint));
    p.Rect({b.X(0.63f), b.Y(0.42f), b.s * 0.07f, b.s * 0.06f}, Mul(Rgb(0.7f, 0.7f, 0.75f), tint));
    p.RoundRect({b.X(0.22f), b.Y(0.46f), b.s * 0.56f, b.s * 0.42f}, b.s * 0.06f, body);
    p.Circle(b.cx, b.Y(0.63f), b.s * 0.06f, Mul(Rgb(0.2f, 0.15f, 0.05f), tint));
    p.Rect({b.X(0.48f), b.Y(0.63f), b.s * 0.04f, b.s * 0.14f}, Mul(Rgb(0.2f, 0.15f, 0.05f), tint));
  } else if (look == "star" || look == "stars-2" || look == "stars-3") {
    // A rating: that many stars in a row.
    int n = look == "stars-3" ? 3 : look == "stars-2" ? 2 : 1;
    // Each star gets a square cell that fits both ways: three stars in 90 x 40 have cells of 30,
    // centred 30 pixels to the left, in the middle and 30 to the right.
    float side = std::min(r.h, r.w / static_cast<float>(n));
    for (int i = 0; i < n; ++i) {
      float cx = r.x + r.w * 0.5f + (static_cast<float>(i) - (n - 1) * 0.5f) * side;
      Star(p, cx, r.y + r.h * 0.5f, side * 0.48f, Mul(Rgb(0.35f, 0.25f, 0.0f), tint));
      Star(p, cx, r.y + r.h * 0.5f, side * 0.4f, Mul(Rgb(1, 0.85f, 0.15f), tint));
    }
  } else if (look == "segment-empty") {
    p.Rect(r, Mul(Rgb(0.05f, 0.05f, 0.05f, 0.6f), tint));
  } else if (look == "segment") {
    p.Rect(r, Mul(Rgb(0.05f, 0.05f, 0.05f, 0.6f), tint));
    float in = std::min(r.w, r.h) * 0.12f;
    // The fill shortens the bar from the right, inside a border of 12% of the shorter side: 100 x
    // 20 at a fill of 0.5 has a border of 2.4 and a bar 47.6 wide.
    p.Rect({r.x + in, r.y + in, std::max(0.0f, (r.w - 2 * in) * fill), r.h - 2 * in},
           Mul(Rgb(0.2f, 0.85f, 0.25f), tint));
  } else if (look == "coin") {
    p.Circle(b.cx, b.cy, b.s * 0.46f, Mul(Rgb(0.6f, 0.45f, 0.05f), tint));
    p.Circle(b.cx, b.cy, b.s * 0.38f, Mul(Rgb(1, 0.82f, 0.2f), tint));
    // Painted after the discs, so the contrast check in Text measures the sign against the coin
    // and not against whatever lies behind it.
    p.Text(TextRun{"$",
                   {b.X(0), b.Y(0), b.s, b.s},
                   std::max(6, static_cast<int>(b.s * 0.55f)),
                   Mul(Rgb(0.45f, 0.3f, 0.0f), tint)});
  } else if (look == "speaker" || look == "speaker-off") {
    RoundButtonBase(p, b, Rgb(0.2f, 0.4f, 0.3f, 0.85f), tint);
    p.Rect({b.X(0.25f), b.Y(0.4f), b.s * 0.12f, b.s * 0.2f}, white);
    p.Triangle(b.X(0.35f), b.Y(0.4f), b.X(0.55f), b.Y(0.22f), b.X(0.55f), b.Y(0.78f), white);
    p.Triangle(b.X(0.35f), b.Y(0.4f), b.X(0.55f), b.Y(0.78f), b.X(0.35f), b.Y(0.6f), white);
    if (look == "speaker-off") {
      hx::Color red = Mul(Rgb(0.9f, 0.15f, 0.15f), tint);
      p.Line(b.X(0.6f), b.Y(0.38f), b.X(0.78f), b.Y(0.62f), b.s * 0.06f, red);
      p.Line(b.X(0.6f), b.Y(0.62f), b.X(0.78f), b.Y(0.38f), b.s * 0.06f, red);
    } else {
      p.Ring(b.X(0.52f), b.cy, b.s * 0.2f, b.s * 0.04f, white, -kPi / 4, kPi / 4);
      p.Ring(b.X(0.52f), b.cy, b.s * 0.28f, b.s * 0.04f, white, -kPi / 4, kPi / 4);
    }
  } else if (look == "pause") {
    RoundButtonBase(p, b, Rgb(0.25f, 0.25f, 0.3f, 0.8f), tint);
    p.Rect({b.X(0.34f), b.Y(0.3f), b.s * 0.11f, b.s * 0.4f}, white);
    p.Rect({b.X(0.55f), b.Y(0.3f), b.s * 0.11f, b.s * 0.4f}, white);
  } else if (look == "play") {
    RoundButtonBase(p, b, Rgb(0.15f, 0.55f, 0.25f, 0.85f), tint);
    p.Triangle(b.X(0.38f), b.Y(0.28f), b.X(0.74f), b.Y(0.5f), b.X(0.38f), b.Y(0.72f), white);
  } else if (look == "close") {
    RoundButtonBase(p, b, Rgb(0.6f, 0.15f, 0.15f, 0.85f), tint);
    p.Line(b.X(0.32f), b.Y(0.32f), b.X(0.68f), b.Y(0.68f), b.s * 0.09f, white);
    p.Line(b.X(0.32f), b.Y(0.68f), b.X(0.68f), b.Y(0.32f), b.s * 0.09f, white);
  } else if (look == "heli") {
    hx::Color body = Mul(Rgb(0.3f, 0.4f, 0.25f), tint);
    p.RoundRect({b.X(0.2f), b.Y(0.42f), b.s * 0.4f, b.s * 0.22f}, b.s * 0.1f, body);
    p.Rect({b.X(0.55f), b.Y(0.48f), b.s * 0.35f, b.s * 0.06f}, body);
    p.Rect({b.X(0.86f), b.Y(0.4f), b.s * 0.05f, b.s * 0.14f}, body);
    p.Rect({b.X(0.38f), b.Y(0.36f), b.s * 0.04f, b.s * 0.07f}, body);
    p.Line(b.X(0.1f), b.Y(0.35f), b.X(0.7f), b.Y(0.35f), b.s * 0.03f, Mul(Rgb(0.1f, 0.1f, 0.1f), tint));
    p.Line(b.X(0.28f), b.Y(0.72f), b.X(0.55f), b.Y(0.72f), b.s * 0.03f, Mul(Rgb(0.1f, 0.1f, 0.1f), tint));
  } else if (look == "panel" || look == "glass") {
    // A plate of the skin: dark olive, opaque so panels stacked on one place hide each other
    // (the glass one lets the view through), a brass frame, a fine inner line.
    const float side = std::min(r.w, r.h), cut = side * 0.05f, t = std::clamp(side * 0.008f, 1.0f, 3.0f);
    const hx::ScreenRect in = Inset(r, t);
    ChamferFill(p, in, std::max(0.0f, cut - t * 0.414f),
                Mul(Rgb(0.06f, 0.08f, 0.065f, look == "glass" ? 0.6f : 1.0f), tint));
    ChamferFrame(p, r, cut, t, Mul(Rgb(kBrass.r, kBrass.g, kBrass.b, 0.9f), tint));
    // The fine line sits 5 pixels inside the frame; on a plate of 60 pixels or less it is left
    // out.
    if (side > 60)
      ChamferFrame(p, Inset(r, t + 5), std::max(0.0f, cut - (t + 5) * 0.414f), 1,
                   Mul(Rgb(1, 0.85f, 0.5f, 0.18f), tint));
  } else if (IsSkinButton(look)) {
    SkinButton(p, look, r, state, tint);
  } else if (look == "logo" || look == "wordmark") {
    // The title band: pointed ends, a brass frame, a rotor emblem at each end; the title's
    // text is drawn over it (the wordmark carries its own).
    // A band no taller than a third of its width, centred in the rectangle.
    const float bh = std::min(r.h, r.w / 3);
    r = {r.x, r.y + (r.h - bh) / 2, r.w, bh};
    const float t = std::clamp(r.h * 0.04f, 1.0f, 4.0f), cut = r.h * 0.45f;
    const hx::ScreenRect in = Inset(r, t);
    ChamferFill(p, in, std::max(0.0f, cut - t * 0.414f), Mul(Rgb(0.07f, 0.09f, 0.07f, 0.92f), tint));
    ChamferFrame(p, r, cut, t, Mul(kBrass, tint));
    // The emblems need a band more than four times as wide as it is high, so that they leave the
    // middle free for the title.
    if (r.w > r.h * 4) {
      const float rad = r.h * 0.24f;
      Rotor(p, r.x + cut + rad * 0.9f, r.y + r.h / 2, rad, Mul(kBrass, tint));
      Rotor(p, r.x + r.w - cut - rad * 0.9f, r.y + r.h / 2, rad, Mul(kBrass, tint));
    }
    if (look == "wordmark")
      p.Text(TextRun{"HELIOPS", in, std::max(6, static_cast<int>(std::min(r.h * 0.55f, r.w / 6.5f))),
                     Mul(kBrassLight, tint)});
  } else if (look == "heading") {
    // Under a panel's title: a short brass rule with a diamond at each end.
    const float t = std::clamp(r.h * 0.04f, 1.0f, 3.0f), d = t * 2;
    // The last term leaves room for a whole diamond at each end: in 300 x 40, t is 1.6 and d is
    // 3.2, and the half length is the least of 60, 88 and 143.6. On a very narrow rectangle the
    // rule shrinks to nothing and the diamonds remain.
    const float half = std::max(0.0f, std::min({r.w * 0.2f, r.h * 2.2f, r.w * 0.5f - 2 * d}));
    const float cx = r.x + r.w / 2, y = r.y + r.h - 2 * t;
    p.Line(cx - half, y, cx + half, y, t, Mul(kBrass, tint));
    for (float x : {cx - half - d, cx + half + d}) {
      p.Triangle(x - d, y, x, y - d, x + d, y, Mul(kBrass, tint));
      p.Triangle(x - d, y, x + d, y, x, y + d, Mul(kBrass, tint));
    }
  } else if (look == "gun-icon" || look == "missile-icon") {
    // What is in hand, as a picture on a dark chip: not a button, nothing to press.
    p.RoundRect({b.X(0.02f), b.Y(0.14f), b.s * 0.96f, b.s * 0.72f}, b.s * 0.12f,
                Mul(Rgb(0.05f, 0.06f, 0.05f, 0.6f), tint));
    hx::Color c = Mul(Rgb(0.95f, 0.92f, 0.82f), tint);
    if (look == "gun-icon") {
      p.Rect({b.X(0.12f), b.Y(0.38f), b.s * 0.62f, b.s * 0.12f}, c);  // receiver and barrel
      p.Rect({b.X(0.74f), b.Y(0.41f), b.s * 0.16f, b.s * 0.06f}, c);
      p.Rect({b.X(0.22f), b.Y(0.48f), b.s * 0.1f, b.s * 0.2f}, c);    // grip
      p.Rect({b.X(0.42f), b.Y(0.48f), b.s * 0.08f, b.s * 0.16f}, c);  // magazine
    } else {
      p.Rect({b.X(0.2f), b.Y(0.45f), b.s * 0.56f, b.s * 0.1f}, c);
      p.Triangle(b.X(0.76f), b.Y(0.45f), b.X(0.9f), b.Y(0.5f), b.X(0.76f), b.Y(0.55f), c);
      p.Triangle(b.X(0.2f), b.Y(0.45f), b.X(0.1f), b.Y(0.34f), b.X(0.3f), b.Y(0.45f), c);
      p.Triangle(b.X(0.2f), b.Y(0.55f), b.X(0.3f), b.Y(0.55f), b.X(0.1f), b.Y(0.66f), c);
    }
  } else {
    Tile(p, name, r, tint, label);
  }
}

// --- the retained UI -----------------------------------------------------------------

namespace {
// Looks at direct children only, and only active ones. PaintRetainedUi uses it to leave the name
// off an unknown sprite that already carries a caption.
bool HasTextChild(const hx::GameObject& o) {
  const hx::Transform& t = o.transform();
  for (std::size_t i = 0; i < t.childCount(); ++i) {
    const hx::GameObject& c = t.GetChild(i)->gameObject();
    if (c.activeInHierarchy() && c.GetComponent<hx::Text>()) return true;
  }
  return false;
}

int SortingOrder(const hx::GameObject& root) {
  const auto* c = root.GetComponent<hx::Canvas>();
  return c ? c->sortingOrder : 0;
}

// Active objects in drawing order: roots by their sorting order, then in scene order, each depth first.
void ForEachUiObject(hx::Engine& e, const std::function<void(hx::GameObject&)>& fn, UiLayer layer = UiLayer::All) {
  std::vector<hx::GameObject*> roots = e.roots();
  if (layer != UiLayer::All)
    std::erase_if(roots,
                  [layer](const hx::GameObject* r) { return (SortingOrder(*r) > 0) != (layer == UiLayer::Overlays); });
  // The sort has to be stable: roots of equal order must keep their scene order, or overlapping
  // canvases could change places. It works on a local vector, so the engine's own order is
  // untouched.
  std::stable_sort(roots.begin(), roots.end(), [](const hx::GameObject* a, const hx::GameObject* b) {
    return SortingOrder(*a) < SortingOrder(*b);
  });
  auto walk = [&fn](auto& self, hx::GameObject& o) -> void {
    if (!o.activeInHierarchy()) return;
    fn(o);
    for (hx::GameObject* c : o.children()) self(self, *c);
  };
  for (hx::GameObject* r : roots) walk(walk, *r);
}
}  // namespace

void PaintRetainedUi(Paint2D& p, hx::Engine& e, int w, int h, const hx::Button* pressed, UiLayer layer,
                     UiPointer pointer) {
  ForEachUiObject(
      e,
      [&](hx::GameObject& o) {
        auto* rt = o.GetComponent<hx::RectTransform>();
        if (!rt) return;
        auto* img = o.GetComponent<hx::Image>();
        auto* txt = o.GetComponent<hx::Text>();
        auto* btn = o.GetComponent<hx::Button>();
        if (!img && !txt && !btn) return;
        hx::ScreenRect r = hx::LayoutRect(o, w, h);
        hx::Color look{1, 1, 1, 1};
        UiState state = UiState::Normal;
        // Disabled is tested before pressed, and pressed before hover, so a button that became
        // disabled while held shows as disabled. `look` is the tint that marks the state on things
        // which cannot show it themselves.
        if (btn && btn->enabled()) {
          if (!btn->interactable) {
            look = {0.55f, 0.55f, 0.55f, 0.6f};
            state = UiState::Disabled;
          } else if (btn == pressed) {
            look = {0.7f, 0.7f, 0.7f, 1};
            state = UiState::Pressed;
          } else if (r.Contains(pointer.x, pointer.y)) {
            state = UiState::Hover;
          }
        }
        // The skin dresses a rectangle without changing what it is: its sprite stays its own.
        const std::string skin = rt->skin.empty() ? std::string() : LookFor(rt->skin.name);
        // The skin wins over the sprite, and the sprite counts only while its image is enabled.
        // Empty means that neither applies, which leads to the plain button or the bare text
        // further down.
        std::string drawn = skin;
        if (drawn.empty() && img && img->enabled() && !img->sprite.empty()) drawn = LookFor(img->sprite.name);
        const bool skinButton = IsSkinButton(drawn) && btn && btn->enabled();
        if (skinButton) {
          // The image's colour is not multiplied by `look` here: SkinButton has its own colours
          // for each state, and darkening them as well would show the state twice.
          PaintLook(p, drawn, rt->skin.empty() ? img->sprite.name : rt->skin.name, r, img ? img->color : look, 1, false,
                    state);
          // Back to white so that the caption keeps its colour while held. The disabled tint is
          // left in place, so that caption does turn grey.
          if (state == UiState::Pressed) look = {1, 1, 1, 1};  // the button sinks instead
        } else if (img && img->enabled()) {
          // An unknown sprite under a text of its own needs no name label on top.
          bool label = !txt && !HasTextChild(o);
          if (!skin.empty())
            PaintLook(p, skin, rt->skin.name, r, Mul(img->color, look), img->fillAmount, label);
          else
            PaintSprite(p, img->sprite.name, r, Mul(img->color, look), img->fillAmount, label);
        } else if (btn && btn->enabled()) {
          PaintLook(p, "button", "button", r, {}, 1, true, state);
        } else if (!skin.empty()) {
          PaintLook(p, skin, rt->skin.name, r, look, 1, false);  // a dressed text: a title's band or rule
        }
        if (txt && txt->enabled()) {
          const int size =
              std::max(8, static_cast<int>(std::lround(static_cast<float>(txt->fontSize) * hx::UiScale(o, w, h))));
          hx::ScreenRect at = r;
          // A caption rides down with its held skin button (on it, or on its parent).
          const hx::GameObject* holder = btn ? &o : o.parent();
          // The sink is worked out from the holder's rectangle and not the text's, so the caption
          // moves exactly as far as the plate: a 200 x 50 button sinks 2 pixels even if its
          // caption is only 20 high. The holder's look is found by skin first and then sprite, as
          // above, because only skin buttons sink.
          if (holder && holder == (pressed ? &pressed->gameObject() : nullptr) && state != UiState::Disabled) {
            const hx::RectTransform* hrt = holder->GetComponent<hx::RectTransform>();
            const hx::Image* him = holder->GetComponent<hx::Image>();
            std::string hl = hrt && !hrt->skin.empty()     ? LookFor(hrt->skin.name)
                             : him && !him->sprite.empty() ? LookFor(him->sprite.name)
                                                           : std::string();
            if (IsSkinButton(hl)) at.y += PressedSink(hx::LayoutRect(*holder, w, h));
          }
          p.Text(TextRun{txt->text, at, size, Mul(txt->color, look), txt->alignment});
        }
      },
      layer);
}

// Finds the topmost object with an enabled image or button under the point, then climbs from it to
// the nearest enabled button. So a picture inside a button presses that button, while a panel
// lying over a button blocks it; a bare text blocks nothing. If the button found is not
// interactable the answer is null, and buttons further up are not tried.
hx::Button* ButtonAt(hx::Engine& e, float x, float y, int w, int h) {
  hx::GameObject* top = nullptr;
  ForEachUiObject(e, [&](hx::GameObject& o) {
    if (!o.GetComponent<hx::RectTransform>()) return;
    auto* img = o.GetComponent<hx::Image>();
    auto* btn = o.GetComponent<hx::Button>();
    if ((!img || !img->enabled()) && (!btn || !btn->enabled())) return;
    if (hx::LayoutRect(o, w, h).Contains(x, y)) top = &o;  // later in drawing order is on top
  });
  for (hx::GameObject* o = top; o; o = o->parent())
    if (auto* b = o->GetComponent<hx::Button>(); b && b->enabled()) return b->interactable ? b : nullptr;
  return nullptr;
}

// Collects what a pad or keyboard can step to. Retained buttons carry a reference and no caption;
// GUI buttons carry a caption and an empty reference, which tells the two kinds apart.
std::vector<Focusable> FocusableButtons(hx::Engine& e, const std::vector<hx::GuiItem>& gui, int w, int h) {
  std::vector<Focusable> out;
  const hx::ScreenRect screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
  ForEachUiObject(e, [&](hx::GameObject& o) {
    auto* b = o.GetComponent<hx::Button>();
    if (!b || !b->enabled() || !b->interactable || !o.GetComponent<hx::RectTransform>()) return;
    hx::ScreenRect r = hx::LayoutRect(o, w, h);
    const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    if (!Finite(r) || r.w <= 0 || r.h <= 0 || !screen.Contains(cx, cy)) return;
    // Asks what a click at the button's centre would hit, so focus cannot land on a button that
    // something covers there. Each candidate walks the whole UI again, so the cost grows with
    // buttons times objects.
    if (ButtonAt(e, cx, cy, w, h) != b) return;  // under something else
    out.push_back({r, b->ref<hx::Button>(), {}});
  });
  bool overlay = false;  // a full-screen advertisement leaves nothing of the GUI beneath it
  for (const hx::GameObject* r : e.roots()) overlay = overlay || (r->activeInHierarchy() && SortingOrder(*r) > 0);
  if (!overlay)
    for (const hx::GuiItem& it : gui) {
      if (it.kind != hx::GuiItem::Kind::Button) continue;
      // A GUI button has no object to refer to, so its text, or failing that its texture's name,
      // stands for it; with neither it is skipped.
      std::string caption = it.text.empty() ? it.texture.name : it.text;
      hx::ScreenRect r{it.rect.x, it.rect.y, it.rect.width, it.rect.height};
      if (caption.empty() || !Finite(r) || r.w <= 0 || r.h <= 0) continue;
      out.push_back({r, {}, std::move(caption)});
    }
  std::stable_sort(out.begin(), out.end(), [](const Focusable& a, const Focusable& b) {
    const float ay = a.rect.y + a.rect.h / 2, by = b.rect.y + b.rect.h / 2;
    if (std::fabs(ay - by) > 1) return ay < by;
    return a.rect.x < b.rect.x;
  });
  return out;
}

// Returns the index to focus next: -1 for an empty list, 0 when `current` is not a valid index,
// and `current` itself when nothing lies that way. The direction is expected as one step along x
// or y, with y down.
int MoveFocus(const std::vector<Focusable>& all, int current, int dx, int dy) {
  if (all.empty()) return -1;
  if (current < 0 || current >= static_cast<int>(all.size())) return 0;
  const hx::ScreenRect& from = all[static_cast<std::size_t>(current)].rect;
  const float fx = from.x + from.w / 2, fy = from.y + from.h / 2;
  int best = current;
  float bestScore = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (static_cast<int>(i) == current) continue;
    const hx::ScreenRect& r = all[i].rect;
    const float ex = r.x + r.w / 2 - fx, ey = r.y + r.h / 2 - fy;
    const float along = ex * static_cast<float>(dx) + ey * static_cast<float>(dy);
    if (along <= 1) continue;  // not that way
    // The distance to the side, counted double in the score. Going right, a button at (100, 0)
    // scores 100 and one at (60, 30) scores 60 + 2 * 30 = 120, so the one straight ahead wins
    // although the other is nearer.
    const float across = std::fabs(ex * static_cast<float>(dy) - ey * static_cast<float>(dx));
    const float score = along + 2 * across;  // straight ahead first
    // `best == current` means that nothing has been found yet, which works because the loop skips
    // `current`; the first candidate is taken whatever its score.
    if (best == current || score < bestScore) {
      best = static_cast<int>(i);
      bestScore = score;
    }
  }
  return best;
}

void PaintFocus(Paint2D& p, hx::ScreenRect r) {
  if (!Finite(r)) return;
  const float t = std::max(2.0f, std::min(r.w, r.h) * 0.06f);
  const hx::Color c{1, 0.85f, 0.2f, 1};
  // Four bars just outside the rectangle, so the button itself stays uncovered. The top and bottom
  // bars include the corners and the side bars stop short of them.
  p.Rect({r.x - t, r.y - t, r.w + 2 * t, t}, c);
  p.Rect({r.x - t, r.y + r.h, r.w + 2 * t, t}, c);
  p.Rect({r.x - t, r.y, t, r.h}, c);
  p.Rect({r.x + r.w, r.y, t, r.h}, c);
}

// --- the immediate-mode GUI ----------------------------------------------------------

void PaintGui(Paint2D& p, const std::vector<hx::GuiItem>& items, UiPointer ptr, int screenH) {
  const int defaultSize = std::max(12, screenH / 45);
  for (const hx::GuiItem& it : items) {
    hx::ScreenRect r{it.rect.x, it.rect.y, it.rect.width, it.rect.height};
    int size = it.fontSize > 0 ? it.fontSize : defaultSize;
    // True only while the pointer is down, so this means held; a pointer that merely rests on the
    // button is told apart below as hover.
    bool over = ptr.down && it.rect.Contains(ptr.x, ptr.y);
    switch (it.kind) {
      case hx::GuiItem::Kind::Label: {
        using A = hx::TextAnchor;
        // Just the centre and right anchors of the upper and middle rows are singled out; any
        // other anchor is drawn to the left, and any outside the middle row at the top.
        hx::Text::Align h = it.alignment == A::UpperCenter || it.alignment == A::MiddleCenter ? hx::Text::Align::Center
                            : it.alignment == A::UpperRight || it.alignment == A::MiddleRight ? hx::Text::Align::Right
                                                                                              : hx::Text::Align::Left;
        bool middle =
            it.alignment == A::MiddleLeft || it.alignment == A::MiddleCenter || it.alignment == A::MiddleRight;
        p.Text(TextRun{it.text, r, size, {1, 1, 1, 1}, h, middle});
        break;
      }
      case hx::GuiItem::Kind::Button:
        if (!it.texture.empty()) {
          // A textured button shows that it is held by darkening, since its picture has no states
          // of its own.
          PaintSprite(p, it.texture.name, r, over ? hx::Color{0.75f, 0.75f, 0.75f, 1} : hx::Color{});
        } else {
          // A captioned button of the GUI wears the same skin as the retained ones.
          const UiState state = over                             ? UiState::Pressed
                                : it.rect.Contains(ptr.x, ptr.y) ? UiState::Hover
                                                                 : UiState::Normal;
          PaintLook(p, "button", "button", r, {}, 1, false, state);
          hx::ScreenRect at = r;
          if (over) at.y += PressedSink(r);
          p.Text(TextRun{it.text, at, size, {1, 1, 1, 1}, hx::Text::Align::Center, true});
        }
        break;
      case hx::GuiItem::Kind::Texture:
        if (!it.texture.empty()) PaintSprite(p, it.texture.name, r, {});  // no texture set: nothing to draw
        break;
    }
  }
}

void PaintNotice(Paint2D& p, const std::string& title, const std::string& detail, int w, int h) {
  // One unit is a pixel on a screen 720 high; 1080 gives 1.5, and the clamp keeps the notice
  // readable on small screens and modest on huge ones.
  const float scale = std::clamp(static_cast<float>(h) / 720.0f, 0.75f, 2.0f);
  const float bw = std::min(static_cast<float>(w) - 24.0f * scale, 880.0f * scale);
  const float bh = 64.0f * scale;
  const hx::ScreenRect box{(static_cast<float>(w) - bw) / 2, 12.0f * scale, bw, bh};
  p.RoundRect(box, 10 * scale, {0.55f, 0.12f, 0.1f, 0.92f});
  const int titleSize = static_cast<int>(20 * scale), detailSize = static_cast<int>(14 * scale);
  p.Text(
      TextRun{title, {box.x + 12 * scale, box.y + 6 * scale, box.w - 24 * scale, 26 * scale}, titleSize, {1, 1, 1, 1}});
  // About half an em a character: cut the detail rather than let it run off the box.
  const auto fits = static_cast<std::size_t>(std::max(8.0f, (box.w - 24 * scale) / (detailSize * 0.55f)));
  std::string line = detail;
  if (line.size() > fits) line = line.substr(0, fits - 3) + "...";
  p.Text(TextRun{line,
                 {box.x + 12 * scale, box.y + 34 * scale, box.w - 24 * scale, 22 * scale},
                 detailSize,
                 {1, 0.92f, 0.88f, 1}});
}

}  // namespace heliops::desktop
