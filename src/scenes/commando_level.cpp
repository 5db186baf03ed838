#include "scenes/commando_level.hpp"

#include "commando/commando_hud.hpp"
#include "commando/level_hooks.hpp"
#include "platform/kits/map/minimap.hpp"
#include "platform/kits/shooter/shooter.hpp"
#include "platform/kits/touch_overlay/touch_overlay.hpp"
#include "platform/services/services.hpp"
#include "scenes/content.hpp"
#include "scenes/options_rows.hpp"

namespace heliops {

using namespace content;

namespace {

// The hit-point and rounds chips ride above the bottom banner (50 pixels whatever the screen,
// while the HUD shrinks with it down to 800 x 600): their lower edge stays clear of it at every size.
constexpr float kChipsUp = 112;

// Panels fit an 800 x 600 screen and stay centred up to 21:9.
constexpr Vec2 kPanelSize{620, 420};
const Color kRed{1, 0.35f, 0.25f, 1};
// The menus' keys and plates, on the playing screens too.
const ButtonLook kKeys{.size = {240, 60}, .color = kUndyed, .fontSize = 28, .click = "click", .skin = kSkinButton};

// clang-format off
const ButtonRow kPauseButtons[] = {
    {.name = "resumegame", .offset = {0, 40}, .caption = "Resume", .action = "resumegame"},
    {.name = "retrygame", .offset = {-130, -60}, .caption = "Retry", .action = "retrygame"},
    {.name = "gotmenu", .offset = {130, -60}, .caption = "Menu", .action = "gotmenu"},
};
const ButtonRow kFailButtons[] = {
    {.name = "retrygame", .offset = {-130, -60}, .caption = "Retry", .action = "retrygame"},
    {.name = "gotmenu", .offset = {130, -60}, .caption = "Menu", .action = "gotmenu"},
};
const ButtonRow kWinButtons[] = {
    {.name = "gotnext", .offset = {0, 40}, .caption = "Next", .action = "gotnext"},
    {.name = "retrygame", .offset = {-130, -60}, .caption = "Play again", .action = "retrygame"},
    {.name = "gotmenu", .offset = {130, -60}, .caption = "Menu", .action = "gotmenu"},
};
// The campaign's end panels also lead to the battle.
const ButtonRow kBattleModeButton[] = {
    {.name = "gotEXPERT", .offset = {0, -150}, .caption = "Battle mode", .action = "gotEXPERT"},
};
// clang-format on

GameObject* Dialog(hx::Engine& e, GameObject* canvas, const char* name, const char* title, const char* line,
                   gamecontroler* g, std::span<const ButtonRow> buttons) {
  GameObject* p = AddPanel(e, canvas, {.name = name, .size = kPanelSize, .color = kUndyed, .skin = kSkinPanel});
  AddLabel(e, p,
           {.name = "Title",
            .offset = {0, 150},
            .size = {560, 70},
            .text = title,
            .fontSize = 48,
            .color = kHeadingColor,
            .skin = kSkinHeading});
  AddLabel(e, p, {.name = "Line", .offset = {0, 100}, .size = {560, 40}, .text = line, .fontSize = 24});
  AddButtons(e, p, g, buttons, kKeys);
  return p;
}

}  // namespace

CommandoLevelUi AddCommandoLevelUi(hx::Engine& e, const CommandoLevelRow& r) {
  CommandoLevelUi out;
  auto* g = e.CreateObject("gamecontroler")->AddComponent<gamecontroler>();
  out.level = g;
  GameObject* commando = r.commando;
  GameObject* canvas = AddCanvas(e);
  out.canvas = canvas;

  // The touch overlay and the crosshair go with the playing screens.
  GameObject* overlay = AddUi(e, canvas, "ui2freak", kStretch, {}, {});
  auto* touch = overlay->AddComponent<hx::kits::TouchOverlay>();
  // The stick pad and its knob, the buttons: looks declared in the asset table.
  touch->StickBase = hx::MakeTexture("moveradar");
  touch->StickKnob = hx::MakeTexture("movedot");
  touch->ButtonImage = hx::MakeTexture("touchbutton");
  touch->FireImage = hx::MakeTexture("touchfire");
  // Played with a keyboard, mouse or gamepad elsewhere: the overlay would only catch clicks.
  touch->setEnabled(hx::Application::platform() == hx::Platform::Android);
  // Open in the middle, with a dark shadow under its light lines: it reads on sky and sand alike and
  // hides nothing it is aimed at.
  AddPicture(e, overlay,
             {.name = "CrosshairShadow", .size = {40, 40}, .sprite = "crosshair", .color = {0, 0, 0, 0.6f}});
  AddPicture(e, overlay, {.name = "Crosshair", .size = {36, 36}, .sprite = "crosshair", .color = {1, 1, 1, 1}});
  g->ui2freak = overlay;

  GameObject* minimap = AddUi(e, canvas, "Minimap", kTopRight, {-106, -106}, {180, 180});
  auto* map = minimap->AddComponent<hx::kits::Minimap>();
  map->Background = hx::MakeTexture("minimap");
  map->PlayerIcon = hx::MakeTexture("playericon");
  if (commando) map->Player = commando;
  g->Minimap = minimap;

  auto* pause = AddButton(e, canvas, g,
                          {.name = "PauseBtn",
                           .anchor = kTopLeft,
                           .offset = {46, -40},
                           .size = {64, 56},
                           .caption = "II",
                           .action = "pausebutton",
                           .fontSize = 30},
                          kKeys);
  g->PauseBtn = pause->gameObject().ref();
  g->KilledEnemy = AddLabel(e, canvas,
                            {.name = "KilledEnemy",
                             .anchor = kTopLeft,
                             .offset = {200, -40},
                             .size = {220, 50},
                             .text = r.battle ? "Dead 0/0" : "Dead 0",
                             .fontSize = 30,
                             .align = hx::Text::Align::Left});
  if (r.battle)
    out.timer = AddLabel(
        e, canvas,
        {.name = "timer", .anchor = kTop, .offset = {0, -40}, .size = {200, 60}, .text = "03:00", .fontSize = 44});
  g->KillText = AddLabel(
      e, canvas,
      {.name = "KillText", .offset = {0, 110}, .size = {320, 60}, .text = "0 Kill", .fontSize = 40, .color = kRed});
  g->KillText->gameObject().SetActive(false);
  auto* drop = AddButton(e, canvas, g,
                         {.name = "DropButton",
                          .anchor = kRight,
                          .offset = {-110, -40},
                          .size = {170, 70},
                          .caption = "DROP",
                          .action = "ItemDrop"},
                         kKeys);
  drop->gameObject().SetActive(false);
  g->DropButton = drop->gameObject().ref();

  auto* hud = e.CreateObject("CommandoHud")->AddComponent<CommandoHud>();
  hud->Player = commando;
  hud->Overlay = touch;
  hud->Health = AddLabel(e, canvas,
                         {.name = "Health",
                          .anchor = kBottom,
                          .offset = {-120, kChipsUp},
                          .size = {200, 44},
                          .text = "HP 100",
                          .fontSize = 30});
  // A tap on the rounds changes the weapon (the keyboard's is Q).
  auto* next = AddButton(e, canvas, hud,
                         {.name = "Ammo",
                          .anchor = kBottom,
                          .offset = {120, kChipsUp},
                          .size = {220, 44},
                          .caption = "",
                          .action = "NextWeapon",
                          .color = Color{0, 0, 0, 0}});
  hud->Ammo = AddText(&next->gameObject(), "", 30);
  hud->Prompt =
      AddLabel(e, canvas, {.name = "TakePrompt", .offset = {0, -90}, .size = {520, 44}, .text = "", .fontSize = 30});
  hud->Prompt->gameObject().SetActive(false);
  if (r.hint && *r.hint)
    hud->Hint = AddLabel(e, canvas,
                         {.name = "FirstHint", .offset = {0, 150}, .size = {800, 84}, .text = r.hint, .fontSize = 30});

  // The fade darkens the field and the HUD; the panels that come after it lie over it.
  GameObject* fade = AddUi(e, canvas, "DeathFade", kStretch, {}, {});
  auto* f = fade->AddComponent<hx::kits::DeathFade>();
  levelhooks::DeathFade(*f);

  // The fail panel lies over the pause panel: a back key on it brings the pause panel up beneath.
  g->gamepause = Dialog(e, canvas, "gamepause", "PAUSED",
                        r.battle ? "The battle waits for you." : "The mission waits for you.", g, kPauseButtons);
  g->gameover = Dialog(e, canvas, "gameover", "MISSION FAILED", "The enemy holds the field.", g, kFailButtons);
  g->gameclear = Dialog(e, canvas, "gameclear", "MISSION COMPLETE", "The field is yours.", g, kWinButtons);
  if (!r.battle)
    for (GameObject* p : {g->gameover.get(), g->gameclear.get()}) AddButtons(e, p, g, kBattleModeButton, kKeys);
  AddButton(e, g->gamepause.get(), AddOptionsScreen(e),
            {.name = "OPTIONS", .offset = {0, -184}, .size = {220, 44}, .caption = "OPTIONS", .action = "Open"}, kKeys);
  for (GameObject* p : {g->gamepause.get(), g->gameover.get(), g->gameclear.get()}) p->SetActive(false);

  return out;
}

}  // namespace heliops
