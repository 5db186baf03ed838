// The commando menu (the game's front door) and the ad test panel.
// Panels and buttons are tables; the builders below only turn them into objects.
#include "scenes/commando_scenes.hpp"

#include <string>

#include "ads/ads_switch_look.hpp"
#include "ads/test.hpp"
#include "commando/menucontroler.hpp"
#include "scenes/content.hpp"
#include "scenes/options_rows.hpp"

namespace heliops {

using namespace content;

namespace {

// Panels are centred and no wider than a 4:3 screen of 720 lines, so they keep their place
// from 4:3 to 21:9.
constexpr Vec2 kPanelSize{900, 560};
constexpr Vec2 kButtonSize{300, 64};

const Color kPanel{0.16f, 0.2f, 0.14f, 1};
const Color kButton{0.78f, 0.7f, 0.42f, 1};
const Color kBackdrop{0.09f, 0.11f, 0.08f, 1};

GameObject* Panel(hx::Engine& e, GameObject* canvas, const char* name, Vec2 size = kPanelSize) {
  return AddPanel(e, canvas, {.name = name, .size = size, .color = kPanel});
}

// The menu's buttons: flat coloured keys, centred on their panel.
const ButtonLook kKeys{.size = kButtonSize, .color = kButton};

void CameraAndLight(hx::Engine& e, Vec3 at, Vec3 euler) {
  GameObject* cam = AddCameraAndLight(e, {.pos = at, .euler = euler, .background = {0.32f, 0.38f, 0.3f, 1}});
  auto* rs = cam->AddComponent<hx::RenderSettings>();
  rs->fogColor = {0.6f, 0.62f, 0.55f, 1};  // the dusty air of the camp
  rs->fogStart = 40;
  rs->fogEnd = 160;
}

// ---- the commando menu -----------------------------------------------------------------------

// A camp behind the menu: a few crates and a tent on the sand.
// clang-format off
const MeshRow kCamp[] = {
    {.name = "Crate", .size = {1.2f, 1.2f, 1.2f}, .pos = {-4, 0.6f, 10}, .euler = {0, 20, 0},
     .color = {0.45f, 0.38f, 0.22f, 1}},
    {.name = "Crate", .size = {1.0f, 1.0f, 1.0f}, .pos = {-2.6f, 0.5f, 11}, .euler = {0, -10, 0},
     .color = {0.4f, 0.34f, 0.2f, 1}},
    {.name = "Crate", .size = {0.8f, 0.8f, 0.8f}, .pos = {-3.4f, 1.6f, 10.4f}, .euler = {0, 35, 0},
     .color = {0.42f, 0.36f, 0.21f, 1}},
    {.name = "Crate", .size = {3.6f, 2.4f, 3}, .pos = {4.5f, 1.2f, 14}, .euler = {0, -25, 0},
     .color = {0.32f, 0.36f, 0.22f, 1}},
    {.name = "Crate", .size = {2.2f, 0.8f, 0.8f}, .pos = {2, 0.4f, 8}, .euler = {0, 5, 0},
     .color = {0.28f, 0.3f, 0.2f, 1}},
};
// clang-format on

const ButtonRow kMenuboxButtons[] = {
    {.name = "ButtonClicks Start",
     .offset = {0, 110},
     .caption = "Start",
     .action = "ButtonClicks",
     .arg = std::string("Start")},
    {.name = "settings", .offset = {0, 30}, .caption = "Settings", .action = "settings"},
    {.name = "rate", .offset = {-170, -60}, .caption = "Rate us", .action = "rate"},
    {.name = "Privacybtn", .offset = {170, -60}, .caption = "Privacy", .action = "Privacybtn"},
    {.name = "exit", .offset = {0, -150}, .caption = "Exit", .action = "exit"},
};

const ButtonRow kSettingsButtons[] = {
    {.name = "audioon", .offset = {-170, 70}, .caption = "Sound on", .action = "audioon"},
    {.name = "audioff", .offset = {170, 70}, .caption = "Sound off", .action = "audioff"},
    {.name = "adson", .offset = {-170, -20}, .caption = "Ads on", .action = "adson"},
    {.name = "adsoff", .offset = {170, -20}, .caption = "Ads off", .action = "adsoff"},
    {.name = "back", .offset = {0, -150}, .caption = "Back", .action = "back"},
};

const ButtonRow kModeButtons[] = {
    {.name = "ButtonClicks Isolated",
     .offset = {-170, 120},
     .caption = "Missions",
     .action = "ButtonClicks",
     .arg = std::string("Isolated")},
    {.name = "ButtonClicks Battle",
     .offset = {170, 120},
     .caption = "Battle",
     .action = "ButtonClicks",
     .arg = std::string("Battle")},
    {.name = "OpenHangar", .offset = {-170, 30}, .caption = "Helicopter hangar", .action = "OpenHangar"},
    {.name = "OpenLevelSelect", .offset = {170, 30}, .caption = "Level select", .action = "OpenLevelSelect"},
    {.name = "OpenArcade", .offset = {0, -60}, .caption = "Arcade flight", .action = "OpenArcade"},
    {.name = "ButtonClicks Back",
     .offset = {0, -150},
     .caption = "Back",
     .action = "ButtonClicks",
     .arg = std::string("Back")},
};

const ButtonRow kLevelButtons[] = {
    {.name = "ButtonClicks Back",
     .offset = {0, -220},
     .caption = "Back",
     .action = "ButtonClicks",
     .arg = std::string("Back")},
};

const ButtonRow kBriefingButtons[] = {
    {.name = "SkipButton", .offset = {170, -200}, .caption = "Skip", .action = "SkipButton"},
    {.name = "ButtonClicks Back",
     .offset = {-170, -200},
     .caption = "Back",
     .action = "ButtonClicks",
     .arg = std::string("Back")},
};

// Two keys side by side with a gap between them.
const ButtonRow kExitButtons[] = {
    {.name = "yes", .offset = {-140, -70}, .size = {220, 64}, .caption = "Yes", .action = "yes"},
    {.name = "no", .offset = {140, -70}, .size = {220, 64}, .caption = "No", .action = "no"},
};

constexpr int kMissionCount = 10;

}  // namespace

void BuildCommandoMenu(hx::SceneBuild& b) {
  hx::Engine& e = b.engine;
  CameraAndLight(e, {0, 2.2f, -2}, {8, 0, 0});
  AddMeshObject(e, nullptr,
                {.name = "Ground",
                 .primitive = Prim::Plane,
                 .size = {80, 1, 80},
                 .pos = {0, 0, 20},
                 .color = {0.62f, 0.55f, 0.38f, 1}});
  AddTerrain(
      e,
      {.half = 400, .flatRadius = 70, .peak = 45, .low = {0.62f, 0.55f, 0.38f, 1}, .seed = 2, .pos = {0, -0.03f, 20}});
  for (const MeshRow& c : kCamp) MarkStatic(AddMeshObject(e, nullptr, c));

  AddAdsFather(e);

  GameObject* controller = e.CreateObject("menucontroler");
  auto* menu = controller->AddComponent<menucontroler>();
  menu->crash1 = hx::MakeClip("crash1", 0.4f);

  GameObject* canvas = AddCanvas(e);

  // The settings state lies under the main menu box: hiding the box shows it.
  GameObject* settingsPanel = Panel(e, canvas, "SettingsPanel");
  AddLabel(e, settingsPanel,
           {.name = "Title", .offset = {0, 200}, .size = {600, 70}, .text = "Settings", .fontSize = 44});
  AddButtons(e, settingsPanel, menu, kSettingsButtons, kKeys);
  AddButton(e, settingsPanel, AddOptionsScreen(e),
            {.name = "OPTIONS", .offset = {0, -85}, .caption = "OPTIONS", .action = "Open"}, kKeys);
  auto* adsLook = settingsPanel->AddComponent<AdsSwitchLook>();
  for (GameObject* c : settingsPanel->children()) {
    if (c->name == "adson") adsLook->adson = c->GetComponent<hx::Image>()->ref<hx::Image>();
    if (c->name == "adsoff") adsLook->adsoff = c->GetComponent<hx::Image>()->ref<hx::Image>();
  }

  GameObject* menubox = Panel(e, canvas, "menubox");
  AddLabel(e, menubox,
           {.name = "Title", .offset = {0, 210}, .size = {800, 80}, .text = "HELIOPS COMMANDO", .fontSize = 52});
  AddButtons(e, menubox, menu, kMenuboxButtons, kKeys);
  menu->menubox = menubox->ref();

  GameObject* mode = Panel(e, canvas, "ModeSelection");
  AddLabel(e, mode,
           {.name = "Title", .offset = {0, 210}, .size = {800, 70}, .text = "Choose your war", .fontSize = 44});
  AddButtons(e, mode, menu, kModeButtons, kKeys);
  menu->ModeSelection = mode->ref();

  GameObject* levels = Panel(e, canvas, "LevelSelection");
  AddLabel(e, levels, {.name = "Title", .offset = {0, 220}, .size = {800, 70}, .text = "Missions", .fontSize = 44});
  for (int i = 0; i < kMissionCount; ++i) {
    const Vec2 pos{-340.0f + 170.0f * static_cast<float>(i % 5), 90.0f - 150.0f * static_cast<float>(i / 5)};
    hx::Button* btn = AddButton(e, levels, menu,
                                {.name = "LevelsButtons " + std::to_string(i),
                                 .offset = pos,
                                 .size = {150, 120},
                                 .caption = "Mission " + std::to_string(i + 1),
                                 .action = "LevelNumber",
                                 .arg = i},
                                kKeys);
    btn->interactable = false;  // the menu opens the ones earned
    menu->LevelsButtons.push_back(btn->gameObject().ref());
  }
  AddButtons(e, levels, menu, kLevelButtons, kKeys);
  menu->LevelSelection = levels->ref();

  GameObject* brief = Panel(e, canvas, "DescriptionPanel");
  AddLabel(e, brief, {.name = "Title", .offset = {0, 220}, .size = {800, 70}, .text = "Briefing", .fontSize = 44});
  hx::Text* text = AddLabel(
      e, brief,
      {.name = "Missions", .offset = {0, 40}, .size = {820, 260}, .fontSize = 34, .align = hx::Text::Align::Left});
  auto* typing = text->gameObject().AddComponent<hx::AudioSource>();
  typing->clip = hx::MakeClip("typing", 0.6f);
  typing->loop = true;
  typing->bus = hx::Bus::Dialogue;  // the music ducks under it
  menu->Missions = text->ref<hx::Text>();
  AddButtons(e, brief, menu, kBriefingButtons, kKeys);
  menu->DescriptionPanel = brief->ref();

  // As large as the settings panel beneath it, which shows whenever the menu box is hidden.
  GameObject* exitbox = Panel(e, canvas, "exitbox");
  AddLabel(e, exitbox,
           {.name = "Question",
            .offset = {0, 60},
            .size = {560, 80},
            .text = "Do you really want to quit?",
            .fontSize = 36});
  AddButtons(e, exitbox, menu, kExitButtons, kKeys);
  menu->exitbox = exitbox->ref();

  GameObject* loading = AddPanel(e, canvas, {.name = "LoadingPanel", .anchor = kStretch, .color = kBackdrop});
  AddLabel(e, loading, {.name = "Text", .size = {600, 80}, .text = "Loading...", .fontSize = 48});
  menu->LoadingPanel = loading->ref();

  // Only the main menu box is up when the scene opens; the menu's first frame says the rest.
  for (GameObject* p : {mode, levels, brief, exitbox, loading}) p->SetActive(false);
}

namespace {

const ButtonRow kTestButtons[] = {
    {.name = "showadmob", .offset = {-170, 150}, .caption = "Placement 0", .action = "showadmob"},
    {.name = "showafb", .offset = {170, 150}, .caption = "Placement 1", .action = "showafb"},
    {.name = "showvidora", .offset = {-170, 70}, .caption = "Placement 2", .action = "showvidora"},
    {.name = "showgen", .offset = {170, 70}, .caption = "Placement 3", .action = "showgen"},
    {.name = "showadmobbaner", .offset = {-170, -10}, .caption = "Show banner", .action = "showadmobbaner"},
    {.name = "hindebanneradmob", .offset = {170, -10}, .caption = "Hide banner", .action = "hindebanneradmob"},
    {.name = "back", .offset = {-170, -150}, .caption = "Back (placement 5)", .action = "back"},
    {.name = "next", .offset = {170, -150}, .caption = "Next (placement 4)", .action = "next"},
};

}  // namespace

void BuildAdTest(hx::SceneBuild& b) {
  hx::Engine& e = b.engine;
  CameraAndLight(e, {0, 2, -6}, {10, 0, 0});
  AddAdsFather(e);
  GameObject* canvas = AddCanvas(e);
  GameObject* panel = Panel(e, canvas, "TEST");
  auto* test = panel->AddComponent<TEST>();
  AddLabel(e, panel,
           {.name = "Title", .offset = {0, 230}, .size = {800, 70}, .text = "Advertising test", .fontSize = 44});
  ButtonLook keys = kKeys;
  keys.click = "click";  // the ad test panel has no controller click of its own
  AddButtons(e, panel, test, kTestButtons, keys);
}

}  // namespace heliops
