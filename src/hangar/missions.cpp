/*
 * Start clears the lock marks from the stored unlock number, and LoadLevel checks that same number
 * again before it begins a load. The load handle is kept in asyncvar, which OnGUI polls to draw
 * progress and back() consults to choose how to leave.
 */
#include "hangar/missions.hpp"

#include "hangar/hangar_util.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/input/input.hpp"
#include "progress/keys.hpp"
#include "progress/scene_catalogue.hpp"

namespace heliops {

void Missions::Start() {
  check = false;
  const int u = hx::PlayerPrefs::GetInt(keys::kUnlockedMissions, 0);
  // With 4 stored, elements 0 to 2 are hidden, which are missions 2 to 4. With 0 or 1 the loop
  // does not run.
  for (int i = 0; i <= u - 2 && i < static_cast<int>(locks.size()); ++i)
    hangar::SetActive(locks[static_cast<std::size_t>(i)], false);
}

void Missions::Update() {
  if (hx::Input::GetKeyDown("Escape")) back();
}

void Missions::back() {
  hangar::Click(click);
  // A synchronous load leaves a mission load under construction running, and it would take
  // over the store once built; a newer asynchronous load replaces it instead.
  if (asyncvar && !asyncvar->isDone)
    hx::SceneManager::LoadSceneAsync(scenes::kStoreScene);
  else
    hx::SceneManager::LoadScene(scenes::kStoreScene);
}

void Missions::LoadLevel(const std::string& name) {
  if (check) return;
  hangar::Click(click);
  const int n = scenes::MissionNumber(name).value_or(0);  // 0: not a mission, treated as locked
  // Mission 1 needs no stored unlock.
  const bool open = n == 1 || (n >= 2 && hx::PlayerPrefs::GetInt(keys::kUnlockedMissions, 0) >= n);
  if (open) asyncvar = hx::SceneManager::LoadSceneAsync(name);
  check = true;
}

void Missions::OnGUI() {
  if (!asyncvar) return;
  // Truncated to a whole percent that text and bar share: 0.375 gives 37% and an x scale of 0.37.
  const int p = static_cast<int>(asyncvar->progress * 100);
  hangar::SetText(Loadingtext, std::to_string(p) + "%");
  if (auto* bar = LoadingBar.get()) {
    hx::Transform& t = bar->gameObject().transform();
    const hx::Vec3 s = t.localScale();
    t.SetLocalScale({static_cast<float>(p) / 100.0f, s.y, s.z});
  }
}

void Missions::Operations(hx::Ops& ops) {
  ops.Add("LoadLevel", &Missions::LoadLevel);
  ops.Add("back", &Missions::back);
}

void Missions::Describe(hx::Fields& f) {
  f.List("locks", locks);
  f.Field("Loadingtext", Loadingtext);
  f.Field("LoadingBar", LoadingBar);
  f.Field("click", click);
  f.Field("check", check);
}

}  // namespace heliops
