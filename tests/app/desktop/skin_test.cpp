// The menus' skin as the painter draws it, the plates under texts, and the commando's HUD beside
// the banner. Built only with the desktop front end (HELIOPS_DESKTOP=ON).
#ifdef HELIOPS_HAS_DESKTOP
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/desktop/ui_painter.hpp"
#include "app/session.hpp"
#include "common/headless_session.hpp"
#include "platform/engine/assets.hpp"
#include "scenes/asset_table.hpp"
#include "scenes/build_list.hpp"

namespace {

using heliops::desktop::Paint2D;
using heliops::desktop::UiPointer;

// Flattens the paint to r, g, b, a per vertex in drawing order, 12 floats a triangle. Positions
// and text runs are left out, so two paints that differ only in where things lie compare equal; a
// sunk caption has to be checked on its own.
std::vector<float> Colours(const Paint2D& p) {
  std::vector<float> c;
  for (const auto& v : p.verts) c.insert(c.end(), {v.r, v.g, v.b, v.a});
  return c;
}

// Returns the first text in drawing order, or null when there is none. The pointer reaches into
// p's own command list, so it holds only while p lives and is not painted on further.
const heliops::desktop::TextRun* FirstText(const Paint2D& p) {
  for (const auto& c : p.cmds)
    if (c.text) return &c.run;
  return nullptr;
}

// A plain image on a button, dressed as the skin's button, with its caption on a child.
struct Dressed : testing::Test {
  hx::Engine e;
  hx::GameObject* key = nullptr;
  void SetUp() override {
    // Declared before anything is painted, since a sprite name without a declaration is drawn as
    // the "tile" look.
    heliops::content::DeclareAssets();
    e.AddScene(0, "skin", [this](hx::SceneBuild& b) {
      hx::GameObject* canvas = hx::CreateUiObject(b.engine, "Canvas", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
      key = hx::CreateUiObject(b.engine, "Key", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 64});
      key->GetComponent<hx::RectTransform>()->skin = hx::MakeSprite("button");
      key->AddComponent<hx::Image>()->color = {0.78f, 0.7f, 0.42f, 1};
      key->AddComponent<hx::Button>();
      auto* label = hx::CreateUiObject(b.engine, "Label", key, {0, 0}, {1, 1}, {0, 0}, {0, 0});
      label->AddComponent<hx::Text>()->text = "Start";
    });
    // The builder above sets key, so key stays null until the scene has been built.
    e.LoadFirstScene(0);
    e.Step(1.0 / 60);
  }
};

// Paints the same key in four states and compares each with those before it, six pairs in all.
// "normal" must stay ahead of "pressed", since the pressed caption's height is measured against
// the normal one.
TEST_F(Dressed, EachStateOfAButtonHasItsOwnLookAndAHeldOneSinks) {
  auto* b = key->GetComponent<hx::Button>();
  const hx::ScreenRect r = hx::LayoutRect(*key, 1280, 720);
  struct Case {
    const char* state;
    bool interactable, held, over;
  } cases[] = {{"normal", true, false, false},
               {"hover", true, false, true},
               {"pressed", true, true, true},
               {"disabled", false, false, true}};
  std::vector<std::vector<float>> seen;
  float normalY = 0;
  for (const Case& c : cases) {
    b->interactable = c.interactable;
    Paint2D p;
    // Minus one lies outside the key, ten pixels in from its corner lies on it. The disabled case
    // has the pointer over the key too, so it must differ from hover by its state alone.
    UiPointer at{c.over ? r.x + 10 : -1, c.over ? r.y + 10 : -1, c.held};
    heliops::desktop::PaintRetainedUi(p, e, 1280, 720, c.held ? b : nullptr, heliops::desktop::UiLayer::All, at);
    ASSERT_NE(FirstText(p), nullptr) << c.state;
    EXPECT_EQ(FirstText(p)->text, "Start");
    const std::vector<float> colours = Colours(p);
    for (const auto& other : seen) EXPECT_NE(colours, other) << c.state << " looks like an earlier state";
    seen.push_back(colours);
    if (std::string(c.state) == "normal") normalY = FirstText(p)->rect.y;
    if (c.held) {
      EXPECT_GT(FirstText(p)->rect.y, normalY) << "the caption rides down with its key";
    }
  }
}

// What a scene names is drawn as declared: a declaration naming a look the painter does not
// have would leave a named tile on the screen.
TEST(Skin, EveryLookTheScenesNameIsOneThePainterDraws) {
  for (const heliops::BuildListRow& row : heliops::BuildList()) {
    // The registry outlives each run; clearing it keeps names asked for by an earlier scene from
    // being reported under this one.
    hx::Assets().ClearNamed();
    {
      testing_support::HeadlessSession run("looks");
      run.options.scene = std::string(row.name);
      run.options.seed = 3;
      run.options.platform = hx::Platform::Android;
      std::ostringstream err;
      ASSERT_LT(run.Start(err), 0) << row.name << ": " << err.str();
      for (int i = 0; i < 30; ++i) run.session().Frame();
    }
    for (const auto& [kind, name] : hx::Assets().NamedSoFar()) {
      if (kind != hx::AssetKind::Look) continue;
      EXPECT_NE(heliops::desktop::LookFor(name), "tile")
          << row.name << ": \"" << name << "\" is declared as \"" << hx::Assets().Find(kind, name) << "\"";
    }
  }
}

// The immediate-mode GUI's captioned buttons are the same key as the retained ones.
TEST(Skin, GuiButtonsWearTheRetainedButtonsLook) {
  const hx::ScreenRect r{40, 600, 150, 60};
  Paint2D key;
  heliops::desktop::PaintLook(key, "button", "button", r, {}, 1, false);
  std::vector<hx::GuiItem> items{{hx::GuiItem::Kind::Button, {r.x, r.y, r.w, r.h}, "BACK", {}, 0}};
  Paint2D gui, over;
  heliops::desktop::PaintGui(gui, items, {}, 720);
  heliops::desktop::PaintGui(over, items, {r.x + 5, r.y + 5, false}, 720);
  const std::vector<float> drawn = Colours(gui), skin = Colours(key);
  ASSERT_GE(drawn.size(), skin.size());
  // Only the start has to match: if the key has 4 triangles, the first 48 floats are compared and
  // whatever the GUI paints after them is left free. The length check above keeps this range
  // inside drawn.
  EXPECT_EQ(std::vector<float>(drawn.begin(), drawn.begin() + static_cast<std::ptrdiff_t>(skin.size())), skin);
  EXPECT_NE(Colours(over), Colours(gui)) << "hovered";
}

// A plate laid under a text over the open view is as wide as the text the front end draws.
TEST(Skin, PlatesCoverTheWholeTextInTheGamesFace) {
  const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!std::filesystem::exists(font)) GTEST_SKIP() << "no " << font;
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  // The last text is all wide letters, where a width guessed from an average letter would come out
  // too small.
  struct Case {
    const char* text;
    int size;
  } cases[] = {
      {"R : Switch Guns C : Change Camera", 12},
      {"Mouse steer  W boost  A/D turn  Left button fire  R weapon  C camera  Esc pause", 15},
      {"HELIOPS COMMANDO", 52},
      {"Kill 5 Enemies", 20},
      {"mmmmmmmmmmWWWW", 30},
  };
  for (const Case& c : cases) {
    TTF_Font* f = TTF_OpenFont(font, c.size);
    ASSERT_NE(f, nullptr) << TTF_GetError();
    int w = 0, h = 0;
    TTF_SizeUTF8(f, c.text, &w, &h);
    TTF_CloseFont(f);
    Paint2D p;
    // Left-aligned in a rectangle 2000 wide, the text should run from x 20 to 20 plus its measured
    // width, which fixes where the plate's edges belong.
    p.Text({c.text, {20, 20, 2000, 40}, c.size, {1, 1, 1, 1}, hx::Text::Align::Left});
    ASSERT_FALSE(p.verts.empty()) << c.text << ": white over the open view gets a plate";
    float x0 = 1e9f, x1 = -1e9f;
    for (const auto& v : p.verts) {
      x0 = std::min(x0, v.x);
      x1 = std::max(x1, v.x);
    }
    // The plate may overshoot, but not by much: a text 100 wide at size 12 needs its right edge
    // between 121 and 136.
    EXPECT_LE(x0, 20.0f) << c.text;
    EXPECT_GE(x1, 20.0f + static_cast<float>(w) + 1) << c.text << " is " << w << " pixels wide";
    EXPECT_LE(x1, 20.0f + static_cast<float>(w) * 1.1f + 0.5f * static_cast<float>(c.size)) << c.text;
  }
  TTF_Quit();
}

