#include "flight/fuel_controler.hpp"

#include <algorithm>

#include "progress/scene_catalogue.hpp"

namespace heliops {

void fuelControler::Start() {
  t = hx::Time::time();
  started_ = true;
}

float fuelControler::Remaining() const {
  if (!started_) return t1;
  return std::max(0.0f, static_cast<float>(t + t1 - hx::Time::time()));
}

// Game time: the clock stops while the game is paused.
void fuelControler::Update() {
  if (hx::Time::time() > t + t1) hx::SceneManager::LoadScene(scenes::kCommandoMenuIndex);
}

void fuelControler::Describe(hx::Fields& f) {
  f.Field("t", t);
  f.Field("t1", t1);
}

}  // namespace heliops
