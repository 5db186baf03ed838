// The level select: twenty level buttons in a grid, a lock cover over levels 2 to 8 until the
// level before is won, the way back and the loading notice.
#include <string>

#include "commando/leveklselection.hpp"
#include "commando/levelselection.hpp"
#include "scenes/campaign_scenes.hpp"
#include "scenes/commando_scenes.hpp"
#include "scenes/content.hpp"

namespace heliops {

using namespace content;

namespace {

// A locked level's cover: a dimmed key of the skin.
const Color kCover{0.4f, 0.4f, 0.38f, 1};
const Color kBackdrop{0.09f, 0.11f, 0.08f, 1};

constexpr int kColumns = 5;
// Sized to fit an 800 x 600 screen, the smallest the game supports.
constexpr Vec2 kLevelButton{140, 76};
constexpr Vec2 kPitch{150, 88};

const ButtonLook kKeys{.size = {300, 64}, .color = kUndyed, .skin = kSkinButton};

const ButtonRow kBack{
    .name = "gotomenu", .offset = {0, -205}, .caption = "Back", .action = "gotomenu", .skin = kSkinBack};

// Levels 1-8 are the helicopter missions, 9-20 the arcade sorties.
std::string Caption(int level) {
  return level <= 8 ? "Mission " + std::to_string(level) : "Sortie " + std::to_string(level - 8);
}

Vec2 Cell(int level) {
  const int i = level - 1;
  return {-2 * kPitch.x + kPitch.x * static_cast<float>(i % kColumns),
          160 - kPitch.y * static_cast<float>(i / kColumns)};
}

}  // namespace

void BuildLevelSelect(hx::SceneBuild& b) {
  hx::Engine& e = b.engine;
  AddBaseView(e);  // the commando menu's base, behind its panel
  AddAdsFather(e);

  GameObject* holder = e.CreateObject("leveklselection");
  auto* screen = holder->AddComponent<leveklselection>();
  screen->crash1 = hx::MakeClip("crash1", 0.4f);
  auto* covers = holder->AddComponent<levelselection>();

  GameObject* canvas = AddCanvas(e);
  GameObject* panel =
      AddPanel(e, canvas, {.name = "LevelSelect", .size = {780, 580}, .color = kUndyed, .skin = kSkinPanel});
  AddLabel(e, panel,
           {.name = "Title",
            .offset = {0, 238},
            .size = {700, 60},
            .text = "Select level",
            .fontSize = 40,
            .color = kHeadingColor,
            .skin = kSkinHeading});
  for (int level = 1; level <= 20; ++level)
    AddButton(e, panel, screen,
              {.name = "level" + std::to_string(level),
               .offset = Cell(level),
               .size = kLevelButton,
               .caption = Caption(level),
               .action = "level" + std::to_string(level),
               .fontSize = 22},
              kKeys);
  // Covers lie over their buttons as siblings drawn later, so a touch on a locked level meets the
  // cover, not the button.
  hx::Ref<hx::GameObject>* refs[] = {&covers->Level2, &covers->Level3, &covers->Level4, &covers->Level5,
                                     &covers->Level6, &covers->Level7, &covers->Level8};
  for (int level = 2; level <= 8; ++level) {
    GameObject* cover = AddPanel(e, panel,
                                 {.name = "Level" + std::to_string(level),
                                  .offset = Cell(level),
                                  .size = kLevelButton,
                                  .color = kCover,
                                  .skin = kSkinButton});
    AddPicture(e, cover, {.name = "lock", .size = {56, 56}, .sprite = "lock"});
    *refs[level - 2] = cover->ref();
  }
  AddButton(e, panel, screen, kBack, kKeys);

  GameObject* loading = AddPanel(e, canvas, {.name = "loading", .anchor = kStretch, .color = kBackdrop});
  AddLabel(e, loading, {.name = "Text", .size = {600, 80}, .text = "Loading...", .fontSize = 48});
  screen->loading = loading->ref();
}

}  // namespace heliops
