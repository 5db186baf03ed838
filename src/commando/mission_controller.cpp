/*
 * Runs one campaign mission from start to win. Start reads the stored mission number, hides the
 * other missions' objects and zeroes the static counters. The static event functions then raise
 * those counters without needing an instance, and Update polls ObjectiveMet against them each
 * frame. The first time it reports true, one delayed WinDelay is scheduled, which sets the clear
 * flag in gamecontroler.
 */
#include "commando/mission_controller.hpp"

#include <string>

#include "commando/campaign_kit.hpp"
#include "platform/engine/prefs.hpp"
#include "progress/keys.hpp"

namespace heliops {

hx::EngineRef<MissionController> MissionController::instance;
bool MissionController::ActivateDestinationPlace = false;
int MissionController::OilSupplyBlast = 0;
int MissionController::KeyCollected = 0;
int MissionController::KillZombieDog = 0;
int MissionController::LandMinesDrop = 0;
int MissionController::CommunicationBlast = 0;
hx::PerEngine<std::vector<hx::Ref<hx::GameObject>>> MissionController::countedDogs_;

namespace {

// Gives null both for an index outside the list and for an empty reference, so a mission without
// an entry in some list needs no special case.
hx::GameObject* At(const std::vector<hx::Ref<hx::GameObject>>& v, int i) {
  return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)].get() : nullptr;
}

int KillTarget(const std::vector<int>& targets, int mission) {
  // No target in the table: the mission cannot be won by a kill count of 0.
  if (mission < 0 || mission >= static_cast<int>(targets.size())) return -1;
  return targets[static_cast<std::size_t>(mission)];
}

}  // namespace

void MissionController::Start() {
  instance = ref<MissionController>();
  CurrentLevel_ = hx::PlayerPrefs::GetInt(keys::kCurrentLevels, 0);
  // Destinations stay hidden until the mission item is picked up; Update then shows the one for
  // this mission.
  for (const auto& place : LevelDestinationPlace)
    if (hx::GameObject* p = place.get()) p->SetActive(false);
  // The chosen mission's own object is not switched on here, so it must already be active in the
  // scene.
  for (std::size_t i = 0; i < MissionsObjects.size(); ++i)
    if (static_cast<int>(i) != CurrentLevel_)
      if (hx::GameObject* g = MissionsObjects[i].get()) g->SetActive(false);
  // The counters are static and outlive this component; without the reset a replayed mission would
  // begin with the last run's counts.
  OilSupplyBlast = KillZombieDog = KeyCollected = LandMinesDrop = CommunicationBlast = 0;
  countedDogs_->clear();
  // Only mission 7 hunts the dogs, so only there do their markers stay. Missions 0 to 2 lose the
  // dogs altogether; in 3 to 6, 8 and 9 they remain, unmarked.
  if (CurrentLevel_ != 7) {
    if (hx::GameObject* dogs = ZombieDog.get()) {
      campaignkit::ShowMarkers(*dogs, false);
      if (CurrentLevel_ <= 2) dogs->SetActive(false);
    }
  }
  if (CurrentLevel_ >= 0 && CurrentLevel_ < static_cast<int>(kObjectives.size()))
    if (hx::Text* t = MissionDescription.get())
      t->text = std::string(kObjectives[static_cast<std::size_t>(CurrentLevel_)]);
}

void MissionController::Update() {
  // A one-shot request: the static pickup event cannot reach the list, so it raises this flag and
  // the next Update consumes it.
  if (ActivateDestinationPlace) {
    ActivateDestinationPlace = false;
    if (hx::GameObject* p = At(LevelDestinationPlace, CurrentLevel_)) p->SetActive(true);
  }
  if (ObjectiveMet() && !winScheduled_) {
    // One pending win is enough; the objective stays met on every later frame.
    winScheduled_ = true;
    Invoke("WinDelay", kWinDelay);
  }
}

// Not a pure query: missions 3 and 4 set their counter back to 0 when met and so report true only
// once. The caller must act on that first true.
bool MissionController::ObjectiveMet() {
  switch (CurrentLevel_) {
    case 0:
    case 6: {
      const int target = KillTarget(EnemyToKillInMission, CurrentLevel_);
      // With a target of 5, the fifth kill or any later count meets it; a missing target arrives
      // as -1 and never does.
      return target >= 0 && gamecontroler::DeadEnemies >= target;
    }
    case 3:
      hx::Debug(std::to_string(OilSupplyBlast));
      if (OilSupplyBlast != 5) return false;
      OilSupplyBlast = 0;
      return true;
    case 4:
      hx::Debug(std::to_string(KeyCollected));
      if (KeyCollected != 4) return false;
      KeyCollected = 0;
      return true;
    case 7:
      return KillZombieDog == 3;
    case 8:
      return LandMinesDrop == 5;
    case 9:
      return CommunicationBlast == 5;
    default:
      return false;  // 1, 2 and 5 are won elsewhere; other numbers have no objective
  }
}

void MissionController::WinDelay() { gamecontroler::isgmeclear = true; }

void MissionController::MissionItemPickedUp() { ActivateDestinationPlace = true; }

void MissionController::GoldCoinPickedUp() { ++KeyCollected; }

bool MissionController::MarkedObjectDestroyed(std::string_view objectName) {
  // Reads the stored mission number because a static function has no CurrentLevel_ to look at.
  if (hx::PlayerPrefs::GetInt(keys::kCurrentLevels, 0) != kBarrelMission || objectName != kBarrelName) return false;
  ++OilSupplyBlast;
  return true;
}

void MissionController::ZombieDogKilled(hx::GameObject& dog) {
  // Dogs are told apart by object, not by name, so several with the same name each count.
  for (const auto& counted : *countedDogs_)
    if (counted.get() == &dog) return;
  countedDogs_->push_back(dog.ref());
  ++KillZombieDog;
}

void MissionController::MissionExplosiveDetonated() { ++CommunicationBlast; }

hx::GameObject* MissionController::DropItem(int c) { return At(LevelMissionDropItem, c); }
hx::GameObject* MissionController::DestinationPlace(int c) { return At(LevelDestinationPlace, c); }
hx::GameObject* MissionController::LandMinePosition(int k) { return At(LandMinesPosition, k); }

// The name must match the string Update passes to Invoke.
void MissionController::Operations(hx::Ops& ops) { ops.Add("WinDelay", &MissionController::WinDelay); }

void MissionController::Describe(hx::Fields& f) {
  f.Field("ActivateDestinationPlace", ActivateDestinationPlace);
  f.Field("OilSupplyBlast", OilSupplyBlast);
  f.Field("KeyCollected", KeyCollected);
  f.Field("KillZombieDog", KillZombieDog);
  f.Field("LandMinesDrop", LandMinesDrop);
  f.Field("CommunicationBlast", CommunicationBlast);
  f.Field("CurrentLevel", CurrentLevel_);
  f.List("EnemyToKillInMission", EnemyToKillInMission);
  f.List("LevelDestinationPlace", LevelDestinationPlace);
  f.List("LevelMissionDropItem", LevelMissionDropItem);
  f.List("MissionsObjects", MissionsObjects);
  f.List("LandMinesPosition", LandMinesPosition);
  f.Field("ZombieDog", ZombieDog);
  f.Field("MissionDescription", MissionDescription);
}

}  // namespace heliops
