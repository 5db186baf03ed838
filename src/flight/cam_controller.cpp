/*
 * Eases the local rotation towards angles scaled from the shared helicopter input.
 */
#include "flight/cam_controller.hpp"

#include "flight/heli_controller.hpp"

namespace heliops {

void CamController::Start() { rot = transform().localEulerAngles(); }

void CamController::Update() {
  input = HeliController::ReadInput();
  const float dt = hx::Time::deltaTime();
  // At 60 frames a second this closes about 2.9% of the remaining angle per frame (1.75 / 60).
  rot.x = hx::LerpAngle(rot.x, 45 * input.y, 1.75f * dt);
  rot.y = hx::LerpAngle(rot.y, 70 * input.x, 1.5f * dt);
  rot.z = hx::LerpAngle(rot.z, 50 * input.x, 1.5f * dt);
  transform().SetLocalEulerAngles(rot);
}

void CamController::Describe(hx::Fields& f) {
  f.Field("rot", rot);
  f.Field("input", input);
}

}  // namespace heliops
