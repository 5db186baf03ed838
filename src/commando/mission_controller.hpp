// The campaign's ten missions in one scene: shows the chosen mission's objects and objective,
// watches its counters and declares the level won 2 s after the objective is met.
#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "commando/gamecontroler.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/ui.hpp"

namespace heliops {

class MissionController : public hx::Component, public MissionDropSites {
  HX_COMPONENT(MissionController)
 public:
  static hx::EngineRef<MissionController> instance;

  // Counters of the events the kits' hooks report; reset when the missions scene starts.
  static bool ActivateDestinationPlace;
  static int OilSupplyBlast;
  static int KeyCollected;
  static int KillZombieDog;
  static int LandMinesDrop;
  static int CommunicationBlast;

  std::vector<int> EnemyToKillInMission;
  std::vector<hx::Ref<hx::GameObject>> LevelDestinationPlace;
  std::vector<hx::Ref<hx::GameObject>> LevelMissionDropItem;
  std::vector<hx::Ref<hx::GameObject>> MissionsObjects;
  std::vector<hx::Ref<hx::GameObject>> LandMinesPosition;
  hx::Ref<hx::GameObject> ZombieDog;
  hx::Ref<hx::Text> MissionDescription;

  // HUD objectives by mission, blanks exactly as written.
  static constexpr std::array<std::string_view, 10> kObjectives = {
      "Kill 5 Enemies",
      " Find and supply Weapon Boxes",
      " Search, fly then land heliCopter",
      "Destroy 5 Fuel Supply",
      "Collect 5  Gold coins",
      " Find Laptop and go to specfic location to jam signal",
      "Kill atleast 14 Enemy",
      "Kill 3 Zombies dog",
      " Place 5 time Bomp to different Location",
      " Find and Blast communication system",
  };
  static constexpr float kWinDelay = 2;
  static constexpr int kBarrelMission = 3;
  static constexpr std::string_view kBarrelName = "BarrelGameObject";

  void Start() override;
  void Update() override;
  void WinDelay();

  // The events, as the kits' hooks report them.
  static void MissionItemPickedUp();
  static void GoldCoinPickedUp();
  // A marked object was destroyed; counts when it is a fuel barrel in the barrel mission.
  static bool MarkedObjectDestroyed(std::string_view objectName);
  // A zombie dog's kill hook; each dog counts once however often its hook runs. Its zombie-dog
  // flag stays set, so a second run is not taken for an enemy's death either.
  static void ZombieDogKilled(hx::GameObject& dog);
  static void MissionExplosiveDetonated();

  // What the level controller's drop action needs.
  hx::GameObject* DropItem(int c) override;
  hx::GameObject* DestinationPlace(int c) override;
  hx::GameObject* LandMinePosition(int k) override;
  int& LandMinesPlaced() override { return LandMinesDrop; }

  int CurrentLevel() const { return CurrentLevel_; }

  void Operations(hx::Ops& ops) override;
  void Describe(hx::Fields& f) override;

 private:
  bool ObjectiveMet();
  int CurrentLevel_ = 0;
  bool winScheduled_ = false;
  static hx::PerEngine<std::vector<hx::Ref<hx::GameObject>>> countedDogs_;
};

}  // namespace heliops
