/*
 * Recounts the objects tagged "cub" every frame and shows them against the highest count seen. At
 * zero it wins the mission: Pause puts up its screen and settles the cash, the radar goes off, and
 * the win and the newly unlocked mission are saved. The chk flag lets this happen once.
 */
#include "missions/mission_complete_controller.hpp"

#include <string>

#include "missions/pause.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/kits/flight_combat/flight_combat.hpp"
#include "progress/keys.hpp"
#include "progress/scene_catalogue.hpp"

namespace heliops {

void MissionCompleteController::Count() {
  Enemies.clear();
  for (hx::GameObject* o : hx::FindGameObjectsWithTag("cub")) Enemies.emplace_back(o);
  CurrentEnemies = static_cast<int>(Enemies.size());
}

void MissionCompleteController::Start() {
  Count();
  TotalEnemies = CurrentEnemies;
}

void MissionCompleteController::Update() {
  Count();
  // Targets that appear after Start raise the total: 5 at first and 7 later reads 7/7, not 7/5.
  if (CurrentEnemies > TotalEnemies) TotalEnemies = CurrentEnemies;
  if (hx::Text* t = Targetcounter.get()) t->text = std::to_string(CurrentEnemies) + "/" + std::to_string(TotalEnemies);
  if (CurrentEnemies != 0 || chk) return;
  if (auto* pause = gameObject().GetComponent<Pause>()) pause->Missioncomplete();
  if (hx::GameObject* player = hx::FindWithTag("Player"))
    if (auto* radar = player->GetComponentInChildren<hx::kits::Radar>(true)) radar->setEnabled(false);
  // The level select's lock covers read a won mission under its scene's name.
  const std::string& scene = hx::SceneManager::activeSceneName();
  if (scenes::MissionNumber(scene)) hx::PlayerPrefs::SetInt(scene, 1);
  if (auto unlocks = scenes::MissionUnlockedBy(scene)) {
    // Replaying an early mission must not lower the progress: with 6 stored, an unlock of 4 writes
    // nothing; with 3 stored it writes 4.
    if (hx::PlayerPrefs::GetInt(keys::kUnlockedMissions, 0) <= *unlocks - 1)
      hx::PlayerPrefs::SetInt(keys::kUnlockedMissions, *unlocks);
  }
  chk = true;
}

void MissionCompleteController::Describe(hx::Fields& f) {
  f.List("Enemies", Enemies);
  f.Field("TotalEnemies", TotalEnemies);
  f.Field("CurrentEnemies", CurrentEnemies);
  f.Field("Targetcounter", Targetcounter);
  f.Field("chk", chk);
}

}  // namespace heliops
