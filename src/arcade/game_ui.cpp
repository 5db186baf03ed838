/*
 * Draws the screen that Mode selects and makes the game follow it. The playing screen switches the
 * player's controller on; the other two switch it off and free the pointer, and the pause also
 * stops time. Escape, a loss of focus, GameManager and the buttons change Mode, and the next GUI
 * pass applies the effects. Resume therefore need not touch the controller: the next playing pass
 * reactivates it, and its own Update locks the pointer again.
 */
#include "arcade/game_ui.hpp"

#include <cmath>

#include "arcade/game_manager.hpp"
#include "arcade/player_controller.hpp"
#include "flight/damage_manager.hpp"
#include "platform/input/input.hpp"
#include "platform/kits/flight_combat/flight_combat.hpp"
#include "progress/scene_catalogue.hpp"

namespace heliops {

namespace {
PlayerController* ScenePlayer() { return hx::Engine::current().FindObjectOfType<PlayerController>(); }
}  // namespace

// A progress of 0.375 leaves 62.5 percent and reads "Reloading 62%".
std::string GameUI::ReloadText(float progress) {
  // Computed in double: 1 - 0.375f is exact there, and the floor must not fall one short.
  int left = static_cast<int>(std::floor((1.0 - static_cast<double>(progress)) * 100.0));
  return "Reloading " + std::to_string(left) + "%";
}

void GameUI::OnGUI() {
  if (!skin.empty()) hx::GUI::SetSkin(skin);
  int w = hx::Screen::width(), h = hx::Screen::height();
  switch (Mode) {
    case kPlaying:
      if (hx::Input::GetKeyDown("Escape")) Mode = kPaused;  // drawn as paused from the next pass
      Playing(w, h);
      break;
    case kGameOver:
      // Time is left as it is here, unlike in the pause, so the world can go on moving behind the
      // game-over screen.
      if (PlayerController* pc = ScenePlayer()) pc->Active = false;
      hx::Input::LockCursor(false);
      Screen(w, h, "Game Over");
      break;
    case kPaused:
      if (PlayerController* pc = ScenePlayer()) pc->Active = false;
      hx::Input::LockCursor(false);
      // Set here rather than where Mode changes, so that a pause from Escape and one from lost
      // focus both stop time.
      hx::Time::SetTimeScale(0);
      Screen(w, h, "Pause");
      break;
    default:
      break;
  }
}

void GameUI::OnApplicationPause(bool paused) {
  // The test for kPlaying keeps a finished game on its game-over screen; a pause would offer
  // Resume.
  if (paused && Mode == kPlaying) Mode = kPaused;
}

void GameUI::Playing(int w, int h) {
  PlayerController* pc = ScenePlayer();
  // Without a player nothing of the HUD is drawn, the score included.
  if (!pc) return;
  pc->Active = true;
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  hx::GUI::SetAlignment(hx::TextAnchor::UpperLeft);
  if (auto* manager = hx::Engine::current().FindObjectOfType<GameManager>()) {
    hx::GUI::Label({20, 20, 200, 30}, "Killed " + std::to_string(manager->Killed));
    hx::GUI::Label({20, 50, 200, 30}, "Score " + std::to_string(manager->Score));
  }
  hx::GameObject& player = pc->gameObject();
  hx::GUI::SetAlignment(hx::TextAnchor::UpperRight);
  if (auto* damage = player.GetComponent<DamageManager>())
    hx::GUI::Label({W - 220, 20, 200, 30}, "ARMOR " + std::to_string(damage->HP));
  auto* weapons = player.GetComponent<hx::kits::WeaponController>();
  if (hx::kits::WeaponLauncher* gun = weapons ? weapons->Current() : nullptr) {
    if (!gun->Icon.empty()) hx::GUI::DrawTexture({W - 100, H - 100, 80, 80}, hx::MakeTexture(gun->Icon.name));
    if (!gun->InfinityAmmo) {
      // The reload text needs both an empty gun and some progress. An empty gun whose progress is
      // still 0 shows the plain count, "0".
      bool reloading = gun->Ammo < 1 && gun->ReloadingProcess > 0;
      hx::GUI::Label({W - 230, H - 120, 200, 30},
                     reloading ? ReloadText(gun->ReloadingProcess) : std::to_string(gun->Ammo));
    }
  }
  hx::GUI::SetAlignment(hx::TextAnchor::UpperLeft);
  // The font size belongs to the engine's shared GUI state, so it is put back after the help line;
  // otherwise later text would take it over. A HelpFontSize of 0 or less keeps the current size.
  int size = hx::Engine::current().gui().fontSize;
  if (HelpFontSize > 0) hx::GUI::SetFontSize(HelpFontSize);
  hx::GUI::Label({20, H - 50, 250, 30}, "R : Switch Guns C : Change Camera");
  hx::GUI::SetFontSize(size);
}

void GameUI::Screen(int w, int h, const char* title) {
  // At 1365 by 768 the halves are 682 and 384, which puts the buttons at x 532 and their first row
  // at y 434.
  const int halfW = w / 2, halfH = h / 2;  // integer halves, then the offsets
  // The pause screen has a third row (OPTIONS): the backdrop reaches under it as well.
  const float backdropHeight = Mode == kGameOver ? 150.0f : 200.0f;
  // Drawn first so that the title and buttons lie on top. The last row ends 140 below the middle
  // on game over and 190 in the pause, each 10 inside the backdrop.
  if (!Backdrop.empty())
    hx::GUI::DrawTexture({static_cast<float>(halfW - 170), static_cast<float>(halfH), 340, backdropHeight}, Backdrop);
  hx::GUI::SetAlignment(hx::TextAnchor::MiddleCenter);
  hx::GUI::Label({0, static_cast<float>(halfH + 10), static_cast<float>(w), 30}, title);
  if (!Logo.empty())
    hx::GUI::DrawTexture({static_cast<float>(halfW - LogoWidth / 2), static_cast<float>(halfH - 150),
                          static_cast<float>(LogoWidth), static_cast<float>(LogoHeight)},
                         Logo);
  const float x = static_cast<float>(halfW - 150);
  // The options screen lies over this one: its clicks must not reach the buttons beneath.
  if (const hx::GameObject* o = optionsScreen.get(); o && o->activeSelf()) return;
  if (Mode == kGameOver) {
    if (hx::GUI::Button({x, static_cast<float>(halfH + 50), 300, 40}, "Restart")) Restart();
  } else if (hx::GUI::Button({x, static_cast<float>(halfH + 50), 300, 40}, "Resume")) {
    // Mode changes at once, but the rest of this pass still draws the pause screen's lower rows.
    Resume();
  }
  if (hx::GUI::Button({x, static_cast<float>(halfH + 100), 300, 40}, "Main menu")) MainMenu();
  if (Mode != kGameOver && hx::GUI::Button({x, static_cast<float>(halfH + 150), 300, 40}, "OPTIONS"))
    if (hx::Component* o = options.get()) o->InvokeNow("Open");
}

// Leaving always runs the next scene at normal speed: a game that ended while paused
// must not restart frozen.
void GameUI::Restart() {
  hx::Time::SetTimeScale(1);
  hx::SceneManager::LoadScene(hx::SceneManager::activeSceneName());
}

void GameUI::MainMenu() {
  hx::Time::SetTimeScale(1);
  // If Mode stayed at kPaused, another GUI pass before the scene changes would set the time scale
  // back to 0.
  Mode = kPlaying;
  hx::SceneManager::LoadScene(scenes::kArcadeMenu);
}

void GameUI::Resume() {
  Mode = kPlaying;
  hx::Time::SetTimeScale(1);
}

void GameUI::Operations(hx::Ops& ops) {
  ops.Add("Restart", &GameUI::Restart);
  ops.Add("MainMenu", &GameUI::MainMenu);
  ops.Add("Resume", &GameUI::Resume);
}

void GameUI::Describe(hx::Fields& f) {
  f.Field("skin", skin);
  f.Field("Logo", Logo);
  f.Field("Backdrop", Backdrop);
  f.Field("LogoWidth", LogoWidth);
  f.Field("LogoHeight", LogoHeight);
  f.Field("HelpFontSize", HelpFontSize);
  f.Field("Mode", Mode);
}

}  // namespace heliops
