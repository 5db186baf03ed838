// The commando menu (the game's front door) and the ad test panel.
// Panels and buttons are tables; the builders below only turn them into objects.
#include "scenes/commando_scenes.hpp"

#include <functional>
#include <string>
#include <utility>

#include "ads/ad_settings.hpp"
#include "ads/test.hpp"
#include "commando/menucontroler.hpp"
#include "hangar/flyby_loop.hpp"
#include "platform/ui/switch_look.hpp"
#include "scenes/content.hpp"
#include "scenes/options_rows.hpp"

namespace heliops {

using namespace content;

namespace {

// Panels are centred and no wider than a 4:3 screen of 720 lines, so they keep their place
// from 4:3 to 21:9.
constexpr Vec2 kPanelSize{900, 560};
// The default for rows that name no size, handed on through kKeys. The two-column tables put their
// keys at x = -170 and 170, which are 340 apart, so keys 300 wide leave a gap of 40. A wider key
// needs new offsets in those tables.
constexpr Vec2 kButtonSize{300, 64};

const Color kBackdrop{0.09f, 0.11f, 0.08f, 1};

// The row leaves its anchor at kCenter, so `size` is the panel's whole size; with a stretched
// anchor it would be added to the parent's. The panel comes back active, and BuildCommandoMenu
// hides those that must not show at first.
GameObject* Panel(hx::Engine& e, GameObject* canvas, const char* name, Vec2 size = kPanelSize) {
  return AddPanel(e, canvas, {.name = name, .size = size, .color = kUndyed, .skin = kSkinPanel});
}

// A panel's title, in the skin's heading style.
LabelRow Heading(const char* text, float y, Vec2 size = {800, 70}) {
  return {.name = "Title",
          .offset = {0, y},
          .size = size,
          .text = text,
          .fontSize = 44,
          .color = kHeadingColor,
          .skin = kSkinHeading};
}

// The menu's buttons, centred on their panel.
const ButtonLook kKeys{.size = kButtonSize, .color = kUndyed, .skin = kSkinButton};

// The fog goes on the camera's own object, so the scene gets no separate "RenderSettings" object.
// Fog starting at 60 leaves the camp, 10 to 16 units off, clear, while the hills beyond the base
// fade into it.
void CameraAndLight(hx::Engine& e, Vec3 at, Vec3 euler) {
  GameObject* cam = AddCameraAndLight(e, {.pos = at, .euler = euler, .background = {0.32f, 0.38f, 0.3f, 1}});
  // The dusty air of the camp.
  AddAir(e, cam, {.fogColor = Color{0.6f, 0.62f, 0.55f, 1}, .fogStart = 60, .fogEnd = 320});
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
// Around the camp, the base the menu's panels stand in front of: a helipad with a parked
// gunship, a hangar, the tower, sandbags and fuel; they fill the view's edges the panels leave.
const Color kConcrete{0.5f, 0.49f, 0.45f, 1}, kShed{0.36f, 0.38f, 0.3f, 1}, kRoof{0.28f, 0.3f, 0.26f, 1},
    kDarkMetal{0.12f, 0.13f, 0.12f, 1}, kSand{0.56f, 0.5f, 0.36f, 1}, kPaint{0.9f, 0.88f, 0.8f, 1},
    kGunship{0.3f, 0.34f, 0.24f, 1}, kWindow{0.35f, 0.5f, 0.6f, 1}, kFuel{0.45f, 0.16f, 0.12f, 1};
// `pos` is the centre of a shape, so stacked parts must be worked out together. The tower is 10
// high at y = 5 and ends at 10; the cab, 2.4 high at 11.2, runs from 10 to 12.4; the roof goes on
// to 12.8, where the mast begins. Changing one height means moving the parts above it. The H lies
// at 0.07 for the same reason, with its underside on the pad's top at 0.06.
const MeshRow kBase[] = {
    {.name = "Helipad", .primitive = Prim::Cylinder, .size = {9, 0.06f, 9}, .pos = {-24, 0.03f, 27.2f}, .color = kConcrete},
    {.name = "Helipad H", .size = {0.6f, 0.02f, 4}, .pos = {-25.92f, 0.07f, 27.2f}, .color = kPaint},
    {.name = "Helipad H", .size = {0.6f, 0.02f, 4}, .pos = {-22.08f, 0.07f, 27.2f}, .color = kPaint},
    {.name = "Helipad H", .size = {1.8f, 0.02f, 0.6f}, .pos = {-24, 0.07f, 27.2f}, .color = kPaint},
    {.name = "Hangar", .size = {16, 7, 12}, .pos = {38.4f, 3.5f, 38.4f}, .euler = {0, 43, 0}, .color = kShed},
    {.name = "Hangar roof", .primitive = Prim::Cylinder, .size = {16, 12, 6}, .pos = {38.4f, 7, 38.4f},
     .euler = {90, 43, 0}, .color = kRoof},
    {.name = "Hangar door", .size = {10, 5.5f, 0.2f}, .pos = {34.3f, 2.75f, 34}, .euler = {0, 43, 0},
     .color = kDarkMetal},
    {.name = "Tower", .size = {3, 10, 3}, .pos = {-40, 5, 43.2f}, .color = kShed},
    {.name = "Tower cab", .size = {5, 2.4f, 5}, .pos = {-40, 11.2f, 43.2f}, .color = kWindow},
    {.name = "Tower roof", .size = {5.6f, 0.4f, 5.6f}, .pos = {-40, 12.6f, 43.2f}, .color = kRoof},
    {.name = "Mast", .primitive = Prim::Cylinder, .size = {0.15f, 6, 0.15f}, .pos = {-40, 15.8f, 43.2f},
     .color = kDarkMetal},
    {.name = "Sandbags", .size = {5, 1, 1.2f}, .pos = {-12.8f, 0.5f, 11.2f}, .euler = {0, 30, 0}, .color = kSand},
    {.name = "Sandbags", .size = {4, 1, 1.2f}, .pos = {12.8f, 0.5f, 11.2f}, .euler = {0, -30, 0}, .color = kSand},
    {.name = "Fuel", .primitive = Prim::Cylinder, .size = {0.9f, 1.3f, 0.9f}, .pos = {17.6f, 0.65f, 16}, .color = kFuel},
    {.name = "Fuel", .primitive = Prim::Cylinder, .size = {0.9f, 1.3f, 0.9f}, .pos = {19.2f, 0.65f, 16.96f},
     .color = kFuel},
    {.name = "Fuel", .primitive = Prim::Cylinder, .size = {0.9f, 1.3f, 0.9f}, .pos = {18.4f, 0.65f, 18.56f},
     .color = kFuel},
};
// clang-format on

// A gunship of the base: a hull, a tail, stub wings and a rotor; the rotor's blur is its disc.
GameObject* Gunship(hx::Engine& e, const char* name, Vec3 pos, float heading) {
  // The hull, tail, wings and skids are shapes on one object, while the rotor is a child with a
  // transform of its own. The nose points along the object's z axis, so `heading` turns the whole
  // machine about y.
  GameObject* h = Place(e, name, nullptr, pos, heading);
  AddShape(h, {.primitive = Prim::Capsule,
               .size = {1.8f, 6, 1.8f},
               .offset = {0, 1.3f, 0},
               .color = kGunship,
               .euler = {90, 0, 0}});
  AddShape(h, {.primitive = Prim::Sphere, .size = {1.3f, 1.1f, 1.8f}, .offset = {0, 1.6f, 2.3f}, .color = kWindow});
  // Five units long around z = -4.5, so it runs from -7 to -2 and reaches into the hull, whose
  // rear end is at z = -3. The overlap keeps a gap from showing at the joint.
  AddShape(h, {.size = {0.4f, 0.5f, 5}, .offset = {0, 1.6f, -4.5f}, .color = kGunship});
  AddShape(h, {.size = {0.15f, 1.6f, 0.9f}, .offset = {0, 2.2f, -6.8f}, .color = kGunship});
  AddShape(h, {.size = {3.6f, 0.12f, 0.8f}, .offset = {0, 1.1f, 0}, .color = kGunship});
  // The skids are 0.12 high around y = 0.06, which puts their undersides at the object's own y =
  // 0. A gunship placed at the height of a surface therefore stands on it.
  AddShape(h, {.size = {0.12f, 0.12f, 3.6f}, .offset = {-0.9f, 0.06f, 0}, .color = kDarkMetal});
  AddShape(h, {.size = {0.12f, 0.12f, 3.6f}, .offset = {0.9f, 0.06f, 0}, .color = kDarkMetal});
  GameObject* rotor = Place(e, "rotor", h, {0, 2.5f, 0});
  AddShape(rotor, {.size = {11, 0.05f, 0.3f}, .color = kDarkMetal});
  AddShape(rotor, {.size = {0.3f, 0.05f, 11}, .color = kDarkMetal});
  // The same 11 as the length of the blades, so the disc ends at their tips; change the three
  // together.
  AddRotorBlur(rotor, 11);
  return h;
}

// `action` names the operation that AddButton binds on the menu controller. Several keys share
// "ButtonClicks" and are told apart by `arg`, so such a row is named after both.
const ButtonRow kMenuboxButtons[] = {
    {.name = "ButtonClicks Start",
     .offset = {0, 110},
     .caption = "Start",
     .action = "ButtonClicks",
     .arg = std::string("Start"),
     .skin = kSkinPlay},
    {.name = "settings", .offset = {0, 30}, .caption = "Settings", .action = "settings", .skin = kSkinSettings},
    {.name = "rate", .offset = {-170, -60}, .caption = "Rate us", .action = "rate"},
    {.name = "Privacybtn", .offset = {170, -60}, .caption = "Privacy", .action = "Privacybtn"},
    {.name = "exit", .offset = {0, -150}, .caption = "Exit", .action = "exit", .skin = kSkinExit},
};

// BuildCommandoMenu finds the on and off keys again by these names to give each pair its look. A
// renamed row still compiles but no longer takes part in its pair. The space between y = -20 and y
// = -170 is taken by the OPTIONS key, which is added apart at -95 because it has another target.
const ButtonRow kSettingsButtons[] = {
    {.name = "audioon", .offset = {-170, 70}, .caption = "Sound on", .action = "audioon", .skin = kSkinSoundOn},
    {.name = "audioff", .offset = {170, 70}, .caption = "Sound off", .action = "audioff", .skin = kSkinSoundOff},
    {.name = "adson", .offset = {-170, -20}, .caption = "Ads on", .action = "adson"},
    {.name = "adsoff", .offset = {170, -20}, .caption = "Ads off", .action = "adsoff"},
    {.name = "back", .offset = {0, -170}, .caption = "Back", .action = "back", .skin = kSkinBack},
};

// Missions, Battle and Back go through "ButtonClicks" with an argument, while the hangar, level
// select and arcade keys each call an operation of their own and pass none.
const ButtonRow kModeButtons[] = {
    {.name = "ButtonClicks Isolated",
     .offset = {-170, 120},
     .caption = "Missions",
     .action = "ButtonClicks",
     .arg = std::string("Isolated"),
     .skin = kSkinMissions},
    {.name = "ButtonClicks Battle",
     .offset = {170, 120},
     .caption = "Battle",
     .action = "ButtonClicks",
     .arg = std::string("Battle"),
     .skin = kSkinBattle},
    {.name = "OpenHangar", .offset = {-170, 30}, .caption = "Helicopter hangar", .action = "OpenHangar"},
    {.name = "OpenLevelSelect", .offset = {170, 30}, .caption = "Level select", .action = "OpenLevelSelect"},
    {.name = "OpenArcade", .offset = {0, -60}, .caption = "Arcade flight", .action = "OpenArcade", .skin = kSkinArcade},
    {.name = "ButtonClicks Back",
     .offset = {0, -150},
     .caption = "Back",
     .action = "ButtonClicks",
     .arg = std::string("Back"),
     .skin = kSkinBack},
};

// Just the way back: the mission keys are made in a loop in BuildCommandoMenu, since their names,
// places and arguments follow from their index.
const ButtonRow kLevelButtons[] = {
    {.name = "ButtonClicks Back",
     .offset = {0, -220},
     .caption = "Back",
     .action = "ButtonClicks",
     .arg = std::string("Back"),
     .skin = kSkinBack},
};

const ButtonRow kBriefingButtons[] = {
    {.name = "SkipButton", .offset = {170, -200}, .caption = "Skip", .action = "SkipButton", .skin = kSkinPlay},
    {.name = "ButtonClicks Back",
     .offset = {-170, -200},
     .caption = "Back",
     .action = "ButtonClicks",
     .arg = std::string("Back"),
     .skin = kSkinBack},
};

// Two keys side by side with a gap between them.
const ButtonRow kExitButtons[] = {
    {.name = "yes", .offset = {-140, -70}, .size = {220, 64}, .caption = "Yes", .action = "yes"},
    {.name = "no", .offset = {140, -70}, .size = {220, 64}, .caption = "No", .action = "no"},
};

// Ten fill two rows of five. An eleventh would start a third row at y = 90 - 300 = -210, on top of
// the Back key at -220, so a larger count needs a new layout as well.
constexpr int kMissionCount = 10;

}  // namespace

// Adds neither a camera nor a light, for a scene that brings its own; AddBaseView is the same
// backdrop with both. The pieces are scene roots, so a second call in one scene would double them.
void AddBaseBackdrop(hx::Engine& e) {
  // The square reaches 40 units each way from z = 20, so its corners lie about 57 from the centre.
  // That is inside the terrain's flat radius of 70, and no hill comes up through it.
  AddMeshObject(e, nullptr,
                {.name = "Ground",
                 .primitive = Prim::Plane,
                 .size = {80, 1, 80},
                 .pos = {0, 0, 20},
                 .color = {0.62f, 0.55f, 0.38f, 1}});
  // Centred like the ground plane and in the same colour, so the plane's border does not stand
  // out. The drop of 0.03 keeps the two flat surfaces from lying at one height and flickering
  // through each other. The edge, 400 units out, is beyond the 320 where CameraAndLight's fog
  // closes.
  AddTerrain(
      e,
      {.half = 400, .flatRadius = 70, .peak = 45, .low = {0.62f, 0.55f, 0.38f, 1}, .seed = 2, .pos = {0, -0.03f, 20}});
  // The rows leave isStatic off, and MarkStatic sets it for the whole table here. Nothing may move
  // these objects afterwards.
  for (const MeshRow& c : kCamp) MarkStatic(AddMeshObject(e, nullptr, c));
  for (const MeshRow& c : kBase) MarkStatic(AddMeshObject(e, nullptr, c));
  // At y = 0.06 the skids rest on the pad's top. Marking it static takes in the rotor child too,
  // so this rotor must not be spun.
  MarkStatic(Gunship(e, "Parked gunship", {-24, 0.06f, 27.2f}, 60));
  // Another one passes round the base, high enough to show above the panels.
  auto* pass = Gunship(e, "Passing gunship", {0, 18, 55}, 0)->AddComponent<FlybyLoop>();
  // Unlike the parked one it is not marked static, because the component moves it. Its starting
  // place matches the centre and height given here.
  pass->centre = {0, 0, 55};
  pass->radiusX = 55;
  pass->radiusZ = 25;
  pass->height = 18;
  pass->wave = 1.5f;
  pass->period = 22;
  pass->bank = 14;
}

void AddBaseView(hx::Engine& e) {
  CameraAndLight(e, {0, 2.2f, -2}, {8, 0, 0});
  AddBaseBackdrop(e);
}

// The panels are siblings on one canvas, and a later one lies over an earlier one, so the order
// they are made in is part of the design: settings first, loading last. The controller comes
// before them because the buttons bind to it, and it is handed a reference to each panel it
// switches. The settings panel is given no such reference and is not hidden at the end; the menu
// box covers it.
void BuildCommandoMenu(hx::SceneBuild& b) {
  hx::Engine& e = b.engine;
  AddBaseView(e);

  AddAdsFather(e);

  // An object of its own, outside the canvas, so hiding a panel never switches the controller off.
  GameObject* controller = e.CreateObject("menucontroler");
  auto* menu = controller->AddComponent<menucontroler>();
  menu->crash1 = hx::MakeClip("crash1", 0.4f);

  GameObject* canvas = AddCanvas(e);

  // The settings state lies under the main menu box: hiding the box shows it.
  GameObject* settingsPanel = Panel(e, canvas, "SettingsPanel");
  AddLabel(e, settingsPanel, Heading("Settings", 200, {600, 70}));
  AddButtons(e, settingsPanel, menu, kSettingsButtons, kKeys);
  // This key opens the options screen, so its target is what AddOptionsScreen returns and not the
  // menu controller. It takes the free place between the ads pair and Back.
  AddButton(e, settingsPanel, AddOptionsScreen(e),
            {.name = "OPTIONS", .offset = {0, -95}, .caption = "OPTIONS", .action = "Open"}, kKeys);
  // The ads pair and the sound pair each show which of their two holds.
  auto pairLook = [&](const char* onName, const char* offName, std::function<bool()> isOn) {
    // Each call adds one more SwitchLook to the panel. The search covers the panel's direct
    // children, so it has to run after AddButtons has made them; a name that is not found leaves
    // that side unset. The images it takes are those AddButton puts on the keys.
    auto* look = settingsPanel->AddComponent<hx::SwitchLook>();
    look->isOn = std::move(isOn);
    for (GameObject* c : settingsPanel->children()) {
      if (c->name == onName) look->on = c->GetComponent<hx::Image>()->ref<hx::Image>();
      if (c->name == offName) look->off = c->GetComponent<hx::Image>()->ref<hx::Image>();
    }
  };
  pairLook("adson", "adsoff", [] { return adsettings::Enabled(); });
  // The flag reads the other way round from its name: true means the sound is off, hence the
  // negation. The condition outlives this function, so it captures no locals.
  pairLook("audioon", "audioff", [] { return !menucontroler::isaudio; });

  GameObject* menubox = Panel(e, canvas, "menubox");
  AddLabel(e, menubox,
           {.name = "Title",
            .offset = {0, 210},
            .size = {800, 80},
            .text = "HELIOPS COMMANDO",
            .fontSize = 52,
            .color = kTitleColor,
            .skin = kSkinTitle});
  AddButtons(e, menubox, menu, kMenuboxButtons, kKeys);
  menu->menubox = menubox->ref();

  GameObject* mode = Panel(e, canvas, "ModeSelection");
  AddLabel(e, mode, Heading("Choose your war", 210));
  AddButtons(e, mode, menu, kModeButtons, kKeys);
  menu->ModeSelection = mode->ref();

  GameObject* levels = Panel(e, canvas, "LevelSelection");
  AddLabel(e, levels, Heading("Missions", 220));
  for (int i = 0; i < kMissionCount; ++i) {
    // The column is i % 5 and the row is i / 5, divided as integers before the cast so that it
    // steps by whole rows. Index 7 gives column 2, row 1, and so (-340 + 340, 90 - 150) = (0,
    // -60). Keys 150 wide at steps of 170 leave 20 between them.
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
    // Pushed in index order, so a key's place in the list equals the number it passes to
    // LevelNumber. Both count from 0 while the caption counts from 1: "Mission 8" sends 7.
    menu->LevelsButtons.push_back(btn->gameObject().ref());
  }
  AddButtons(e, levels, menu, kLevelButtons, kKeys);
  menu->LevelSelection = levels->ref();

  GameObject* brief = Panel(e, canvas, "DescriptionPanel");
  AddLabel(e, brief, Heading("Briefing", 220));
  hx::Text* text = AddLabel(
      e, brief,
      {.name = "Missions", .offset = {0, 40}, .size = {820, 260}, .fontSize = 34, .align = hx::Text::Align::Left});
  // On the text's own object, so the sound goes with the briefing and can be reached from the text
  // the controller holds.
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

  // Stretched with no size of its own, so it fills the canvas, and its opaque colour hides what is
  // under it. It must stay the last panel made to lie over the others.
  GameObject* loading = AddPanel(e, canvas, {.name = "LoadingPanel", .anchor = kStretch, .color = kBackdrop});
  AddLabel(e, loading, {.name = "Text", .size = {600, 80}, .text = "Loading...", .fontSize = 48});
  menu->LoadingPanel = loading->ref();

  // Only the main menu box is up when the scene opens; the menu's first frame says the rest.
  for (GameObject* p : {mode, levels, brief, exitbox, loading}) p->SetActive(false);
}

namespace {

// `action` has to match an operation of TEST letter for letter, including the unusual spellings;
// the captions can be changed freely.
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

// The component that answers the keys sits on the panel itself, so hiding the panel would hide it
// too. There is no menu controller in this scene.
void BuildAdTest(hx::SceneBuild& b) {
  hx::Engine& e = b.engine;
  CameraAndLight(e, {0, 2, -6}, {10, 0, 0});
  AddAdsFather(e);
  GameObject* canvas = AddCanvas(e);
  GameObject* panel = Panel(e, canvas, "TEST");
  auto* test = panel->AddComponent<TEST>();
  AddLabel(e, panel, Heading("Advertising test", 230));
  // A copy, since kKeys is shared by the menu's panels and must keep its empty click.
  ButtonLook keys = kKeys;
  keys.click = "click";  // the ad test panel has no controller click of its own
  AddButtons(e, panel, test, kTestButtons, keys);
}

}  // namespace heliops
