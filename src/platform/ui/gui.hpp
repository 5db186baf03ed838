// The immediate-mode GUI: components draw labels, buttons and textures from their
// GUI pass. The frame's draw list is kept for the renderer and for tests.
// Rectangles are pixels, origin top-left, y down.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/assets.hpp"

namespace hx {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(float px, float py) const { return px >= x && px < x + width && py >= y && py < y + height; }
  bool operator==(const Rect&) const = default;
};

// Where a label's text sits in its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight };

// A look for the GUI: a named style the front end draws with, and its text size (0 keeps the default).
struct GuiSkin : Asset {
  int fontSize = 0;
};

struct GuiItem {
  enum class Kind { Label, Button, Texture } kind;
  Rect rect;
  std::string text;
  Texture texture;
  int fontSize = 0;
  TextAnchor alignment = TextAnchor::UpperLeft;  // labels only; buttons centre their caption
  std::string skin{};
};

struct GuiState {
  std::vector<GuiItem> drawList;                 // this frame's items, in drawing order
  std::vector<std::string> presses;              // captions a script presses in the next GUI pass
  std::vector<std::string> pressing;             // captions pressed in the current pass
  std::vector<std::string> unmatched;            // captions pressed that no button drew
  int fontSize = 0;                              // 0 = the skin's default
  TextAnchor alignment = TextAnchor::UpperLeft;  // for the labels that follow; reset each pass
  std::string skin;                              // the skin set in this pass, if any; reset each pass
};

struct GUI {
  static void Label(Rect r, std::string_view text);
  // True when pressed this pass: a pointer click released inside it, or a script press.
  static bool Button(Rect r, std::string_view caption);
  static bool Button(Rect r, const Texture& image);
  static void DrawTexture(Rect r, const Texture& t);
  static void SetFontSize(int size);
  static void SetAlignment(TextAnchor a);
  static void SetSkin(const GuiSkin& skin);
};

}  // namespace hx
