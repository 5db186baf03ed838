#include "hangar/reset.hpp"

#include <algorithm>

#include "hangar/hangar_util.hpp"
#include "platform/input/input.hpp"
#include "progress/scene_catalogue.hpp"

namespace heliops {

hx::Rect Reset::ButtonRect(int w, int h) {
  // Where and as large as the other hangar screens' BACK: 150 x 60 at the top left of a
  // 1280 x 720 layout, shrunk with it on a smaller screen.
  const float sw = static_cast<float>(w), sh = static_cast<float>(h);
  const float k = std::clamp(std::min(sw / 1280.0f, sh / 720.0f), 0.0f, 1.0f);
  return hx::Rect{15 * k, 20 * k, 150 * k, 60 * k};
}

void Reset::OnGUI() {
  if (!hx::GUI::Button(ButtonRect(hx::Screen::width(), hx::Screen::height()), "BACK")) return;
  hangar::Click(click);
  hx::SceneManager::LoadScene(scenes::kMainMenu);
}

void Reset::Describe(hx::Fields& f) { f.Field("click", click); }

}  // namespace heliops
