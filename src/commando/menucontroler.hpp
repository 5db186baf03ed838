// The commando menu: its panels (main menu box, settings state, exit confirmation, mode
// selection, mission list, briefing), the mission buttons earned so far, the self-typing
// briefing, the sound switch, rate, privacy and quit, and the menu's advertisements.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/ui/ui.hpp"

namespace heliops {

class menucontroler : public hx::Component {
  HX_COMPONENT(menucontroler)
 public:
  static bool isaudio;                  // the player switched the menu sound off
  static std::string IsNextBtnClicked;  // "MissionsMode", "DeathMatch" or "": where the menu opens

  hx::Ref<hx::GameObject> menubox;
  hx::Ref<hx::GameObject> exitbox;
  hx::Ref<hx::GameObject> ModeSelection;
  hx::Ref<hx::GameObject> LevelSelection;
  hx::Ref<hx::GameObject> DescriptionPanel;
  hx::Ref<hx::GameObject> LoadingPanel;
  hx::Ref<hx::Text> Missions;  // its object carries the typing sound
  std::vector<hx::Ref<hx::GameObject>> LevelsButtons;
  hx::AudioClip crash1;

  // Working state.
  bool issetting = false;
  bool ismenu = false;
  hx::Ref<hx::GameObject> go;  // the last one-shot sound object
  std::string LevelDescription;

  // Briefings by "CurrentLevels", blanks exactly as written.
  static constexpr std::array<std::string_view, 10> kBriefings = {
      "Pick deadly Weapons and Kill atleast 5 Enemy",
      " Find Weapon Box indicated in Map with red Dot and supply Weapons to Specfic Location",
      " Search Helicopter and fly it then land heliCopter To anywhere !",
      " You have to Destroy 5 Fuel Supply of Enemies Vehicles ",
      " Dear Commando you have to Collect 5  Gold coins in mission",
      " Find Laptop and go to specfic location Indicated in map to jam signal.",
      "Pick deadly weapons and  Kill atleast 14 Enemy",
      "Search for Deadly weapons to Kill 3 Zombies dog !",
      " Place 5 time Bomp to different Location indicated in the map",
      " Find and Blast Enemies communication system Indicated in map",
  };
  static constexpr double kTypingStep = 0.05;  // seconds of game time per character
  static constexpr float kClickVolume = 2;

  void Awake() override;
  void Start() override;
  void Update() override;
  // The sound switch silences the menu only: the scene it leads to must be heard.
  void OnDestroy() override;

  void ButtonClicks(const std::string& BtnName);
  void LevelNumber(int level);
  void SkipButton();
  void settings();
  void back();
  void audioon();
  void audioff();
  // The settings panel's advertising switch, kept in the settings file.
  void adson();
  void adsoff();
  void exit();
  void yes();
  void no();
  void rate();
  void Privacybtn();
  void play();
  void OpenHangar();       // to the hangar's main menu
  void OpenArcade();       // to the arcade flight menu
  void OpenLevelSelect();  // to the twenty-level select

  void MissionsText();
  // One-shot sound object "One shot audio"; `surviveLoads` keeps it through a scene change.
  void PlayAudioClip(const hx::AudioClip& clip, hx::Vec3 position, float volume, bool surviveLoads);

  void Operations(hx::Ops& ops) override;
  void Describe(hx::Fields& f) override;

 private:
  hx::Routine Typing();
  void Click(bool surviveLoads);
};

}  // namespace heliops
