// The commando menu (the game's front door, build index 0) and the ad test panel.
// Panels and buttons are tables; the builders below only turn them into objects.
#include "scenes/commando_scenes.hpp"

#include <string>
#include <vector>

#include "ads/ad_settings.hpp"
#include "ads/adsfather.hpp"
#include "ads/test.hpp"
#include "commando/menucontroler.hpp"
#include "platform/audio/audio.hpp"
#include "platform/engine/render.hpp"
#include "platform/ui/ui.hpp"

namespace heliops {

namespace {

using hx::Color;
using hx::GameObject;
using hx::Vec2;
using hx::Vec3;
using Prim = hx::MeshRenderer::Primitive;

constexpr int kCommandoMenuIndex = 0;
constexpr int kAdTestIndex = 33;

// Panels are centred and no wider than a 4:3 screen of 720 lines, so they keep their place
// from 4:3 to 21:9.
constexpr Vec2 kPanelSize{900, 560};
constexpr Vec2 kButtonSize{300, 64};

const Color kPanel{0.16f, 0.2f, 0.14f, 1};
const Color kButton{0.78f, 0.7f, 0.42f, 1};
const Color kBackdrop{0.09f, 0.11f, 0.08f, 1};

struct ButtonDef {
  const char* name;  // the object: the action, and its argument after a blank
  const char* op;
  const char* arg;  // nullptr: none
  const char* caption;
  Vec2 pos;  // from the panel's centre, pixels, y up
};

// ---- small builders ------------------------------------------------------------------------

GameObject* Panel(hx::Engine& e, const char* name, GameObject* canvas, Vec2 size, Color color) {
  GameObject* p = hx::CreateUiObject(e, name, canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
  p->AddComponent<hx::Image>()->color = color;
  return p;
}

GameObject* Label(hx::Engine& e, const char* name, GameObject* parent, const std::string& text, Vec2 pos, Vec2 size,
                  int fontSize) {
  GameObject* o = hx::CreateUiObject(e, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
  auto* t = o->AddComponent<hx::Text>();
  t->text = text;
  t->fontSize = fontSize;
  return o;
}

hx::Button* MakeButton(hx::Engine& e, GameObject* parent, const std::string& name, const std::string& caption, Vec2 pos,
                       Vec2 size = kButtonSize) {
  GameObject* b = hx::CreateUiObject(e, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
  b->AddComponent<hx::Image>()->color = kButton;
  b->AddComponent<hx::Text>()->text = caption;
  return b->AddComponent<hx::Button>();
}

void Buttons(hx::Engine& e, GameObject* panel, hx::Component* target, const std::vector<ButtonDef>& defs) {
  for (const ButtonDef& d : defs) {
    hx::Button* b = MakeButton(e, panel, d.name, d.caption, d.pos);
    if (d.arg)
      b->Bind(target, d.op, hx::Arg{std::string(d.arg)});
    else
      b->Bind(target, d.op);
  }
}

GameObject* Canvas(hx::Engine& e) {
  GameObject* c = hx::CreateUiObject(e, "Canvas", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  return c;
}

void CameraAndLight(hx::Engine& e, Vec3 at, Vec3 euler) {
  GameObject* cam = e.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition(at);
  cam->transform().SetEulerAngles(euler);
  cam->AddComponent<hx::Camera>()->background = Color{0.32f, 0.38f, 0.3f, 1};
  auto* rs = cam->AddComponent<hx::RenderSettings>();
  rs->fogStart = 40;
  rs->fogEnd = 160;
  GameObject* sun = e.CreateObject("Directional Light");
  sun->transform().SetEulerAngles({50, -30, 0});
  sun->AddComponent<hx::Light>();
}

// The advertising singleton, configured from the settings: the first scene that holds it keeps
// it, later copies destroy themselves.
void AdsFather(hx::Engine& e) {
  adsettings::ConfigureNetworks();
  GameObject* o = e.CreateObject("adsfather");
  adsettings::ApplyTo(*o->AddComponent<adsfather>());
}

// ---- the commando menu -----------------------------------------------------------------------

struct Crate {
  Vec3 pos, size, euler;
  Color color;
};

// A camp behind the menu: a few crates and a tent on the sand.
const Crate kCamp[] = {
    {{-4, 0.6f, 10}, {1.2f, 1.2f, 1.2f}, {0, 20, 0}, {0.45f, 0.38f, 0.22f, 1}},
    {{-2.6f, 0.5f, 11}, {1.0f, 1.0f, 1.0f}, {0, -10, 0}, {0.4f, 0.34f, 0.2f, 1}},
    {{-3.4f, 1.6f, 10.4f}, {0.8f, 0.8f, 0.8f}, {0, 35, 0}, {0.42f, 0.36f, 0.21f, 1}},
    {{4.5f, 1.2f, 14}, {3.6f, 2.4f, 3}, {0, -25, 0}, {0.32f, 0.36f, 0.22f, 1}},
    {{2, 0.4f, 8}, {2.2f, 0.8f, 0.8f}, {0, 5, 0}, {0.28f, 0.3f, 0.2f, 1}},
};

const std::vector<ButtonDef>& MenuboxButtons() {
  static const std::vector<ButtonDef> d = {
      {"ButtonClicks Start", "ButtonClicks", "Start", "Start", {0, 110}},
      {"settings", "settings", nullptr, "Settings", {0, 30}},
      {"rate", "rate", nullptr, "Rate us", {-170, -60}},
      {"Privacybtn", "Privacybtn", nullptr, "Privacy", {170, -60}},
      {"exit", "exit", nullptr, "Exit", {0, -150}},
  };
  return d;
}

const std::vector<ButtonDef>& SettingsButtons() {
  static const std::vector<ButtonDef> d = {
      {"audioon", "audioon", nullptr, "Sound on", {-170, 40}},
      {"audioff", "audioff", nullptr, "Sound off", {170, 40}},
      {"back", "back", nullptr, "Back", {0, -120}},
  };
  return d;
}

const std::vector<ButtonDef>& ModeButtons() {
  static const std::vector<ButtonDef> d = {
      {"ButtonClicks Isolated", "ButtonClicks", "Isolated", "Missions", {-170, 80}},
      {"ButtonClicks Battle", "ButtonClicks", "Battle", "Battle", {170, 80}},
      {"OpenHangar", "OpenHangar", nullptr, "Helicopter hangar", {0, -20}},
      {"ButtonClicks Back", "ButtonClicks", "Back", "Back", {0, -180}},
  };
  return d;
}

const std::vector<ButtonDef>& ExitButtons() {
  static const std::vector<ButtonDef> d = {
      {"yes", "yes", nullptr, "Yes", {-120, -70}},
      {"no", "no", nullptr, "No", {120, -70}},
  };
  return d;
}

constexpr int kMissionCount = 10;

void BuildCommandoMenu(hx::SceneBuild& b) {
  hx::Engine& e = b.engine;
  CameraAndLight(e, {0, 2.2f, -2}, {8, 0, 0});
  hx::AddMesh(e, nullptr, "Ground", Prim::Plane, {80, 1, 80}, {0, 0, 20}, Color{0.62f, 0.55f, 0.38f, 1});
  for (const Crate& c : kCamp) hx::AddMesh(e, nullptr, "Crate", Prim::Box, c.size, c.pos, c.color, c.euler);

  AdsFather(e);

  GameObject* controller = e.CreateObject("menucontroler");
  auto* menu = controller->AddComponent<menucontroler>();
  menu->crash1 = hx::MakeClip("crash1", 0.4f);

  GameObject* canvas = Canvas(e);

  // The settings state lies under the main menu box: hiding the box shows it.
  GameObject* settingsPanel = Panel(e, "SettingsPanel", canvas, kPanelSize, kPanel);
  Label(e, "Title", settingsPanel, "Settings", {0, 200}, {600, 70}, 44);
  Buttons(e, settingsPanel, menu, SettingsButtons());

  GameObject* menubox = Panel(e, "menubox", canvas, kPanelSize, kPanel);
  Label(e, "Title", menubox, "HELIOPS COMMANDO", {0, 210}, {800, 80}, 52);
  Buttons(e, menubox, menu, MenuboxButtons());
  menu->menubox = menubox->ref();

  GameObject* mode = Panel(e, "ModeSelection", canvas, kPanelSize, kPanel);
  Label(e, "Title", mode, "Choose your war", {0, 210}, {800, 70}, 44);
  Buttons(e, mode, menu, ModeButtons());
  menu->ModeSelection = mode->ref();

  GameObject* levels = Panel(e, "LevelSelection", canvas, kPanelSize, kPanel);
  Label(e, "Title", levels, "Missions", {0, 220}, {800, 70}, 44);
  for (int i = 0; i < kMissionCount; ++i) {
    const Vec2 pos{-340.0f + 170.0f * static_cast<float>(i % 5), 90.0f - 150.0f * static_cast<float>(i / 5)};
    hx::Button* btn = MakeButton(e, levels, "LevelsButtons " + std::to_string(i), "Mission " + std::to_string(i + 1),
                                 pos, {150, 120});
    btn->interactable = false;  // the menu opens the ones earned
    btn->Bind(menu, "LevelNumber", hx::Arg{i});
    menu->LevelsButtons.push_back(btn->gameObject().ref());
  }
  Buttons(e, levels, menu, {{"ButtonClicks Back", "ButtonClicks", "Back", "Back", {0, -220}}});
  menu->LevelSelection = levels->ref();

  GameObject* brief = Panel(e, "DescriptionPanel", canvas, kPanelSize, kPanel);
  Label(e, "Title", brief, "Briefing", {0, 220}, {800, 70}, 44);
  GameObject* text = Label(e, "Missions", brief, "", {0, 40}, {820, 260}, 34);
  text->GetComponent<hx::Text>()->alignment = hx::Text::Align::Left;
  auto* typing = text->AddComponent<hx::AudioSource>();
  typing->clip = hx::MakeClip("typing", 0.6f);
  typing->loop = true;
  menu->Missions = text->GetComponent<hx::Text>()->ref<hx::Text>();
  Buttons(e, brief, menu,
          {{"SkipButton", "SkipButton", nullptr, "Skip", {170, -200}},
           {"ButtonClicks Back", "ButtonClicks", "Back", "Back", {-170, -200}}});
  menu->DescriptionPanel = brief->ref();

  GameObject* exitbox = Panel(e, "exitbox", canvas, {620, 320}, kPanel);
  Label(e, "Question", exitbox, "Do you really want to quit?", {0, 60}, {560, 80}, 36);
  Buttons(e, exitbox, menu, ExitButtons());
  menu->exitbox = exitbox->ref();

  GameObject* loading = hx::CreateUiObject(e, "LoadingPanel", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  loading->AddComponent<hx::Image>()->color = kBackdrop;
  Label(e, "Text", loading, "Loading...", {0, 0}, {600, 80}, 48);
  menu->LoadingPanel = loading->ref();

  // Only the main menu box is up when the scene opens; the menu's first frame says the rest.
  for (GameObject* p : {mode, levels, brief, exitbox, loading}) p->SetActive(false);
}

// ---- the ad test panel -----------------------------------------------------------------------

const std::vector<ButtonDef>& TestButtons() {
  static const std::vector<ButtonDef> d = {
      {"showadmob", "showadmob", nullptr, "Placement 0", {-170, 150}},
      {"showafb", "showafb", nullptr, "Placement 1", {170, 150}},
      {"showvidora", "showvidora", nullptr, "Placement 2", {-170, 70}},
      {"showgen", "showgen", nullptr, "Placement 3", {170, 70}},
      {"showadmobbaner", "showadmobbaner", nullptr, "Show banner", {-170, -10}},
      {"hindebanneradmob", "hindebanneradmob", nullptr, "Hide banner", {170, -10}},
      {"back", "back", nullptr, "Back (placement 5)", {-170, -150}},
      {"next", "next", nullptr, "Next (placement 4)", {170, -150}},
  };
  return d;
}

void BuildAdTest(hx::SceneBuild& b) {
  hx::Engine& e = b.engine;
  CameraAndLight(e, {0, 2, -6}, {10, 0, 0});
  AdsFather(e);
  GameObject* canvas = Canvas(e);
  GameObject* panel = Panel(e, "TEST", canvas, kPanelSize, kPanel);
  auto* test = panel->AddComponent<TEST>();
  Label(e, "Title", panel, "Advertising test", {0, 230}, {800, 70}, 44);
  Buttons(e, panel, test, TestButtons());
}

}  // namespace

void RegisterCommandoScenes(hx::Engine& e) {
  e.AddScene(kCommandoMenuIndex, "CommandoMenu", BuildCommandoMenu);
  e.AddScene(kAdTestIndex, "AdTest", BuildAdTest);
}

}  // namespace heliops
