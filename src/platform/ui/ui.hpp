// The retained UI, as data: rectangles, texts, images and buttons on scene objects.
// The front end lays them out and draws them; headless runs read them.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"

namespace hx {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

// A screen rectangle anchored to its parent's rectangle (normalised anchors, pixels
// for the offsets), so a panel keeps its place from 4:3 to 21:9. The scale is the
// object's local scale.
class RectTransform : public Component {
  HX_COMPONENT(RectTransform)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};  // pixels, y up, from the anchor point
  Vec2 sizeDelta{100, 30};  // pixels added to the anchors' span
  // The UI skin's part the front end dresses this rectangle in (a declared look: a framed
  // button, a panel, a title), drawn under its text or in place of its image's plain colour.
  // Drawing only: scripts and dumps never see it.
  Sprite skin;
  void Describe(Fields& f) override;
};

class Text : public Component {
  HX_COMPONENT(Text)
 public:
  std::string text;
  int fontSize = 24;
  Color color{};
  enum class Align { Left, Center, Right } alignment = Align::Center;
  void Describe(Fields& f) override;
};

class Image : public Component {
  HX_COMPONENT(Image)
 public:
  Sprite sprite;
  Color color{};
  float fillAmount = 1;  // 0..1, for bars
  void Describe(Fields& f) override;
};

// On a root object: roots with a higher sorting order are drawn over, and take clicks before,
// those with a lower one, whatever their scene order.
// A canvas laid out for a reference screen shrinks its contents (offsets, sizes, text) to fit
// a smaller one, so a layout made for 1280 x 720 keeps its proportions at 800 x 600; larger
// screens get it at its own size. (0, 0): pixels as given.
class Canvas : public Component {
  HX_COMPONENT(Canvas)
 public:
  int sortingOrder = 0;
  Vec2 referenceResolution{0, 0};
  void Describe(Fields& f) override;
};
// The scale an object's layout gets on a screen of that size (1 outside a scaling canvas).
float UiScale(const GameObject& o, int screenW, int screenH);

// A bound action: an operation of a component, with an optional argument.
struct ButtonAction {
  Ref<Component> target;
  std::string op;
  Arg arg;
};

class Button : public Component {
  HX_COMPONENT(Button)
 public:
  bool interactable = true;
  std::vector<ButtonAction> onClick;
  // Heard when a press runs the actions; none for buttons whose actions make their own sound.
  AudioClip clickSound;
  void Bind(Component* target, std::string op, Arg arg = {});
  // Taps the button: runs its actions when it is active and interactable.
  bool Press();
  void Describe(Fields& f) override;
};

// The screen rectangle of an object with a RectTransform, in GUI pixels (origin top-left).
struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};
ScreenRect LayoutRect(const GameObject& o, int screenW, int screenH);

// Creates a UI object with a RectTransform under `parent`.
GameObject* CreateUiObject(Engine& e, std::string name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax,
                           Vec2 anchoredPosition, Vec2 sizeDelta);

}  // namespace hx