// The hit-point and rounds chips never lie under the bottom banner, whatever the screen.
TEST(Skin, TheCommandoHudStaysClearOfTheBanner) {
  for (const char* scene : {"Battle", "CampaignMissions"}) {
    testing_support::HeadlessSession run("skin");
    run.options.scene = scene;
    run.options.seed = 5;
    std::ostringstream err;
    ASSERT_LT(run.Start(err), 0) << scene << ": " << err.str();
    for (int i = 0; i < 180; ++i) run.session().Frame();
    hx::GameObject* banner = nullptr;
    for (hx::GameObject* r : run.engine().roots())
      if (r->name == "AdMobBanner" && r->activeInHierarchy()) banner = r;
    ASSERT_NE(banner, nullptr) << scene << ": the banner is up";
    std::vector<hx::GameObject*> chips;
    for (hx::GameObject* r : run.engine().roots())
      if (r->name == "Canvas")
        for (hx::GameObject* c : r->children())
          if (c->name == "Health" || c->name == "Ammo") chips.push_back(c);
    // Both chips must be found, or the loops below would check less than they seem to, down to
    // nothing if the names changed.
    ASSERT_EQ(chips.size(), 2u) << scene;
    for (auto [w, h] : {std::pair{800, 600}, std::pair{1024, 768}, std::pair{1280, 720}, std::pair{1680, 720},
                        std::pair{2560, 1080}}) {
      // LayoutRect takes the screen size as arguments, so one running scene serves for all five
      // sizes without another frame.
      const hx::ScreenRect b = hx::LayoutRect(*banner, w, h);
      for (hx::GameObject* c : chips) {
        const hx::ScreenRect r = hx::LayoutRect(*c, w, h);
        // y grows downwards, so a chip's bottom edge must lie above the banner's top. Touching
        // fails, as with 600 + 60 against 660, and so does a chip level with the banner but beside
        // it.
        EXPECT_LT(r.y + r.h, b.y) << scene << " " << c->name << " at " << w << "x" << h;
      }
    }
  }
}

}  // namespace
#endif  // HELIOPS_HAS_DESKTOP
