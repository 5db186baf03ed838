/*
 * Fills the score labels from the saved preferences in Update and turns menu choices into scene
 * loads. The choices arrive through the names registered in Operations, and Escape takes the same
 * path as the CommandoMenu operation, click included.
 */
#include "arcade/arcade_menu.hpp"

#include <string>

#include "platform/audio/audio.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/input/input.hpp"
#include "progress/keys.hpp"
#include "progress/scene_catalogue.hpp"

namespace heliops {

std::string ArcadeMenu::BestText(int best) { return best > 0 ? "Best " + std::to_string(best) : "No score yet"; }

void ArcadeMenu::Start() {
  // A sortie left from its pause screen or its game-over screen hands over a free pointer and
  // running time; make sure of both.
  hx::Input::LockCursor(false);
  hx::Time::SetTimeScale(1);
}

void ArcadeMenu::Update() {
  for (std::size_t i = 0; i < BestScores.size(); ++i) {
    hx::Text* t = BestScores[i].get();
    // Sorties count from 1 and the list from 0, so entry 0 shows sortie 1. An empty label or a
    // number without a key is skipped.
    auto key = keys::SortieBestKey(static_cast<int32_t>(i) + 1);
    if (t && key) t->text = BestText(hx::PlayerPrefs::GetInt(*key, 0));
  }
  if (hx::Input::GetKeyDown("Escape")) CommandoMenu();
}

void ArcadeMenu::ClickSound() {
  // A sound preference that was never written counts as on.
  if (hx::PlayerPrefs::GetInt(keys::kSound, 1) == 1 && !click.empty()) hx::PlayClipAtPoint(click, hx::Vec3{});
}

void ArcadeMenu::PlaySortie(int sortie) {
  // Checked before the subtraction below: sortie 1 loads entry 0, while 0 or a number past the
  // list is logged and changes nothing.
  if (sortie < 1 || sortie > static_cast<int>(scenes::kSorties.size())) {
    hx::Debug("ArcadeMenu: no sortie " + std::to_string(sortie));
    return;
  }
  ClickSound();
  hx::SceneManager::LoadScene(scenes::kSorties[static_cast<std::size_t>(sortie - 1)]);
}

void ArcadeMenu::LevelSelect() {
  ClickSound();
  hx::SceneManager::LoadScene(scenes::kLevelSelect);
}

void ArcadeMenu::CommandoMenu() {
  ClickSound();
  hx::SceneManager::LoadScene(scenes::kCommandoMenu);
}

void ArcadeMenu::Operations(hx::Ops& ops) {
  ops.Add("PlaySortie", &ArcadeMenu::PlaySortie);
  ops.Add("LevelSelect", &ArcadeMenu::LevelSelect);
  ops.Add("CommandoMenu", &ArcadeMenu::CommandoMenu);
}

void ArcadeMenu::Describe(hx::Fields& f) {
  f.List("BestScores", BestScores);
  f.Field("click", click);
}

}  // namespace heliops
