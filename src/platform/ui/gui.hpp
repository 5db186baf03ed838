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

struct GuiItem {
  enum class Kind { Label, Button, Texture } kind;
  Rect rect;
  std::string text;
  Texture texture;
  int fontSize = 0;
};

struct GuiState {
  std::vector<GuiItem> drawList;   // this frame's items, in drawing order
  std::vector<std::string> presses;  // captions a script presses in the next GUI pass
  std::vector<std::string> pressing;  // captions pressed in the current pass
  std::vector<std::string> unmatched;  // captions pressed that no button drew
  int fontSize = 0;                  // 0 = the skin's default
};

struct GUI {
  static void Label(Rect r, std::string_view text);
  // True when pressed this pass: a pointer click released inside it, or a script press.
  static bool Button(Rect r, std::string_view caption);
  static bool Button(Rect r, const Texture& image);
  static void DrawTexture(Rect r, const Texture& t);
  static void SetFontSize(int size);
};

}  // namespace hx
