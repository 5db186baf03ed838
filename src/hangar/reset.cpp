/*
 * Draws a BACK button on each GUI pass and returns to the main menu when it is pressed.
 */
#include "hangar/reset.hpp"

#include "hangar/hangar_util.hpp"
#include "platform/input/input.hpp"
#include "progress/scene_catalogue.hpp"

namespace heliops {

hx::Rect Reset::ButtonRect(int w, int h) {
  const float sw = static_cast<float>(w), sh = static_cast<float>(h);
  // Fractions of the screen: 1000 by 500 gives 150, 20, 100 and 75.
  return hx::Rect{0.15f * sw, 0.04f * sh, 0.10f * sw, 0.15f * sh};
}

void Reset::OnGUI() {
  if (!hx::GUI::Button(ButtonRect(hx::Screen::width(), hx::Screen::height()), "BACK")) return;
  hangar::Click(click);
  hx::SceneManager::LoadScene(scenes::kMainMenu);
}

void Reset::Describe(hx::Fields& f) { f.Field("click", click); }

}  // namespace heliops
