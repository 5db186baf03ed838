// The arcade HUD (kills, score, armour, weapon), the pause screen and the game-over screen,
// drawn in the immediate-mode GUI.
#pragma once
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/ui/gui.hpp"

namespace heliops {

class GameUI : public hx::Component {
  HX_COMPONENT(GameUI)
 public:
  static constexpr int kPlaying = 0, kGameOver = 1, kPaused = 2;

  hx::GuiSkin skin;
  hx::Texture Logo;
  // Drawn behind the end screens' title and buttons, so they read over bright snow or sky.
  hx::Texture Backdrop;
  int LogoWidth = 256, LogoHeight = 128;  // the logo's own size in pixels
  int HelpFontSize = 12;                  // the controls line must fit its 250 pixels
  int Mode = kPlaying;
  // The options screen the pause screen's OPTIONS opens ("Open"), and the overlay it shows while
  // open; either may be missing.
  hx::Ref<hx::Component> options;
  hx::Ref<hx::GameObject> optionsScreen;

  // "Reloading N%" for a reload progress of 0-1: N is the part still to go, rounded down.
  static std::string ReloadText(float progress);

  void OnGUI() override;
  // Losing the window's focus while flying pauses, as the back key does.
  void OnApplicationPause(bool paused) override;
  void Operations(hx::Ops& ops) override;
  void Describe(hx::Fields& f) override;

 private:
  void Playing(int w, int h);
  void Screen(int w, int h, const char* title);
  void Restart();
  void MainMenu();
  void Resume();
};

}  // namespace heliops
