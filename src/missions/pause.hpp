// The mission's pause, game-over and mission-complete screens, and the cash settlement.
#pragma once
#include <string>
#include <vector>

#include "flight/pause_state.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/ui.hpp"

namespace heliops {

class Pause : public hx::Component, public PauseState, public GameOverScreen {
  HX_COMPONENT(Pause)
 public:
  hx::Ref<hx::GameObject> TopBar;
  hx::Ref<hx::GameObject> PauseMenu;
  hx::Ref<hx::GameObject> GameOverDialog;
  hx::Ref<hx::GameObject> MissionCompdialog;
  hx::AudioClip click;
  hx::Ref<hx::Text> PauseTip;
  hx::Ref<hx::Text> gameOverTip;
  hx::Ref<hx::Text> PreviousCashText;
  hx::Ref<hx::Text> DestructionCashText;
  hx::Ref<hx::Text> AmmoUsedText;
  hx::Ref<hx::Text> MissionRewardText;
  hx::Ref<hx::Text> TotalCashText;

  std::vector<std::string> Tips;
  int PreviousCash = 0;
  int DestructionCash = 0;
  int AmmoUsedCash = 0;
  int MissionRewardCash = 0;
  int TotalCash = 0;

  static const std::vector<std::string>& AllTips();

  void Awake() override;
  void Start() override;
  void Update() override;
  // Losing the window's focus pauses the mission; regaining it leaves the pause to the player.
  void OnApplicationPause(bool paused) override;
  // However the mission is left (its buttons, the cockpit's hangar button, any load), the
  // freeze and the paused listener stay behind with it.
  void OnDestroy() override;

  void pause();
  void unpause();
  void Timing();
  void Resume();
  void Menu();
  void Restart();
  void next();
  void GameOver() override;
  void Missioncomplete();

  void Operations(hx::Ops& ops) override;
  void Describe(hx::Fields& f) override;

 private:
  void ClickSound();
  void Thaw();
  void SetRadar(bool on);
  const std::string& RandomTip();
};

}  // namespace heliops
