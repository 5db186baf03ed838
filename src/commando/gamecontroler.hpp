// The commando level's referee and screen manager: the level state every commando component
// reads and writes, the touch controls, minimap, pause / fail / win panels, the kill notice and
// counter, the drop button, freezing the game, unlocking the next campaign mission and the
// buttons that leave the level.
#pragma once
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/ui/ui.hpp"

namespace heliops {

// What the drop button needs from the campaign's mission controller; it implements this on the
// same object, and the referee finds it when the button is pressed.
class MissionDropSites {
 public:
  virtual ~MissionDropSites() = default;
  // The mission item of campaign mission c, its destination, bomb site k (none when absent).
  virtual hx::GameObject* DropItem(int c) = 0;
  virtual hx::GameObject* DestinationPlace(int c) = 0;
  virtual hx::GameObject* LandMinePosition(int k) = 0;
  // Bombs placed so far in the bomb-placing mission.
  virtual int& LandMinesPlaced() = 0;
};

// The commando's vehicle switcher: whether he is on foot (not flying a helicopter).
class CommandoVehicle {
 public:
  virtual ~CommandoVehicle() = default;
  virtual bool OnFoot() const = 0;
};

class gamecontroler : public hx::Component {
  HX_COMPONENT(gamecontroler)
 public:
  // The level state: one copy per process, set afresh at every level start.
  static hx::EngineRef<gamecontroler> instance;
  static bool ispause;
  static bool isgameover;
  static bool isgmeclear;
  static int DeadEnemies;
  static bool ShowKillText;
  static int CurrentLevel;
  static bool MissionItemDrop;
  static std::string GameObjectName;

  hx::Ref<hx::GameObject> gameover;
  hx::Ref<hx::GameObject> gameclear;
  hx::Ref<hx::GameObject> gamepause;
  hx::Ref<hx::GameObject> ui2freak;
  hx::Ref<hx::GameObject> Minimap;
  hx::Ref<hx::Text> KillText;
  hx::Ref<hx::Text> KilledEnemy;
  hx::Ref<hx::GameObject> PauseBtn;
  hx::Ref<hx::GameObject> DropButton;

  // Working state.
  bool pausead = true;
  bool overad = true;
  bool sucad = true;
  int currentSceneIndex = -1;

  static constexpr float kKillTextSeconds = 2;
  static constexpr float kLoseDelaySeconds = 1;
  static constexpr float kDropWinDelaySeconds = 3;
  static constexpr int kBombSites = 5;

  void Start() override;
  void Update() override;
  // Losing the window's focus pauses a level that is being played.
  void OnApplicationPause(bool paused) override;
  // The menus after a level need the pointer back.
  void OnDestroy() override;

  void pausebutton();
  void resumegame();
  void retrygame();
  void gotmenu();
  void gotEXPERT();
  void gotnext();
  void ItemDrop();
  void LelelWinDelay();
  // The kill notice's end, and the commando's death outside the battle; scheduled by the hooks.
  void DisableKillText();
  void LoseDelay();

  // The kill hook's rule and the death fade's end, for the hooks the level installs.
  static void EnemyKilled(bool isGoodSoilder);
  static void CommandoFadedOut();
  static void EnteredDropZone(const std::string& zone);
  static void LeftDropZone();

  void Operations(hx::Ops& ops) override;
  void Describe(hx::Fields& f) override;

 private:
  void LogMissingReferences();
  void Leave();
};

}  // namespace heliops
