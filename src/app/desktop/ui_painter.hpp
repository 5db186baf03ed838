// The 2-D layer: the retained UI and the immediate-mode GUI's draw list, turned into
// coloured triangles and text runs in GUI pixels (origin top-left). Sprites and textures
// are names; each gets a procedural look built from shapes, so it stays crisp at any size.
// No GL here: gl_painter.cpp draws a Paint2D, tests read one.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "platform/ui/gui.hpp"
#include "platform/ui/ui.hpp"

namespace heliops::desktop {

struct Vertex2D {
  float x, y;
  float r, g, b, a;
};

struct TextRun {
  std::string text;
  hx::ScreenRect rect;
  int size = 16;
  hx::Color color{};
  hx::Text::Align align = hx::Text::Align::Center;
  bool middle = true;  // vertically centred; else from the top
};

// Drawing commands in order: triangles (a range of `verts`) or one text run.
struct Paint2D {
  struct Cmd {
    bool text = false;
    std::size_t first = 0, count = 0;  // triangles: vertex range
    TextRun run;                       // text
  };
  std::vector<Vertex2D> verts;
  std::vector<Cmd> cmds;

  void Triangle(float x0, float y0, float x1, float y1, float x2, float y2, hx::Color c);
  void Rect(hx::ScreenRect r, hx::Color c);
  void RoundRect(hx::ScreenRect r, float radius, hx::Color c);
  void Circle(float cx, float cy, float radius, hx::Color c);
  void Ring(float cx, float cy, float radius, float thickness, hx::Color c, float from = 0, float to = 6.2831853f);
  void Line(float x0, float y0, float x1, float y1, float thickness, hx::Color c);
  void Text(TextRun run);
  void Clear() {
    verts.clear();
    cmds.clear();
  }
};

// The least contrast a text may have against what it is drawn on.
inline constexpr float kMinContrast = 4.5f;
// Relative luminance of an sRGB colour, and the contrast ratio of two colours (1 to 21).
float Luminance(hx::Color c);
float ContrastRatio(hx::Color a, hx::Color b);
// The colour the triangles drawn so far leave at a point, over a view of colour `world`.
hx::Color Backdrop(const Paint2D& p, float x, float y, hx::Color world);
// A text's contrast against what lies under it, for the darkest and the brightest view behind.
float WorstContrast(const Paint2D& p, const TextRun& run);

// Where the pointer is and whether it is held, for the pressed looks.
struct UiPointer {
  float x = -1, y = -1;
  bool down = false;
};

// How a button of the skin is drawn: as it is, under the pointer, held down, or not usable.
enum class UiState { Normal, Hover, Pressed, Disabled };

// Draws the declared look of a sprite or texture name into `r`, tinted by `tint`; `fill` (0..1)
// cuts it from the left for bars. Undeclared names are tiles showing the name, unless `label`
// is off (a text is drawn over it anyway).
void PaintSprite(Paint2D& p, const std::string& name, hx::ScreenRect r, hx::Color tint, float fill = 1,
                 bool label = true);
// Draws one of the looks itself (the front end's own buttons); `name` labels a tile.
void PaintLook(Paint2D& p, const std::string& look, const std::string& name, hx::ScreenRect r, hx::Color tint,
               float fill = 1, bool label = true, UiState state = UiState::Normal);
// True for the skin's button looks ("button", "button-back", ...), which draw their own states.
bool IsSkinButton(const std::string& look);
// How far a held skin button sinks, in pixels, so its caption can follow.
float PressedSink(hx::ScreenRect r);
// The look the content declared for a name ("arrow-up", "lock", ...); an undeclared name (or one
// declared as no look) is a "tile", and the log says so once.
std::string LookFor(const std::string& name);
// Every look the painter draws.
std::span<const char* const> Looks();

// Every active object with a RectTransform and an Image, Text or Button, in scene order.
// `pressed` is the button held down under the pointer (or none).
// Which roots: those of the scenes (sorting order 0 or less), those over everything (above 0), or all.
enum class UiLayer { All, Scene, Overlays };
// `pointer` gives the hover look to the skin button under it.
void PaintRetainedUi(Paint2D& p, hx::Engine& e, int w, int h, const hx::Button* pressed, UiLayer layer = UiLayer::All,
                     UiPointer pointer = {});
// The immediate-mode GUI draw list of the last GUI pass; its buttons wear the skin.
void PaintGui(Paint2D& p, const std::vector<hx::GuiItem>& items, UiPointer pointer, int screenH);

// A notice for the player across the top of the screen: a title and one line of detail,
// shortened to fit the width.
void PaintNotice(Paint2D& p, const std::string& title, const std::string& detail, int w, int h);

// The retained button a click at (x, y) lands on: the topmost active object with an Image
// or Button under the point, then the first Button on it or its ancestors. Not-interactable
// buttons still catch the click (and do nothing).
hx::Button* ButtonAt(hx::Engine& e, float x, float y, int w, int h);

// A button the keyboard or the pad can focus: a retained one that a click at its centre would
// reach, or an immediate-mode one of the last GUI pass (pressed by its caption).
struct Focusable {
  hx::ScreenRect rect;
  hx::Ref<hx::Button> button;  // or none, for an immediate-mode button
  std::string caption;
  bool operator==(const Focusable& o) const {
    return button.get() == o.button.get() && caption == o.caption && (button.get() || rect.x == o.rect.x);
  }
};
// In reading order: top to bottom, then left to right.
std::vector<Focusable> FocusableButtons(hx::Engine& e, const std::vector<hx::GuiItem>& gui, int w, int h);
// The next button from `current` (an index, or -1 for none yet) in the direction dx, dy (y down):
// the nearest whose centre lies that way; with no focus yet, the first one. -1 when there is none.
int MoveFocus(const std::vector<Focusable>& all, int current, int dx, int dy);
// A frame around the focused button.
void PaintFocus(Paint2D& p, hx::ScreenRect r);

}  // namespace heliops::desktop
