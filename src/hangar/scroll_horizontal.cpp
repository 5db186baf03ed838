/*
 * Turns horizontal pointer movement into rotation of the target, once per frame in Update. A press
 * must last a few frames before it steers; until then, and after release, speed decays towards
 * zero. The rotation applied in each frame is also added to a saved angle, so the preferences
 * follow the spin.
 */
#include "hangar/scroll_horizontal.hpp"

#include "platform/engine/math.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/input/input.hpp"
#include "progress/keys.hpp"

namespace heliops {

namespace {
bool Down(const hx::Touch& t) { return t.phase != hx::TouchPhase::Ended && t.phase != hx::TouchPhase::Canceled; }

int TouchesDown() {
  int n = 0;
  for (const hx::Touch& t : hx::Input::touches()) n += Down(t) ? 1 : 0;
  return n;
}

// The primary pointer is the left mouse button or the first finger, whichever the device has.
bool PrimaryHeld() {
  if (hx::Input::GetMouseButton(0)) return true;
  for (const hx::Touch& t : hx::Input::touches())
    if (t.fingerId == 0 && Down(t)) return true;
  return false;
}

bool PrimaryReleased() {
  if (hx::Input::GetMouseButtonUp(0)) return true;
  for (const hx::Touch& t : hx::Input::touches())
    if (t.fingerId == 0 && !Down(t)) return true;
  return false;
}
}  // namespace

void ScrollHorizontal::Update() {
  if (TouchesDown() >= 2) {  // a pinch or two-finger gesture stops the spin at once
    speed = 0;
    return;
  }
  // Counting from 0, the fourth held frame is the first to pass 3, so a short tap does not take
  // over the spin.
  const bool held = PrimaryHeld();
  if (held) holdTimer += 1;
  if (held && holdTimer > 3) {
    holdTimer += 1;
    xAxis = speed = hx::Input::GetAxis("Mouse X");
  } else {
    // The decay is a fraction of what is left: at lerpSpeed 2 and a frame of 0.02 s, a speed of 10
    // becomes 9.6.
    speed = hx::Lerp(speed, 0.0f, hx::Time::deltaTime() * lerpSpeed);
  }
  if (PrimaryReleased()) holdTimer = hx::Time::deltaTime();
  const float step = speed * rotationSpeed;
  if (auto* t = target.get()) t->transform().Rotate(hx::Vec3::up(), step, hx::Space::World);
  hx::PlayerPrefs::SetFloat(keys::kXangle, hx::PlayerPrefs::GetFloat(keys::kXangle, 0.0f) + step);
}

void ScrollHorizontal::Describe(hx::Fields& f) {
  f.Field("target", target);
  f.Field("rotationSpeed", rotationSpeed);
  f.Field("lerpSpeed", lerpSpeed);
  f.Field("speed", speed);
  f.Field("holdTimer", holdTimer);
  f.Field("xAxis", xAxis);
}

}  // namespace heliops
