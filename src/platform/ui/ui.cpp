/*
 * Lays out and presses the UI kept on scene objects, and records the items of the immediate-mode
 * GUI. LayoutRect carries a rectangle from the root down to the object, while Button::Press runs,
 * in order, what Bind stored. The GUI calls share the current engine's GuiState: each item is
 * stamped with the settings of that moment, so a setter must come before the calls it should
 * affect.
 */
#include "platform/ui/ui.hpp"

#include <algorithm>

#include "platform/audio/audio.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/gui.hpp"

namespace hx {

void RectTransform::Describe(Fields& f) {
  Vec3 size{sizeDelta.x, sizeDelta.y, 0};
  f.Field("sizeDelta", size);
}

void Text::Describe(Fields& f) {
  f.Field("text", text);
  f.Field("fontSize", fontSize);
}

void Image::Describe(Fields& f) {
  f.Field("sprite", sprite);
  f.Field("fillAmount", fillAmount);
}

void Canvas::Describe(Fields& f) {
  f.Field("sortingOrder", sortingOrder);
  f.Field("referenceResolution.x", referenceResolution.x);
  f.Field("referenceResolution.y", referenceResolution.y);
}

void Button::Bind(Component* target, std::string op, Arg arg) {
  onClick.push_back(ButtonAction{target ? target->ref<Component>() : Ref<Component>{}, std::move(op), std::move(arg)});
}

bool Button::Press() {
  if (!isActiveAndEnabled() || !interactable) return false;
  PlayUiClip(clickSound, 0.8f);
  // Copy: an action may rebind or destroy this button.
  auto actions = onClick;
  for (const auto& a : actions) {
    Component* c = a.target.get();
    if (!c) {
      Debug("Button '" + gameObject().name + "' has a missing target for '" + a.op + "'.");
      // One missing target does not stop the actions after it, and the press still returns true.
      continue;
    }
    c->InvokeNow(a.op, a.arg);
  }
  return true;
}

void Button::Describe(Fields& f) { f.Field("interactable", interactable); }

namespace {
float CanvasScale(const Canvas& c, int screenW, int screenH) {
  const Vec2 ref = c.referenceResolution;
  // The negated comparisons refuse NaN as well as zero and negative sizes, so the divisions below
  // are defined.
  if (!(ref.x > 0) || !(ref.y > 0) || screenW <= 0 || screenH <= 0) return 1;
  // The tighter axis decides, and 1 is the cap: a 1280 x 720 layout on 800 x 600 gets min(1,
  // 0.625, 0.833) = 0.625.
  return std::min({1.0f, static_cast<float>(screenW) / ref.x, static_cast<float>(screenH) / ref.y});
}
}  // namespace

float UiScale(const GameObject& o, int screenW, int screenH) {
  float k = 1;
  for (const GameObject* g = &o; g; g = g->parent())
    if (const Canvas* c = g->GetComponent<Canvas>()) k = CanvasScale(*c, screenW, screenH);
  return k;
}

ScreenRect LayoutRect(const GameObject& o, int screenW, int screenH) {
  // Parent rectangle first (the screen at the top), in a y-up space, then flip.
  struct R {
    float x0, y0, x1, y1;
  };
  std::vector<const GameObject*> chain;
  for (const GameObject* g = &o; g; g = g->parent()) chain.push_back(g);
  R r{0, 0, static_cast<float>(screenW), static_cast<float>(screenH)};
  float k = 1;  // the pixel scale of the canvas above (its own rectangle is unscaled)
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const RectTransform* rt = (*it)->GetComponent<RectTransform>();
    // Taken before this object's own canvas changes k: a canvas's own offsets use the scale from
    // above, its descendants the new one.
    const float kHere = k;
    if (const Canvas* c = (*it)->GetComponent<Canvas>()) k = CanvasScale(*c, screenW, screenH);
    // An object without a RectTransform passes the rectangle above it on to its children
    // unchanged.
    if (!rt) continue;
    float pw = r.x1 - r.x0, ph = r.y1 - r.y0;
    float ax0 = r.x0 + rt->anchorMin.x * pw, ax1 = r.x0 + rt->anchorMax.x * pw;
    float ay0 = r.y0 + rt->anchorMin.y * ph, ay1 = r.y0 + rt->anchorMax.y * ph;
    Vec3 s = (*it)->transform().localScale();
    // At scale 0.625 and local scale 1, default anchors and a sizeDelta.x of 100 give w = 62.5;
    // directly on an 800-wide screen, centred, x runs from 368.75 to 431.25.
    float w = (ax1 - ax0 + rt->sizeDelta.x * kHere) * s.x, h = (ay1 - ay0 + rt->sizeDelta.y * kHere) * s.y;
    // Pivot point of the rectangle.
    float pivX = ax0 + rt->pivot.x * (ax1 - ax0) + rt->anchoredPosition.x * kHere;
    float pivY = ay0 + rt->pivot.y * (ay1 - ay0) + rt->anchoredPosition.y * kHere;
    r = R{pivX - rt->pivot.x * w, pivY - rt->pivot.y * h, pivX + (1 - rt->pivot.x) * w, pivY + (1 - rt->pivot.y) * h};
  }
  return ScreenRect{r.x0, static_cast<float>(screenH) - r.y1, r.x1 - r.x0, r.y1 - r.y0};
}

