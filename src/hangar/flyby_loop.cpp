#include "hangar/flyby_loop.hpp"

#include <cmath>

namespace heliops {

namespace {
constexpr float kTwoPi = 6.2831853f;
}

void FlybyLoop::Start() {
  angle_ = phase * kTwoPi;
  Place();
}

void FlybyLoop::Update() {
  if (period > 0.01f) angle_ = std::fmod(angle_ + kTwoPi * hx::Time::deltaTime() / period, kTwoPi);
  Place();
}

void FlybyLoop::Place() {
  const float a = angle_, c = std::cos(a), s = std::sin(a);
  transform().SetPosition(centre + hx::Vec3{radiusX * c, height + wave * std::sin(2 * a), radiusZ * s});
  // The way it goes (the derivative of the path), and a bank towards the loop's inside.
  hx::Vec3 along{-radiusX * s, 2 * wave * std::cos(2 * a) * (period > 0 ? 1.0f : 0.0f), radiusZ * c};
  if (along.sqrMagnitude() < 1e-6f) return;
  hx::Quat face = hx::Quat::LookRotation(along.normalized());
  // Counter-clockwise seen from above turns left: the left wing goes down.
  transform().SetRotation(face * hx::Quat::Euler(0, 0, bank));
}

void FlybyLoop::Describe(hx::Fields& f) {
  f.Field("period", period);
  f.Field("bank", bank);
}

}  // namespace heliops
