/*
 * Turns touches on two screen buttons into gunfire and missile launches. Start subscribes to the
 * shared TouchHandler; from then on Update refreshes the button layout, the aim angle and the push
 * direction, and the touch callbacks use those stored values to decide on and fire a shot.
 * RectFire and RectFireM each serve both as the area tested for a touch and as the record of
 * whether the button is pressed. The functions in the gun namespace keep no state of their own and
 * work on the pivot passed to them.
 */
#include "flight/fire_controller_asm.hpp"

#include <algorithm>
#include <cmath>

#include "flight/pause_state.hpp"
#include "flight/touch_handler.hpp"
#include "platform/audio/audio.hpp"
#include "platform/engine/physics_bridge.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/engine/render.hpp"
#include "platform/input/input.hpp"
#include "progress/keys.hpp"

namespace heliops {

namespace gun {

float Aim(hx::Component& pivot, hx::GameObject* crosshair, const hx::Transform& muzzle, hx::Vec3& bulletDirection) {
  hx::Transform& tr = pivot.transform();
  // Cleared first, so a miss or an absent crosshair leaves zero, which FireOne takes as unaimed.
  bulletDirection = {};
  if (crosshair) {
    // The pivot must turn before its forward axis is read below, or the angle would belong to the
    // previous aim.
    tr.LookAt(crosshair->transform().position());
    const hx::Transform& c = crosshair->transform();
    // The ray runs against the crosshair's forward axis. The result is not normalized: its length
    // is the distance from muzzle to hit.
    if (auto hit = hx::Physics::Raycast(c.position(), -c.forward())) bulletDirection = hit->point - muzzle.position();
  }
  const hx::Vec3 f = tr.forward();
  // Without a parent the axis is compared with itself, so the angle is 0 and the cone never limits
  // the gun.
  const hx::Vec3 n = tr.parent() ? tr.parent()->forward() : f;
  // Clamped: rounding can push the cosine of aligned axes just past 1, and acos would give NaN.
  const float cosine = std::clamp(hx::Dot(f, n) / (f.magnitude() * n.magnitude()), -1.0f, 1.0f);
  // A cosine of 0.95 gives about 18 degrees and may fire; 0.92 gives about 23 and may not.
  const float angle = std::acos(cosine) * 180.0f / hx::kPi;
  if (crosshair) {
    // Only the renderer is switched, so a hidden crosshair still steers the aim and can come back.
    if (auto* r = crosshair->GetComponentInChildren<hx::MeshRenderer>(true))
      r->setEnabled(angle >= 0 && angle <= kMaxAngle);
  }
  return angle;
}

bool Ready(float angle) { return angle >= 0 && angle <= kMaxAngle && !PauseState::p; }

void FireOne(hx::Component& pivot, const std::string& bullet, const hx::Transform& muzzle, hx::Vec3 bulletDirection,
             float fireForce) {
  // A setting that was never stored counts as sound on.
  if (hx::PlayerPrefs::GetInt(keys::kSound, 1) == 1) {
    if (auto* a = pivot.gameObject().GetComponent<hx::AudioSource>()) a->Play();
  }
  hx::GameObject* b = hx::Instantiate(bullet, muzzle.position(), muzzle.rotation());
  if (!b) return;
  // The shooter's own tree is never struck by its bullets.
  if (auto* p = b->GetComponent<hx::kits::Projectile>()) p->Owner = &pivot.transform().root()->gameObject();
  if (auto* rb = b->GetComponent<hx::Rigidbody>()) {
    const bool unaimed = bulletDirection == hx::Vec3{};
    // An aimed push grows with distance: a hit 100 units away at force 60 gives 6000, and 250
    // units equals the unaimed 15000.
    rb->AddForce(unaimed ? pivot.transform().forward() * kUnaimedForce : bulletDirection * fireForce);
  }
}

}  // namespace gun

void FireControllerASM::ButtonRects(float w, float h, hx::Rect& gunN, hx::Rect& gunP, hx::Rect& missileN,
                                    hx::Rect& missileP) {
  // Both sides come from the height, which keeps the buttons square. On a 1000 x 500 screen the
  // gun button is 100 wide at x 850, pressed 110 wide at x 838.
  missileN = {0.695f * w, 0.75f * h, 0.2f * h, 0.2f * h};
  missileP = {0.683f * w, 0.743f * h, 0.225f * h, 0.225f * h};
  gunN = {0.85f * w, 0.505f * h, 0.2f * h, 0.2f * h};
  gunP = {0.838f * w, 0.493f * h, 0.22f * h, 0.22f * h};
}

void FireControllerASM::Layout() {
  const int w = hx::Screen::width(), h = hx::Screen::height();
  if (w == layoutW_ && h == layoutH_) return;
  layoutW_ = w;
  layoutH_ = h;
  // Read before ButtonRects overwrites the pressed rectangles. The test against an empty rectangle
  // keeps the first call, when all are still equal, from counting as pressed.
  const bool gun = RectFire == RectFireP && RectFireP != hx::Rect{};
  const bool missile = RectFireM == RectFireMP && RectFireMP != hx::Rect{};
  ButtonRects(static_cast<float>(w), static_cast<float>(h), RectFireN, RectFireP, RectFireMN, RectFireMP);
  RectFire = gun ? RectFireP : RectFireN;
  RectFireM = missile ? RectFireMP : RectFireMN;
}

void FireControllerASM::Start() {
  launcher = Leftlauncher;
  // Counts as a shot, so the gun first fires 0.4 seconds after the start at the earliest.
  t = hx::Time::time();
  Layout();
  RectFire = RectFireN;
  RectFireM = RectFireMN;
  TouchHandler::stimulateMouseTouches = true;
  TouchHandler* th = TouchHandler::SharedHandler();
  // The subscriptions hold a handle rather than a bare pointer, so a touch after this component is
  // gone does nothing.
  hx::Ref<FireControllerASM> self(this);
  auto call = [self](void (FireControllerASM::*fn)(int, hx::Vec2)) {
    return [self, fn](int finger, hx::Vec2 p) {
      if (FireControllerASM* c = self.get()) (c->*fn)(finger, p);
    };
  };
  th->onTouchesBegin += call(&FireControllerASM::Begin);
  th->onTouchesEnded += call(&FireControllerASM::Ended);
  th->onTouchesCancelled += call(&FireControllerASM::Cancelled);
  th->onTouchesMoved += call(&FireControllerASM::Moved);
  th->onTouchesStationary += call(&FireControllerASM::Stationary);
}

// A destroyed muzzle leaves the pivot itself as the muzzle.
const hx::Transform& FireControllerASM::Muzzle() const {
  if (hx::GameObject* m = launcher.get()) return m->transform();
  return transform();
}

void FireControllerASM::Update() {
  Layout();
  if (hx::GameObject* c = Crosshair.get()) {
    // Both muzzles are turned because a bullet takes its rotation from the muzzle that fires it.
    for (hx::GameObject* m : {Rightlauncher.get(), Leftlauncher.get()})
      if (m) m->transform().LookAt(c->transform().position());
  }
  angle = gun::Aim(*this, Crosshair.get(), Muzzle(), bulletDirection);
}

void FireControllerASM::ShootMissile() {
  if (auto* l = mesileLauncher.get()) l->Shoot();
}

// The button looks pressed even while the interval is still running; the 0.4 seconds allow at most
// 2.5 shots a second.
void FireControllerASM::TryGun() {
  RectFire = RectFireP;
  if (!hx::Time::Passed(t, 0.4)) return;
  gun::FireOne(*this, bullet, Muzzle(), bulletDirection, FireForce);
  t = hx::Time::time();
  // Start chose the left muzzle and chk begins at 0, so the shots go left, right, left.
  launcher = chk % 2 == 0 ? Rightlauncher : Leftlauncher;
  ++chk;
}

void FireControllerASM::Begin(int, hx::Vec2 p) {
  // The missile button needs no aim, only an unpaused game.
  if (RectFireM.Contains(p.x, p.y) && !PauseState::p) {
    ShootMissile();
    RectFireM = RectFireMP;
  }
  if (RectFire.Contains(p.x, p.y) && gun::Ready(angle)) TryGun();
}

// Runs for every moved or stationary touch, so holding the gun button keeps firing. No interval is
// applied to missiles here: each such event asks the launcher again.
void FireControllerASM::Held(hx::Vec2 p) {
  if (RectFireM.Contains(p.x, p.y) && !PauseState::p) {
    RectFireM = RectFireMP;
    ShootMissile();
  } else if (RectFire.Contains(p.x, p.y) && gun::Ready(angle)) {
    TryGun();
  } else {
    RectFireM = RectFireMN;
    RectFire = RectFireN;
  }
}

void FireControllerASM::Moved(int, hx::Vec2 p) { Held(p); }
void FireControllerASM::Stationary(int, hx::Vec2 p) { Held(p); }

// The finger number is ignored, so lifting one finger releases both buttons; a finger still held
// presses its own again at its next event.
void FireControllerASM::Ended(int, hx::Vec2) {
  RectFireM = RectFireMN;
  RectFire = RectFireN;
}
void FireControllerASM::Cancelled(int, hx::Vec2) {
  RectFireM = RectFireMN;
  RectFire = RectFireN;
}

void FireControllerASM::Describe(hx::Fields& f) {
  f.Field("mesileLauncher", mesileLauncher);
  f.Field("Crosshair", Crosshair);
  f.Field("bullet", bullet);
  f.Field("t", t);
  f.Field("RectFire.x", RectFire.x);
  f.Field("RectFire.width", RectFire.width);
  f.Field("RectFireM.x", RectFireM.x);
  f.Field("RectFireM.width", RectFireM.width);
  f.Field("Fire", Fire);
  f.Field("FireRocket", FireRocket);
  f.Field("bulletDirection", bulletDirection);
  f.Field("Rightlauncher", Rightlauncher);
  f.Field("Leftlauncher", Leftlauncher);
  f.Field("launcher", launcher);
  f.Field("angle", angle);
  f.Field("FireForce", FireForce);
  f.Field("chk", chk);
}

}  // namespace heliops
