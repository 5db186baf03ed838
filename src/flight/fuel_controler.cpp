#include "flight/fuel_controler.hpp"

namespace heliops {

void fuelControler::Start() { t = hx::Time::time(); }

// Game time: the clock stops while the game is paused.
void fuelControler::Update() {
  if (hx::Time::time() > t + t1) hx::SceneManager::LoadScene(0);
}

void fuelControler::Describe(hx::Fields& f) {
  f.Field("t", t);
  f.Field("t1", t1);
}

}  // namespace heliops
