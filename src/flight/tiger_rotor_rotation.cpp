/*
 * Scales speed by the frame time and turns about one local axis, z before x. At speed 900, a 0.02
 * s frame turns 18 degrees.
 */
#include "flight/tiger_rotor_rotation.hpp"

namespace heliops {

void TigerRotorRotation::Update() {
  const float s = hx::Time::deltaTime() * static_cast<float>(speed);
  if (z) {
    transform().Rotate({0, 0, s}, hx::Space::Self);
  } else if (x) {
    transform().Rotate({s, 0, 0}, hx::Space::Self);
  } else {
    transform().Rotate({0, s, 0}, hx::Space::Self);
  }
}

void TigerRotorRotation::Describe(hx::Fields& f) {
  f.Field("speed", speed);
  f.Field("x", x);
  f.Field("y", y);
  f.Field("z", z);
}

}  // namespace heliops
