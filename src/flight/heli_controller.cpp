/*
 * Flies the helicopter by writing its transform directly instead of pushing its rigid body. Update
 * holds the height band and eases `rot` toward the tilt or axis input; the touch callbacks
 * subscribed in Start move it along its nose and nudge the pitch in the same `rot`, which the next
 * Update applies. RectForward and RectBack are at once touch area, drawn picture and pressed
 * state. The collision callbacks set and clear `bound`, which OnGUI shows as the blockage picture.
 */
#include "flight/heli_controller.hpp"

#include <string>

#include "flight/accelerometer_calibrator.hpp"
#include "flight/pause_state.hpp"
#include "flight/touch_handler.hpp"
#include "platform/engine/physics_bridge.hpp"
#include "platform/engine/render.hpp"
#include "platform/input/input.hpp"
#include "platform/services/services.hpp"

namespace heliops {

void HeliController::ButtonRects(float w, float h, hx::Rect& fn, hx::Rect& fp, hx::Rect& bn, hx::Rect& bp) {
  // On a 1600 x 900 screen the forward button is a 202.5 square at (40, 657), and pressed a 225
  // square at (20.8, 646.2).
  fn = {0.025f * w, 0.73f * h, 0.225f * h, 0.225f * h};
  fp = {0.013f * w, 0.718f * h, 0.25f * h, 0.25f * h};
  bn = {0.19f * w, 0.75f * h, 0.2f * h, 0.2f * h};
  bp = {0.178f * w, 0.738f * h, 0.225f * h, 0.225f * h};
}

hx::Vec3 HeliController::ReadInput() {
  if (hx::Application::platform() == hx::Platform::Android) return AccelerometerCalibrator::CalliberatedInput;
  return {hx::Input::GetAxis("Horizontal"), hx::Input::GetAxis("Vertical"), 0};
}

void HeliController::Layout() {
  const int w = hx::Screen::width(), h = hx::Screen::height();
  if (w == layoutW_ && h == layoutH_) return;
  layoutW_ = w;
  layoutH_ = h;
  // The pressed state lives only in this equality, so it has to be noted before the rectangles are
  // recomputed.
  const bool fwd = RectForward == RectForwardP && RectForwardP != hx::Rect{};
  const bool bwd = RectBack == RectBackP && RectBackP != hx::Rect{};
  ButtonRects(static_cast<float>(w), static_cast<float>(h), RectForwardN, RectForwardP, RectBackN, RectBackP);
  RectForward = fwd ? RectForwardP : RectForwardN;
  RectBack = bwd ? RectBackP : RectBackN;
}

void HeliController::Start() {
  // Starting from the placed attitude keeps the first Update from snapping the heading to 0.
  rot = transform().localEulerAngles();
  Layout();
  RectForward = RectForwardN;
  RectBack = RectBackN;
  TouchHandler::stimulateMouseTouches = true;
  TouchHandler* th = TouchHandler::SharedHandler();
  // The dispatcher outlives a destroyed helicopter: each callback checks its handle.
  hx::Ref<HeliController> self(this);
  auto call = [self](void (HeliController::*fn)(int, hx::Vec2)) {
    return [self, fn](int finger, hx::Vec2 p) {
      if (HeliController* h = self.get()) (h->*fn)(finger, p);
    };
  };
  th->onTouchesBegin += call(&HeliController::Begin2);
  th->onTouchesEnded += call(&HeliController::Ended2);
  th->onTouchesCancelled += call(&HeliController::Cancelled2);
  th->onTouchesMoved += call(&HeliController::Moved2);
  th->onTouchesStationary += call(&HeliController::Stationary2);
}

void HeliController::Update() {
  Layout();
  // Drops any speed a collision gave the body, which would otherwise add drift to the scripted
  // movement.
  if (auto* rb = gameObject().GetComponent<hx::Rigidbody>()) rb->SetVelocity({});
  hx::Vec3 pos = transform().position();
  // The height is put 0.1 inside the band, clear of the limit itself: with the default limits 9.4
  // becomes 10.1, and 120 becomes 119.9.
  if (pos.y <= LowerY) {
    pos.y = LowerY + 0.1f;
    transform().SetPosition(pos);
  } else if (pos.y >= UpperY) {
    pos.y = UpperY - 0.1f;
    transform().SetPosition(pos);
  }
  input = ReadInput();
  const float dt = hx::Time::deltaTime();
  // The target is absolute, so a centred input levels the aircraft. At 60 frames a second full
  // input moves the pitch from 0 to 0.5 degrees in the first frame; the bank below eases twice as
  // fast.
  rot.x = hx::LerpAngle(rot.x, 30 * input.y, dt);
  rot.z = hx::LerpAngle(rot.z, -35 * input.x, 2 * dt);
  // The heading's target stays 40 degrees ahead of it, so it never settles: full input turns a
  // steady 80 degrees a second, and zero input keeps the heading.
  if (input.x != 0) rot.y = hx::LerpAngle(rot.y, rot.y + 40 * input.x, 2 * dt);
  transform().SetLocalEulerAngles(rot);
}

void HeliController::OnGUI() {
  Layout();
  if (PauseState::p) return;
  hx::GUI::DrawTexture(RectForward, Forward);
  hx::GUI::DrawTexture(RectBack, Back);
  if (bound) {
    const float w = static_cast<float>(hx::Screen::width()), h = static_cast<float>(hx::Screen::height());
    // The width is used for both sides, so the picture is square: 480 pixels on a 1600 pixel wide
    // screen.
    hx::GUI::DrawTexture({0.35f * w, 0.375f * h, 0.3f * w, 0.3f * w}, Blockage);
  }
}

void HeliController::OnCollisionEnter(const hx::Collision& c) {
  hx::GameObject* other = c.other();
  if (!other || !other->CompareTag("Barrier")) return;
  bound = true;
  hx::Camera* cam = hx::Camera::main();
  for (const hx::ContactPoint& cp : c.contacts) {
    if (!cam) break;
    const hx::Vec3 s = cam->WorldToScreenPoint(cp.point);
    // Each contact overwrites the one before, so the last one's screen position remains.
    hitPoint = {s.x, s.y};
  }
}

// Any contact ending clears it, barrier or not.
void HeliController::OnCollisionExit(const hx::Collision&) { bound = false; }

// A touch moves the helicopter from its second frame on.
void HeliController::Begin2(int, hx::Vec2) {}

// Releases both buttons whichever finger was lifted; one still held presses its button again
// through Held.
void HeliController::Ended2(int, hx::Vec2) {
  RectForward = RectForwardN;
  RectBack = RectBackN;
}

void HeliController::Cancelled2(int, hx::Vec2) {
  RectForward = RectForwardN;
  RectBack = RectBackN;
}

void HeliController::Moved2(int, hx::Vec2 p) { Held(p); }
void HeliController::Stationary2(int, hx::Vec2 p) { Held(p); }

// Every finger on a button moves once per frame, so two fingers move twice as far.
void HeliController::Held(hx::Vec2 p) {
  const float dt = hx::Time::deltaTime();
  // Forward is tested first and wins where the two areas overlap. While paused both tests fail,
  // and the last branch releases the buttons.
  if (RectForward.Contains(p.x, p.y) && !PauseState::p) {
    RectForward = RectForwardP;
    RectBack = RectBackN;
    // Adds about 2 degrees of pitch a second, while Update keeps easing the pitch back toward the
    // input.
    rot.x = hx::LerpAngle(rot.x, rot.x + 1, 2 * dt);
    // The blend factor is 3 * dt, so at 60 frames a second the default speeds give 20 + 40 * 0.05
    // = 22 units a second. Moving in Self space means a pitched nose also changes the height,
    // which Update's band then limits.
    transform().Translate(hx::Vec3::forward() * (dt * hx::Lerp(speedmin, speedmax, 3 * dt)), hx::Space::Self);
  } else if (RectBack.Contains(p.x, p.y) && !PauseState::p) {
    RectBack = RectBackP;
    RectForward = RectForwardN;
    rot.x = hx::LerpAngle(rot.x, rot.x - 1, 2 * dt);
    transform().Translate(-hx::Vec3::forward() * (dt * hx::Lerp(15, 30, 1.5f * dt)), hx::Space::Self);
  } else {
    RectForward = RectForwardN;
    RectBack = RectBackN;
  }
}

namespace {
void RectFields(hx::Fields& f, const char* name, hx::Rect& r) {
  const std::string n = name;
  f.Field(n + ".x", r.x);
  f.Field(n + ".y", r.y);
  f.Field(n + ".width", r.width);
  f.Field(n + ".height", r.height);
}
}  // namespace

void HeliController::Describe(hx::Fields& f) {
  f.Field("rot", rot);
  f.Field("input", input);
  RectFields(f, "RectForward", RectForward);
  RectFields(f, "RectBack", RectBack);
  f.Field("Forward", Forward);
  f.Field("Back", Back);
  f.Field("Blockage", Blockage);
  f.Field("UpperY", UpperY);
  f.Field("LowerY", LowerY);
  f.Field("speedmin", speedmin);
  f.Field("speedmax", speedmax);
  f.Field("bound", bound);
  // The screen point passes through a temporary Vec3 and is copied back, so a value changed by the
  // visitor reaches hitPoint.
  hx::Vec3 hp{hitPoint.x, hitPoint.y, 0};
  f.Field("hitPoint", hp);
  hitPoint = {hp.x, hp.y};
}

}  // namespace heliops
