// Built only with the desktop front end (HELIOPS_DESKTOP=ON).
#ifdef HELIOPS_HAS_DESKTOP
#include "app/desktop/ui_painter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/assets.hpp"
#include "platform/engine/log.hpp"
#include "scenes/asset_table.hpp"

using heliops::desktop::ButtonAt;
using heliops::desktop::LookFor;
using heliops::desktop::Paint2D;
using heliops::desktop::PaintGui;
using heliops::desktop::PaintRetainedUi;
using heliops::desktop::PaintSprite;

namespace {

std::vector<std::string> Texts(const Paint2D& p) {
  std::vector<std::string> out;
  for (const auto& c : p.cmds)
    if (c.text) out.push_back(c.run.text);
  return out;
}

// Bounding box of all triangles painted.
hx::ScreenRect Bounds(const Paint2D& p) {
  if (p.verts.empty()) return {};
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const auto& v : p.verts) {
    x0 = std::min(x0, v.x);
    y0 = std::min(y0, v.y);
    x1 = std::max(x1, v.x);
    y1 = std::max(y1, v.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

struct Ui : testing::Test {
  hx::Engine e;
  hx::GameObject *canvas = nullptr, *back = nullptr, *front = nullptr, *off = nullptr;
  void SetUp() override {
    e.AddScene(0, "ui", [this](hx::SceneBuild& b) {
      hx::Engine& en = b.engine;
      canvas = hx::CreateUiObject(en, "Canvas", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
      back = hx::CreateUiObject(en, "Back", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
      back->AddComponent<hx::Image>();
      back->AddComponent<hx::Button>();
      front = hx::CreateUiObject(en, "Front", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {100, 50});
      front->AddComponent<hx::Image>()->sprite = hx::MakeSprite("button");
      front->AddComponent<hx::Button>()->interactable = false;
      auto* label = hx::CreateUiObject(en, "Label", front, {0, 0}, {1, 1}, {0, 0}, {0, 0});
      label->AddComponent<hx::Text>()->text = "Locked";
      off = hx::CreateUiObject(en, "Off", canvas, {0, 0}, {0, 0}, {50, 50}, {20, 20});
      off->AddComponent<hx::Text>()->text = "Hidden";
      off->SetActive(false);
    });
    e.LoadFirstScene(0);
    e.Step(1.0 / 60);
  }
};

}  // namespace

TEST(Looks, SpritesDrawTheirDeclaredLookAndUndeclaredOnesSayItOnce) {
  // A name no longer decides: "Back" draws as it is declared, whatever its words say.
  const hx::AssetDecl decls[] = {{"Back_test", hx::AssetKind::Look, "arrow-down"},
                                 {"threepoint_test", hx::AssetKind::Look, "stars-3"},
                                 {"typo_test", hx::AssetKind::Look, "no-such-look"}};
  hx::Assets().Declare(decls);
  hx::LogCapture log;
  struct Case {
    const char* name;
    const char* look;
  } cases[] = {
      {"Back_test", "arrow-down"},
      {"threepoint_test", "stars-3"},
      {"PauseButtonNotDeclared_test", "tile"},
      {"typo_test", "tile"},
  };
  for (const Case& c : cases) EXPECT_EQ(LookFor(c.name), c.look) << c.name;
  LookFor("PauseButtonNotDeclared_test");
  std::size_t said = 0;
  for (const std::string& l : log.lines()) said += l.find("\"PauseButtonNotDeclared_test\"") != std::string::npos;
  EXPECT_EQ(said, 1u);
  EXPECT_TRUE(log.containsPart("\"no-such-look\", which is no look"));
}

TEST(Looks, SpritesStayInsideTheirRectangleAtAnySize) {
  for (const char* name : heliops::desktop::Looks()) {
    for (float side : {8.0f, 64.0f, 900.0f}) {
      Paint2D p;
      heliops::desktop::PaintLook(p, name, "some name", {10, 20, side, side}, {});
      ASSERT_FALSE(p.verts.empty()) << name;
      hx::ScreenRect b = Bounds(p);
      EXPECT_GE(b.x, 10 - 0.01f) << name << " " << side;
      EXPECT_GE(b.y, 20 - 0.01f) << name << " " << side;
      EXPECT_LE(b.x + b.w, 10 + side + 0.01f) << name << " " << side;
      EXPECT_LE(b.y + b.h, 20 + side + 0.01f) << name << " " << side;
    }
  }
}

// A gauge shows its damage: an emptied segment has no lit fill, whatever the image's colour.
TEST(Looks, AnEmptiedSegmentIsDrawnEmpty) {
  heliops::content::DeclareAssets();
  auto lit = [](const char* name) {
    Paint2D p;
    PaintSprite(p, name, {0, 0, 26, 22}, {0.3f, 0.85f, 0.3f, 1});
    return std::any_of(p.verts.begin(), p.verts.end(), [](const auto& v) { return v.g > 0.5f; });
  };
  EXPECT_TRUE(lit("healthfull"));
  EXPECT_FALSE(lit("Empty"));
}

TEST(Looks, UnknownNamesAreLabelledTiles) {
  Paint2D p;
  PaintSprite(p, "mystery_thing", {0, 0, 200, 80}, {});
  EXPECT_EQ(Texts(p), std::vector<std::string>{"mystery_thing"});
}

TEST(Looks, FillAmountCutsBars) {
  Paint2D full, half;
  PaintSprite(full, "", {0, 0, 200, 20}, {});
  PaintSprite(half, "", {0, 0, 200, 20}, {}, 0.5f);
  EXPECT_FLOAT_EQ(Bounds(full).w, 200);
  EXPECT_FLOAT_EQ(Bounds(half).w, 100);
}

TEST_F(Ui, RetainedUiPaintsActiveObjectsInSceneOrder) {
  Paint2D p;
  PaintRetainedUi(p, e, 1280, 720, nullptr);
  EXPECT_EQ(Texts(p), std::vector<std::string>{"Locked"});  // the inactive "Hidden" is not drawn
  // The text run sits in its object's rectangle.
  const auto& run = std::find_if(p.cmds.begin(), p.cmds.end(), [](const auto& c) { return c.text; })->run;
  hx::ScreenRect r = hx::LayoutRect(*front, 1280, 720);
  EXPECT_EQ(run.rect.x, r.x);
  EXPECT_EQ(run.rect.w, r.w);
}

TEST_F(Ui, NotInteractableAndPressedButtonsLookDifferent) {
  auto colours = [&](const hx::Button* pressed) {
    Paint2D p;
    PaintRetainedUi(p, e, 1280, 720, pressed);
    std::vector<float> c;
    for (const auto& v : p.verts) c.insert(c.end(), {v.r, v.g, v.b, v.a});
    return c;
  };
  auto* b = front->GetComponent<hx::Button>();
  auto greyed = colours(nullptr);
  b->interactable = true;
  auto normal = colours(nullptr);
  auto pressed = colours(b);
  EXPECT_NE(greyed, normal);
  EXPECT_NE(pressed, normal);
  EXPECT_NE(pressed, greyed);
}

// A root made before another but with a higher sorting order stays on top of it, as an
// advertisement opened before a scene change must stay over the next scene's UI.
TEST_F(Ui, AHigherSortingOrderDrawsAndTakesClicksOverLaterRoots) {
  canvas->AddComponent<hx::Canvas>()->sortingOrder = 10;
  hx::GameObject* later = hx::CreateUiObject(e, "Later", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  later->AddComponent<hx::Image>();
  later->AddComponent<hx::Button>();
  later->AddComponent<hx::Text>()->text = "Beneath";
  Paint2D p;
  PaintRetainedUi(p, e, 1280, 720, nullptr);
  EXPECT_EQ(Texts(p), (std::vector<std::string>{"Beneath", "Locked"}));
  hx::ScreenRect b = hx::LayoutRect(*back, 1280, 720);
  EXPECT_EQ(ButtonAt(e, b.x + 5, b.y + 5, 1280, 720), back->GetComponent<hx::Button>());
  EXPECT_EQ(ButtonAt(e, 2, 2, 1280, 720), later->GetComponent<hx::Button>());
}

// What the keys and the pad can focus: reachable, interactable buttons of both kinds.
TEST_F(Ui, FocusMovesBetweenTheButtonsOnScreen) {
  using heliops::desktop::FocusableButtons;
  using heliops::desktop::MoveFocus;
  const std::vector<hx::GuiItem> gui = {
      hx::GuiItem{hx::GuiItem::Kind::Button, {40, 600, 120, 60}, "BACK", {}, 0},
      hx::GuiItem{hx::GuiItem::Kind::Label, {40, 40, 120, 60}, "Title", {}, 0},
  };
  auto all = FocusableButtons(e, gui, 1280, 720);
  ASSERT_EQ(all.size(), 2u);  // "Front" is not interactable, "Title" is no button
  EXPECT_EQ(all[0].button.get(), back->GetComponent<hx::Button>());
  EXPECT_EQ(all[1].caption, "BACK");
  struct Case {
    int from, dx, dy, to;
  } cases[] = {{-1, 0, 1, 0}, {0, 0, 1, 1}, {0, -1, 0, 1}, {1, 0, -1, 0}, {0, 0, -1, 0}, {1, 1, 0, 0}, {1, -1, 0, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(MoveFocus(all, c.from, c.dx, c.dy), c.to) << c.from << " " << c.dx << "," << c.dy;
  EXPECT_EQ(MoveFocus({}, -1, 0, 1), -1);
  // Under a full-screen root of its own a button cannot be reached, nor the GUI beneath.
  hx::GameObject* cover = hx::CreateUiObject(e, "Cover", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  cover->AddComponent<hx::Image>();
  cover->AddComponent<hx::Canvas>()->sortingOrder = 1;
  EXPECT_TRUE(FocusableButtons(e, gui, 1280, 720).empty());
}

TEST_F(Ui, ClicksLandOnTheTopmostButton) {
  hx::ScreenRect b = hx::LayoutRect(*back, 1280, 720), f = hx::LayoutRect(*front, 1280, 720);
  EXPECT_EQ(ButtonAt(e, b.x + 5, b.y + 5, 1280, 720), back->GetComponent<hx::Button>());
  // The front button is on top and not interactable: the click is caught and goes nowhere.
  EXPECT_EQ(ButtonAt(e, f.x + 5, f.y + 5, 1280, 720), nullptr);
  front->GetComponent<hx::Button>()->interactable = true;
  // Its label (a child without a button) passes the click up to it.
  EXPECT_EQ(ButtonAt(e, f.x + 5, f.y + 5, 1280, 720), front->GetComponent<hx::Button>());
  EXPECT_EQ(ButtonAt(e, 2, 2, 1280, 720), nullptr);
  back->SetActive(false);
  EXPECT_EQ(ButtonAt(e, b.x + 5, b.y + 5, 1280, 720), nullptr);
}

TEST(Gui, BadRectanglesDrawNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  std::vector<hx::GuiItem> items{
      {hx::GuiItem::Kind::Label, {nan, 10, 200, 30}, "x", {}, -5},
      {hx::GuiItem::Kind::Texture, {0, 0, inf, 100}, {}, hx::MakeTexture("mystery"), 0},
      {hx::GuiItem::Kind::Texture, {0, 0, -50, 100}, {}, hx::MakeTexture("Forward"), 0},
  };
  Paint2D p;
  PaintGui(p, items, {}, 720);
  EXPECT_TRUE(Texts(p).empty());
  for (const auto& v : p.verts) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
}

TEST(Gui, DrawListBecomesTextAndLooks) {
  heliops::content::DeclareAssets();
  std::vector<hx::GuiItem> items{
      {hx::GuiItem::Kind::Label, {10, 10, 200, 30}, "Score: 5", {}, 20},
      {hx::GuiItem::Kind::Button, {10, 50, 200, 40}, "Restart", {}, 0},
      {hx::GuiItem::Kind::Texture, {300, 300, 100, 100}, {}, hx::MakeTexture("Forward"), 0},
  };
  Paint2D p;
  PaintGui(p, items, {}, 720);
  EXPECT_EQ(Texts(p), (std::vector<std::string>{"Score: 5", "Restart"}));
  // The label over the open view sits on a plate of its own, drawn first.
  EXPECT_EQ(std::find_if(p.cmds.begin(), p.cmds.end(), [](const auto& c) { return c.text; })->run.size, 20);
  hx::ScreenRect b = Bounds(p);
  EXPECT_GE(b.x + b.w, 395);  // the arrow button reaches its rectangle's far side
}

#endif  // HELIOPS_HAS_DESKTOP