GameObject* CreateUiObject(Engine& e, std::string name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax,
                           Vec2 anchoredPosition, Vec2 sizeDelta) {
  GameObject* o = e.CreateObject(std::move(name), parent);
  auto* rt = o->AddComponent<RectTransform>();
  // The pivot keeps its default of (0.5, 0.5), so anchoredPosition places the object's centre.
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->anchoredPosition = anchoredPosition;
  rt->sizeDelta = sizeDelta;
  return o;
}

// ---------------------------------------------------------------------------------------
// Immediate-mode GUI

namespace {
GuiState& g() { return Engine::current().gui(); }

bool Pressed(const Rect& r, std::string_view caption) {
  GuiState& s = g();
  if (!caption.empty()) {
    auto it = std::find(s.pressing.begin(), s.pressing.end(), caption);
    if (it != s.pressing.end()) {
      // Used up by the first button drawn with this caption, so two such buttons need two entries.
      s.pressing.erase(it);
      return true;
    }
  }
  // A click or a tap: the pointer went up, or a finger was lifted, inside the rectangle this frame.
  const float h = static_cast<float>(Screen::height());
  if (Input::GetMouseButtonUp(0)) {
    Vec2 p = Input::mousePosition();
    // Pointer y counts up from the bottom: 580 on a 600-high screen is 20 in GUI pixels.
    if (r.Contains(p.x, h - p.y)) return true;
  }
  for (const Touch& t : Input::touches())
    if (t.phase == TouchPhase::Ended && r.Contains(t.position.x, h - t.position.y)) return true;
  return false;
}
}  // namespace

void GUI::Label(Rect r, std::string_view text) {
  g().drawList.push_back(
      GuiItem{GuiItem::Kind::Label, r, std::string(text), {}, g().fontSize, g().alignment, g().skin});
}

bool GUI::Button(Rect r, std::string_view caption) {
  g().drawList.push_back(
      GuiItem{GuiItem::Kind::Button, r, std::string(caption), {}, g().fontSize, TextAnchor::MiddleCenter, g().skin});
  return Pressed(r, caption);
}

bool GUI::Button(Rect r, const Texture& image) {
  g().drawList.push_back(
      GuiItem{GuiItem::Kind::Button, r, {}, image, g().fontSize, TextAnchor::MiddleCenter, g().skin});
  // Scripts press an image button by its texture's name; with an empty name only a click or tap
  // works.
  return Pressed(r, image.name);
}

void GUI::DrawTexture(Rect r, const Texture& t) {
  g().drawList.push_back(GuiItem{GuiItem::Kind::Texture, r, {}, t, 0, TextAnchor::UpperLeft, g().skin});
}

void GUI::SetFontSize(int size) { g().fontSize = size; }

void GUI::SetAlignment(TextAnchor a) { g().alignment = a; }

void GUI::SetSkin(const GuiSkin& skin) {
  g().skin = skin.name;
  // A skin without a size keeps the current one; otherwise it replaces an earlier SetFontSize.
  if (skin.fontSize > 0) g().fontSize = skin.fontSize;
}

}  // namespace hx
