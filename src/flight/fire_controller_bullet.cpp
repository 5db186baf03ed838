/*
 * Turns touches on one screen button into gun shots. Update re-aims every frame and stores the
 * angle and push direction; the touch handlers that Start adds to the shared TouchHandler read
 * those two values when they decide to fire. A new touch shoots at once, while a finger kept on
 * the button goes through Held, which spaces its shots. RectFire is the area that touches are
 * tested against, and it switches between the normal and pressed rectangles.
 */
#include "flight/fire_controller_bullet.hpp"

#include "flight/fire_controller_asm.hpp"
#include "flight/touch_handler.hpp"
#include "platform/input/input.hpp"

namespace heliops {

void FireControllerBullet::ButtonRects(float w, float h, hx::Rect& gunN, hx::Rect& gunP) {
  gunN = {0.85f * w, 0.75f * h, 0.2f * h, 0.2f * h};
  gunP = {0.838f * w, 0.743f * h, 0.22f * h, 0.22f * h};
}

void FireControllerBullet::Layout() {
  const int w = hx::Screen::width(), h = hx::Screen::height();
  if (w == layoutW_ && h == layoutH_) return;
  layoutW_ = w;
  layoutH_ = h;
  // Read before ButtonRects overwrites RectFireP, or the old RectFire would no longer match it.
  // The empty-rectangle test covers the first call, when both are still default and would compare
  // as pressed.
  const bool pressed = RectFire == RectFireP && RectFireP != hx::Rect{};
  ButtonRects(static_cast<float>(w), static_cast<float>(h), RectFireN, RectFireP);
  RectFire = pressed ? RectFireP : RectFireN;
}

void FireControllerBullet::Start() {
  t = hx::Time::time();
  Layout();
  RectFire = RectFireN;
  TouchHandler::stimulateMouseTouches = true;
  TouchHandler* th = TouchHandler::SharedHandler();
  // The handlers capture a handle, not a bare pointer, and do nothing once it yields null.
  hx::Ref<FireControllerBullet> self(this);
  auto call = [self](void (FireControllerBullet::*fn)(int, hx::Vec2)) {
    return [self, fn](int finger, hx::Vec2 p) {
      if (FireControllerBullet* c = self.get()) (c->*fn)(finger, p);
    };
  };
  th->onTouchesBegin += call(&FireControllerBullet::Begin1);
  th->onTouchesEnded += call(&FireControllerBullet::Ended1);
  th->onTouchesCancelled += call(&FireControllerBullet::Cancelled1);
  th->onTouchesMoved += call(&FireControllerBullet::Moved1);
  th->onTouchesStationary += call(&FireControllerBullet::Stationary1);
}

void FireControllerBullet::Update() {
  Layout();
  angle = gun::Aim(*this, Crosshair.get(), transform(), bulletDirection);
}

// Every new touch fires at once, however fast the taps; the held cadence is not touched.
void FireControllerBullet::Begin1(int, hx::Vec2 p) {
  if (!RectFire.Contains(p.x, p.y) || !gun::Ready(angle)) return;
  RectFire = RectFireP;
  gun::FireOne(*this, bullet, transform(), bulletDirection, FireForce);
}

void FireControllerBullet::Held(hx::Vec2 p) {
  if (RectFire.Contains(p.x, p.y) && gun::Ready(angle)) {
    RectFire = RectFireP;
    // All fingers share the timer t, and after Start only held shots reset it, so a tap's shot
    // does not delay the next held one.
    if (hx::Time::Passed(t, 0.2)) {
      gun::FireOne(*this, bullet, transform(), bulletDirection, FireForce);
      t = hx::Time::time();
    }
  } else {
    RectFire = RectFireN;
  }
}

void FireControllerBullet::Moved1(int, hx::Vec2 p) { Held(p); }
void FireControllerBullet::Stationary1(int, hx::Vec2 p) { Held(p); }
void FireControllerBullet::Ended1(int, hx::Vec2) { RectFire = RectFireN; }
void FireControllerBullet::Cancelled1(int, hx::Vec2) { RectFire = RectFireN; }

void FireControllerBullet::Describe(hx::Fields& f) {
  f.Field("Crosshair", Crosshair);
  f.Field("bullet", bullet);
  f.Field("t", t);
  f.Field("RectFire.x", RectFire.x);
  f.Field("RectFire.width", RectFire.width);
  f.Field("Fire", Fire);
  f.Field("bulletDirection", bulletDirection);
  f.Field("angle", angle);
  f.Field("FireForce", FireForce);
}

}  // namespace heliops
