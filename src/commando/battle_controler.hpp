// The timed battle: which enemies take part, the clock, the win at the kill target, the
// time-out, and the commando's death carried over a reload of the scene (clock, weapons,
// squad positions, the next spawn slot).
#pragma once
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/ui/ui.hpp"

namespace heliops {

class BattleControler : public hx::Component {
  HX_COMPONENT(BattleControler)
 public:
  // Survive the reload that follows the commando's death.
  static hx::EngineRef<BattleControler> instance;
  static bool IsPlayerDieInBattle;
  static bool Solilder1Alive;
  static bool Solilder2Alive;
  static bool Solilder3Alive;
  static bool Solilder4Alive;

  hx::Ref<hx::GameObject> Soilder1;
  hx::Ref<hx::GameObject> Soilder2;
  hx::Ref<hx::GameObject> Soilder3;
  hx::Ref<hx::GameObject> Soilder4;
  std::vector<hx::Ref<hx::GameObject>> PlayerPosition;  // spawn slots 0-3, also the squad's homes
  hx::Ref<hx::GameObject> RFPSPlayer;
  float timeleft = 180;
  hx::Ref<hx::Text> timer;
  hx::Ref<hx::GameObject> FPSWeapons;
  std::vector<hx::Ref<hx::GameObject>> Weapons;
  int FirstWeapon = 0;
  int EnemyToKill = 0;
  hx::Ref<hx::GameObject> GameObjectContainAllEnemy;

  // Working state: the enemies under the container, in child order.
  std::vector<hx::Ref<hx::GameObject>> AllEnemy;

  static constexpr int kSpawnSlots = 4;
  static constexpr int kDrawRange = 29;  // enemies 0-28 take part in the draw
  static constexpr float kWinDelaySeconds = 2;

  void Awake() override;
  void Update() override;

  void CheckHaveWeapons();
  void SetGoodSoildersPosition();
  void winDelay();
  void RendomAciveEnemy();
  void SetWeapons();
  void ResetWeapons();
  void changeSoilderPositions();
  void timercontroler();

  // "mm:ss" of a clock reading, whole seconds rounded down.
  static std::string ClockText(float seconds);
  // Squad member n (1-4) died at `position`; other numbers do nothing.
  static void SavePositionOfSoilder(int n, hx::Vec3 position);
  // The end of the commando's death fade in the battle: save the squad, reload, carry on.
  static void ContinueAfterDeath();

  void Operations(hx::Ops& ops) override;
  void Describe(hx::Fields& f) override;

 private:
  hx::GameObject* Soilder(int n) const;
  static bool& Alive(int n);
  void LogMissingReferences();
};

}  // namespace heliops
