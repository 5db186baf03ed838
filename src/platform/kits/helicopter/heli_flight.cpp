#include "platform/kits/helicopter/heli_flight.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/physics_bridge.hpp"
#include "platform/input/input.hpp"

namespace hx::kits {

EngineRef<HeliFlight> HeliFlight::current;

void HeliFlight::OnEnable() {
  current = ref<HeliFlight>();
  // Contacts made while it was switched off were not seen: one parked on the ground starts on it.
  if (OnGround || !ProbeGround()) return;
  OnGround = true;
  groundContacts_ = std::max(groundContacts_, 1);
  probed_ = true;
}

bool HeliFlight::ProbeGround() const {
  if (GroundProbe <= 0) return false;
  const Vec3 from = transform().position() + Vec3::up() * 0.05f;
  auto hit = Physics::Raycast(from, Vec3{0, -1, 0}, GroundProbe + 0.05f);
  if (!hit) return false;
  const GameObject* o = hit->other();
  return o && o != &gameObject() && o->transform().root() != transform().root() &&
         (IgnoreContactTag.empty() || o->tag != IgnoreContactTag);
}

void HeliFlight::OnDisable() {
  // A parked helicopter drifts no further and keeps no stale stick input for its next pilot.
  velocity_ = {};
  yawSpeed_ = 0;
  controls = {};
}

void HeliFlight::Start() {
  current = ref<HeliFlight>();
  const Vec3 e = transform().eulerAngles();
  heading_ = e.y;
}

void HeliFlight::FixedUpdate() {
  // A probed ground lasts until its contact is reported or the helicopter has left it.
  if (probed_ && !ProbeGround()) {
    probed_ = false;
    groundContacts_ = std::max(0, groundContacts_ - 1);
    OnGround = groundContacts_ > 0;
  }
  const float dt = Time::deltaTime();
  const HeliControls c{Clamp(controls.lift, -1, 1), Clamp(controls.pitch, -1, 1), Clamp(controls.roll, -1, 1),
                       Clamp(controls.yaw, -1, 1)};
  const bool grounded = OnGround && c.lift <= 0;

  // Attitude eases onto the stick; on the ground the skids keep it level.
  pitch_ = Lerp(pitch_, grounded ? 0 : c.pitch * TiltMax, Ease * dt);
  bank_ = Lerp(bank_, grounded ? 0 : -c.roll * TiltMax, Ease * dt);
  yawSpeed_ = Lerp(yawSpeed_, c.yaw * YawRate, Ease * dt);
  heading_ = Repeat360(heading_ + yawSpeed_ * dt);

  // Speeds follow the tilt with inertia: what is asked for is reached over about 1/Response s.
  const float rad = heading_ * kDeg2Rad;
  const Vec3 ahead{std::sin(rad), 0, std::cos(rad)}, right{std::cos(rad), 0, -std::sin(rad)};
  const float tilt = TiltMax > 0 ? TiltMax : 1;
  Vec3 want = ahead * (MaxSpeed * pitch_ / tilt) + right * (MaxSpeed * -bank_ / tilt);
  if (grounded) want = {};
  want.y = c.lift * ClimbSpeed;
  if (grounded) want.y = -SettleSpeed;
  const float k = Clamp01(Response * dt);
  if (grounded) {
    velocity_ = want;  // parked: held down on the ground, no drift
  } else {
    if (OnGround && velocity_.y < 0) velocity_.y = 0;  // lifting off starts from rest, not from the settle
    velocity_ = velocity_ + (want - velocity_) * k;
  }

  Transform& t = transform();
  Vec3 p = t.position() + velocity_ * dt;
  if (p.y > MaxAltitude) {
    p.y = MaxAltitude;
    velocity_.y = std::min(velocity_.y, 0.0f);
  }
  t.SetRotation(Quat::Euler(pitch_, heading_, bank_));
  t.SetPosition(p);
}

bool HeliFlight::CountsAsGround(const Collision& c) const {
  const GameObject* o = c.other();
  return o && (IgnoreContactTag.empty() || o->tag != IgnoreContactTag);
}

void HeliFlight::OnCollisionEnter(const Collision& c) {
  if (!CountsAsGround(c)) return;
  // The first contact reported after a probe is the ground the probe found, not a second one.
  if (probed_)
    probed_ = false;
  else
    ++groundContacts_;
  OnGround = true;
}

void HeliFlight::OnCollisionExit(const Collision& c) {
  if (!CountsAsGround(c)) return;
  probed_ = false;
  groundContacts_ = std::max(0, groundContacts_ - 1);
  // Still resting on something else (two rocks, a rock and the terrain): still on the ground.
  OnGround = groundContacts_ > 0;
}

void HeliFlight::Describe(Fields& f) {
  f.Field("ClimbSpeed", ClimbSpeed);
  f.Field("MaxSpeed", MaxSpeed);
  f.Field("Response", Response);
  f.Field("TiltMax", TiltMax);
  f.Field("YawRate", YawRate);
  f.Field("MaxAltitude", MaxAltitude);
  f.Field("OnGround", OnGround);
  f.Field("IgnoreContactTag", IgnoreContactTag);
  f.Field("lift", controls.lift);
  f.Field("pitch", controls.pitch);
  f.Field("roll", controls.roll);
  f.Field("yaw", controls.yaw);
}

// ---------------------------------------------------------------------------------------

HeliControlPanel::Layout HeliControlPanel::LayoutFor(int screenW, int screenH, float buttonSize) {
  const float w = static_cast<float>(screenW), h = static_cast<float>(screenH);
  // Square buttons sized by the height, but never so big that the two groups meet on a narrow screen.
  const float b = std::min(h * buttonSize, w * 0.12f), gap = b * 0.25f, margin = b * 0.4f;
  // The bottom tenth of the screen stays free for the HUD's lines.
  const float bottom = h - std::max(margin, h * 0.1f);
  Layout l;
  const float stick = b * 2.4f;
  l.stick = {margin, bottom - stick, stick, stick};
  // A cross: up over down on the right, turning left and right either side of the gap between them.
  const float cx = w - margin - 2 * b - gap;
  l.up = {cx, bottom - 2 * b - gap, b, b};
  l.down = {cx, bottom - b, b, b};
  l.yawLeft = {cx - b - gap, bottom - 1.5f * b - gap * 0.5f, b, b};
  l.yawRight = {cx + b + gap, bottom - 1.5f * b - gap * 0.5f, b, b};
  return l;
}

namespace {

// Points held on the screen this frame, in GUI pixels (origin top-left).
std::vector<Vec2> HeldPoints() {
  std::vector<Vec2> out;
  const int h = Screen::height();
  for (const Touch& t : Input::touches())
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
      out.push_back({t.position.x, static_cast<float>(h) - t.position.y});
  if (Input::GetMouseButton(0) && out.empty()) {
    const Vec2 m = Input::mousePosition();
    out.push_back({m.x, static_cast<float>(h) - m.y});
  }
  return out;
}

bool HeldIn(const std::vector<Vec2>& points, const Rect& r) {
  return std::any_of(points.begin(), points.end(), [&](Vec2 p) { return r.Contains(p.x, p.y); });
}

float Pick(float a, float b) { return std::fabs(a) >= std::fabs(b) ? a : b; }

}  // namespace

HeliKeys& FlownHeliKeys() {
  static HeliKeys keys;
  return keys;
}

HeliControls KeyboardHeliControls() {
  const HeliKeys& k = FlownHeliKeys();
  HeliControls c;
  c.lift = (Input::GetKey(k.climb) ? 1.0f : 0.0f) - (Input::GetKey(k.descend) ? 1.0f : 0.0f);
  c.yaw = (Input::GetKey(k.turnRight) ? 1.0f : 0.0f) - (Input::GetKey(k.turnLeft) ? 1.0f : 0.0f);
  c.lift = Pick(c.lift, Clamp(Input::GetAxis(kHeliLiftAxis), -1, 1));
  c.yaw = Pick(c.yaw, Clamp(Input::GetAxis(kHeliYawAxis), -1, 1));
  c.pitch = Input::GetAxis("Vertical");
  c.roll = Input::GetAxis("Horizontal");
  return c;
}

void HeliControlPanel::Update() {
  const Layout l = LayoutFor(Screen::width(), Screen::height(), ButtonSize);
  const std::vector<Vec2> points = HeldPoints();
  HeliControls c;
  c.lift = (HeldIn(points, l.up) ? 1.0f : 0.0f) - (HeldIn(points, l.down) ? 1.0f : 0.0f);
  c.yaw = (HeldIn(points, l.yawRight) ? 1.0f : 0.0f) - (HeldIn(points, l.yawLeft) ? 1.0f : 0.0f);
  for (Vec2 p : points) {
    if (!l.stick.Contains(p.x, p.y)) continue;
    const float half = l.stick.width * 0.5f;
    c.roll = Clamp((p.x - (l.stick.x + half)) / half, -1, 1);
    c.pitch = Clamp((l.stick.y + half - p.y) / half, -1, 1);  // up the screen: nose down, forward
  }
  const HeliControls k = KeyboardHeliControls();
  c = {Pick(c.lift, k.lift), Pick(c.pitch, k.pitch), Pick(c.roll, k.roll), Pick(c.yaw, k.yaw)};
  last = c;
  if (HeliFlight* heli = HeliFlight::current.get())
    if (heli->enabled()) heli->controls = c;
}

void HeliControlPanel::OnGUI() {
  const Layout l = LayoutFor(Screen::width(), Screen::height(), ButtonSize);
  GUI::DrawTexture(l.stick, Stick);
  GUI::DrawTexture(l.up, Up);
  GUI::DrawTexture(l.down, Down);
  GUI::DrawTexture(l.yawLeft, YawLeft);
  GUI::DrawTexture(l.yawRight, YawRight);
}

void HeliControlPanel::OnDisable() {
  // Hands off: a panel switched off mid-press must not leave the helicopter climbing.
  last = {};
  if (HeliFlight* heli = HeliFlight::current.get()) heli->controls = {};
}

void HeliControlPanel::Describe(Fields& f) {
  f.Field("ButtonSize", ButtonSize);
  f.Field("lift", last.lift);
  f.Field("pitch", last.pitch);
  f.Field("roll", last.roll);
  f.Field("yaw", last.yaw);
}

}  // namespace hx::kits
