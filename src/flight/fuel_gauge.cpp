/*
 * Writes the remaining flying time into a text every frame and colours it by how much is left,
 * doing nothing while either handle is empty.
 */
#include "flight/fuel_gauge.hpp"

#include <cmath>

namespace heliops {

namespace {
constexpr hx::Color kNormal{1, 1, 1, 1};
constexpr hx::Color kLow{1, 0.78f, 0.2f, 1};
constexpr hx::Color kCritical{1, 0.32f, 0.28f, 1};
}  // namespace

std::string FuelGauge::Format(float secondsLeft) {
  if (!std::isfinite(secondsLeft) || secondsLeft < 0) secondsLeft = 0;
  // The cap keeps the cast in range and shows as 5999:59. Rounding up turns 59.2 into 1:00, though
  // Update picks the colour from the unrounded 59.2, already amber.
  const long total = static_cast<long>(std::ceil(std::min(secondsLeft, 359999.0f)));
  std::string ss = std::to_string(total % 60);
  if (ss.size() < 2) ss = "0" + ss;
  return "FUEL " + std::to_string(total / 60) + ":" + ss;
}

void FuelGauge::Update() {
  hx::Text* t = FuelText.get();
  fuelControler* f = fuel.get();
  if (!t || !f) return;
  const float left = f->Remaining();
  t->text = Format(left);
  if (left > 60) {
    t->color = kNormal;
  } else if (left > 20) {
    t->color = kLow;
  } else {
    t->color = kCritical;
  }
}

void FuelGauge::Describe(hx::Fields& f) {
  f.Field("fuel", fuel);
  f.Field("FuelText", FuelText);
}

}  // namespace heliops
