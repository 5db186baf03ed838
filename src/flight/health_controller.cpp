/*
 * Shows the player's health by swapping bar segments to an empty sprite, and keeps the cash text
 * current. Start takes the tagged helicopter's HP as the full value; each Update turns the present
 * HP into a percentage of it, SegmentsEmptied turns that into a count, and EmptyFromTop applies
 * the count. Start also schedules tilt calibration by the name that Operations registers.
 */
#include "flight/health_controller.hpp"

#include <string>

#include "flight/accelerometer_calibrator.hpp"
#include "flight/damage_manager.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/services/services.hpp"
#include "progress/keys.hpp"
#include "progress/scene_catalogue.hpp"

namespace heliops {

int HealthController::SegmentsEmptied(float p) {
  if (p >= 96) return 0;
  if (p < 2) return 0;  // nearly dead reads as untouched until the helicopter is gone
  if (p < 10) return 10;
  // 90..96 -> 1, 80..90 -> 2, ... 10..20 -> 9
  for (int k = 1; k <= 9; ++k)
    if (p >= static_cast<float>(100 - 10 * k)) return k;
  // Reached only by a NaN, which fails every comparison above; a p of 10 or more has returned by k
  // = 9.
  return 9;
}

std::array<hx::Ref<hx::Image>*, 10> HealthController::Segments() {
  return {&I1, &I2, &I3, &I4, &I5, &I6, &I7, &I8, &I9, &I10};
}

// Segments are never refilled: a band only ever empties more of them.
void HealthController::EmptyFromTop(int count) {
  // The count must not exceed 10, or 9 - i would run below the first segment. A count of 3 empties
  // I10, I9 and I8.
  auto segs = Segments();
  for (int i = 0; i < count; ++i)
    if (hx::Image* img = segs[static_cast<std::size_t>(9 - i)]->get()) img->sprite = Empty;
}

void HealthController::Start() {
  // Only a phone has tilt to calibrate: elsewhere the button would do nothing.
  if (hx::Application::platform() != hx::Platform::Android)
    if (hx::GameObject* b = CalliberateButton.get()) b->SetActive(false);
  if (hx::PlayerPrefs::GetInt(keys::kManualCalib, 0) == 1) {
    if (hx::GameObject* b = CalliberateButton.get()) b->SetActive(false);
    Calliberate();
    Invoke("Calliberate", 0.4f);
  }
  Heli = hx::FindWithTag("Player");
  if (hx::GameObject* h = Heli.get())
    if (auto* dm = h->GetComponent<DamageManager>()) TotalHealth = static_cast<float>(dm->HP);
  // Runs whatever the stored setting is; with the setting on, it is the third calibration, after
  // those at once and at 0.4 seconds.
  Invoke("Calliberate", 1.0f);
}

void HealthController::Update() {
  if (hx::Text* d = dollars.get()) d->text = std::to_string(hx::PlayerPrefs::GetInt(keys::kCash, 0));
  hx::GameObject* h = Heli.get();
  if (!h) {
    EmptyFromTop(10);
    return;
  }
  auto* dm = h->GetComponent<DamageManager>();
  if (!dm || TotalHealth <= 0) return;  // nothing to measure against
  // With 170 of 200 HP left this gives 85, which empties two segments.
  const float p = static_cast<float>(dm->HP) / TotalHealth * 100;
  EmptyFromTop(SegmentsEmptied(p));
}

void HealthController::Calliberate() { AccelerometerCalibrator::Calliberate(); }

void HealthController::back() { hx::SceneManager::LoadScene(scenes::kMainMenu); }

void HealthController::Operations(hx::Ops& ops) {
  ops.Add("Calliberate", &HealthController::Calliberate);
  ops.Add("back", &HealthController::back);
}

void HealthController::Describe(hx::Fields& f) {
  const char* names[] = {"I1", "I2", "I3", "I4", "I5", "I6", "I7", "I8", "I9", "I10"};
  auto segs = Segments();
  for (std::size_t i = 0; i < segs.size(); ++i) f.Field(names[i], *segs[i]);
  f.Field("Empty", Empty);
  f.Field("Heli", Heli);
  f.Field("TotalHealth", TotalHealth);
  f.Field("dollars", dollars);
  f.Field("CalliberateButton", CalliberateButton);
}

}  // namespace heliops
