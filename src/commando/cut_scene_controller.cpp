/*
 * Swaps the opening view for the jumping commando: Start shows the camera and hides the soldier,
 * and DropSoilder, reached through JumpBtn or called directly, does the reverse and raises
 * isInAir.
 */
#include "commando/cut_scene_controller.hpp"

namespace heliops {

hx::EngineRef<CutSceneController> CutSceneController::instance;
bool CutSceneController::isInAir = false;

namespace {
// A reference that resolves to null is skipped, so a scene without one of these objects still
// runs.
void Show(const hx::Ref<hx::GameObject>& o, bool on) {
  if (hx::GameObject* g = o.get()) g->SetActive(on);
}
}  // namespace

void CutSceneController::Start() {
  instance = ref<CutSceneController>();
  Show(Camera1, true);
  Show(Soilder, false);
}

void CutSceneController::DropSoilder() {
  isInAir = true;
  Show(BtnJump, false);
  Show(Camera1, false);
  Show(Soilder, true);
}

void CutSceneController::JumpBtn() { DropSoilder(); }

void CutSceneController::Operations(hx::Ops& ops) {
  ops.Add("DropSoilder", &CutSceneController::DropSoilder);
  ops.Add("JumpBtn", &CutSceneController::JumpBtn);
}

void CutSceneController::Describe(hx::Fields& f) {
  f.Field("isInAir", isInAir);
  f.Field("Camera1", Camera1);
  f.Field("Soilder", Soilder);
  f.Field("BtnJump", BtnJump);
}

}  // namespace heliops
