/*
 * Drives the drop from free fall to landing. Update waits for the shared flag
 * CutSceneController::isInAir, clears it and schedules ChangeSoilder, which swaps the models and
 * adds drag. The first trigger contact saves the position to PlayerPrefs, freezes time and loads
 * the next scene.
 */
#include "commando/solider_controller.hpp"

#include "commando/cut_scene_controller.hpp"
#include "platform/engine/physics_bridge.hpp"
#include "platform/engine/prefs.hpp"
#include "progress/keys.hpp"

namespace heliops {

namespace {
void Show(const hx::Ref<hx::GameObject>& o, bool on) {
  if (hx::GameObject* g = o.get()) g->SetActive(on);
}
}  // namespace

void SoliderController::Start() {
  Show(Soilder, true);
  Show(SoilderParashoot, false);
  Show(LoadingPanel, false);
}

void SoliderController::Update() {
  if (!CutSceneController::isInAir) return;
  Show(SoilderParashoot, false);
  // The string must match the name registered in Operations.
  Invoke("ChangeSoilder", kParachuteDelay);
  // Cleared at once so that one jump schedules one parachute, not another on each frame.
  CutSceneController::isInAir = false;
}

void SoliderController::ChangeSoilder() {
  Show(Soilder, false);
  Show(SoilderParashoot, true);
  if (auto* rb = gameObject().GetComponent<hx::Rigidbody>()) rb->drag = kParachuteDrag;
  hx::GameObject* model = Soilder.get();
  // Soilder was just hidden, so the climb passes it and stops at its nearest ancestor that is
  // itself active. That ancestor is detached only if it has a parent.
  hx::GameObject* rig = model;
  while (rig && !rig->activeSelf()) rig = rig->parent();
  if (rig && rig->parent()) rig->transform().SetParent(nullptr, true);
}

void SoliderController::OnTriggerEnter(hx::GameObject&) {
  // One landing: a second touch in the same step must not store a later point or load twice.
  if (landed_) return;
  landed_ = true;
  const hx::Vec3 p = transform().position();
  hx::PlayerPrefs::SetFloat(keys::kPlayerX, p.x);
  hx::PlayerPrefs::SetFloat(keys::kPlayerY, p.y);
  hx::PlayerPrefs::SetFloat(keys::kPlayerZ, p.z);
  Show(LoadingPanel, true);
  hx::Time::SetTimeScale(0);
  hx::SceneManager::LoadScene(hx::SceneManager::activeSceneIndex() + 1);
}

void SoliderController::Operations(hx::Ops& ops) { ops.Add("ChangeSoilder", &SoliderController::ChangeSoilder); }

void SoliderController::Describe(hx::Fields& f) {
  f.Field("Soilder", Soilder);
  f.Field("SoilderParashoot", SoilderParashoot);
  f.Field("LoadingPanel", LoadingPanel);
}

}  // namespace heliops
