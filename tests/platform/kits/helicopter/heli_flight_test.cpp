/*
 * Flies helicopters over a flat ground and checks lift, tilt, yaw, ground contact, the current
 * helicopter and the touch panel. Tests either write the controls directly or feed touches, keys
 * and axes to a panel, which passes them to HeliFlight::current. That pointer is static and
 * follows start, enable and destruction, so the order in which helicopters are made and switched
 * matters. Motion has inertia, so speeds and heights are read only after some seconds.
 */
#include "platform/kits/helicopter/heli_flight.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/physics_bridge.hpp"
#include "platform/input/input.hpp"

using hx::GameObject;
using hx::Vec3;
using namespace hx::kits;

namespace {
constexpr double kDt = 1.0 / 60.0;

class HeliKit : public ::testing::Test {
 protected:
  void SetUp() override {
    e.AddScene(0, "s", [](hx::SceneBuild&) {});
    e.LoadFirstScene(0);
    e.Step(kDt);
    GameObject* ground = e.CreateObject("Ground");
    // The ground box is 1 high, so its centre at -0.5 puts the top at y = 0.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<hx::Collider>()->shapes = {hx::Collider::Box({200, 1, 200})};
  }
  HeliFlight* Heli(const char* name, Vec3 at) {
    GameObject* o = e.CreateObject(name);
    o->transform().SetPosition(at);
    // The box is 2 high and centred 1 up, so its underside is at the object's origin and a landed
    // helicopter reads y = 0.
    o->AddComponent<hx::Collider>()->shapes = {hx::Collider::Box({3, 2, 6}, {0, 1, 0})};
    auto* rb = o->AddComponent<hx::Rigidbody>();
    rb->isKinematic = true;
    rb->useGravity = false;
    // A kinematic body is moved by code, not by collision forces; this setting is what lets the
    // ground stop the descent.
    rb->blockedByStatic = true;
    auto* h = o->AddComponent<HeliFlight>();
    h->IgnoreContactTag = "Player";
    return h;
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s / kDt + 0.5); ++i) e.Step(kDt);
  }
  hx::Engine e;
};
}  // namespace

TEST_F(HeliKit, LiftsOffHoversAndLandsWithTheOnGroundFlagFollowingTheContact) {
  HeliFlight* h = Heli("Mi24", {0, 0, 0});
  Seconds(0.5);
  EXPECT_TRUE(h->OnGround);
  h->controls.lift = 1;
  Seconds(3);
  EXPECT_FALSE(h->OnGround);
  const float top = h->transform().position().y;
  EXPECT_GT(top, 10.0f);
  h->controls.lift = 0;  // hands off: it slows to a hover, it does not fall
  // The helicopter still climbs for a while after the lift is released, so the hover height is
  // read only once it has settled.
  Seconds(4);
  const float hover = h->transform().position().y;
  Seconds(1);
  EXPECT_NEAR(h->transform().position().y, hover, 0.3f);
  h->controls.lift = -1;
  Seconds(8);
  EXPECT_TRUE(h->OnGround);
  EXPECT_NEAR(h->transform().position().y, 0.0f, 0.3f);  // stopped by the ground, not through it
  h->controls.lift = 0;
  Seconds(1);
  EXPECT_TRUE(h->OnGround) << "resting on the ground keeps the contact";
}

TEST_F(HeliKit, ContactsWithTheIgnoredTagAreNotGround) {
  HeliFlight* h = Heli("Mi24", {0, 20, 0});
  GameObject* rider = e.CreateObject("RFPSPlayer");
  rider->tag = "Player";
  // The rider's capsule overlaps the helicopter's box 20 units above the ground, so its tag alone
  // keeps it from counting as ground.
  rider->transform().SetPosition({0, 21, 0});
  rider->AddComponent<hx::Collider>()->shapes = {hx::Collider::Capsule(0.4f, 1.8f)};
  rider->AddComponent<hx::Rigidbody>()->isKinematic = true;
  Seconds(1);
  EXPECT_FALSE(h->OnGround);
}

TEST_F(HeliKit, TiltMovesItWithInertiaAlongItsHeadingAndYawTurnsIt) {
  HeliFlight* h = Heli("Mi24", {0, 30, 0});
  Seconds(0.1);
  h->controls.pitch = 1;
  // Long enough to start moving, but the speed must still be under half of the maximum.
  Seconds(0.2);
  EXPECT_LT(h->velocity().magnitude(), h->MaxSpeed * 0.5f) << "no instant top speed";
  Seconds(5);
  EXPECT_NEAR(h->velocity().z, h->MaxSpeed, 2.0f);
  EXPECT_NEAR(h->velocity().x, 0.0f, 0.5f);
  EXPECT_GT(h->transform().eulerAngles().x, 5.0f);  // nose down while flying forward
  // Assigning a whole HeliControls sets the unnamed fields to zero, so the pitch is released as
  // the yaw begins.
  h->controls = {.yaw = 1};
  Seconds(1);
  EXPECT_GT(h->transform().eulerAngles().y, 20.0f);
  h->controls = {.roll = 1};
  Seconds(5);
  // Banking tilts the right axis, so its height is dropped before the sideways speed is measured
  // along it.
  const Vec3 right = h->transform().right();
  EXPECT_GT(hx::Dot(h->velocity(), {right.x, 0, right.z}), h->MaxSpeed * 0.8f);
}

TEST_F(HeliKit, CurrentIsTheLastStartedOrEnabledAndReadsNoneOnceDestroyed) {
  HeliFlight* a = Heli("Mi24", {0, 10, 0});
  HeliFlight* b = Heli("Mi24 1", {20, 10, 0});
  // Both start in this frame, b after a, which makes b the current one.
  e.Step(kDt);
  EXPECT_EQ(HeliFlight::current.get(), b);
  b->setEnabled(false);
  a->setEnabled(false);
  b->setEnabled(true);
  EXPECT_EQ(HeliFlight::current.get(), b);
  a->setEnabled(true);
  EXPECT_EQ(HeliFlight::current.get(), a);
  // The current helicopter is destroyed while b is still enabled; current reads null and does not
  // fall back to b.
  e.Destroy(&a->gameObject());
  e.Step(kDt);
  EXPECT_EQ(HeliFlight::current.get(), nullptr);
}

TEST_F(HeliKit, DisabledHelicopterStaysPut) {
  HeliFlight* h = Heli("Mi24", {0, 10, 0});
  h->controls = {.lift = 1, .pitch = 1};
  Seconds(1);
  h->setEnabled(false);
  const Vec3 at = h->transform().position();
  Seconds(1);
  // An exact match: no leftover speed may carry it on while it is disabled.
  EXPECT_EQ(h->transform().position(), at);
  h->setEnabled(true);
  EXPECT_EQ(h->controls.lift, 0.0f) << "a new pilot starts with the stick centred";
}

TEST_F(HeliKit, PanelTurnsHeldTouchesIntoControlsForTheCurrentHelicopter) {
  HeliFlight* h = Heli("Mi24", {0, 10, 0});
  GameObject* o = e.CreateObject("HeliControler");
  auto* panel = o->AddComponent<HeliControlPanel>();
  e.Step(kDt);
  // The touch points come from this layout, so it has to match the screen size the panel works
  // with, 1280 by 720.
  const auto l = HeliControlPanel::LayoutFor(1280, 720, panel->ButtonSize);
  auto centre = [](const hx::Rect& r) { return hx::Vec2{r.x + r.width / 2, r.y + r.height / 2}; };
  struct Case {
    const char* what;
    hx::Vec2 at;
    HeliControls want;
  };
  // Controls not named in a case are expected to be zero, so each touch must move one control
  // alone. Screen y runs down, so the top edge of the stick means pitch forward.
  const Case cases[] = {
      {"up", centre(l.up), {.lift = 1}},
      {"down", centre(l.down), {.lift = -1}},
      {"yaw left", centre(l.yawLeft), {.yaw = -1}},
      {"yaw right", centre(l.yawRight), {.yaw = 1}},
      {"stick top edge", {centre(l.stick).x, l.stick.y + 1}, {.pitch = 1}},
      {"stick right edge", {l.stick.x + l.stick.width - 1, centre(l.stick).y}, {.roll = 1}},
  };
  for (const Case& c : cases) {
    e.inputFeed().TouchDown(1, c.at.x, c.at.y);
    e.Step(kDt);
    EXPECT_NEAR(h->controls.lift, c.want.lift, 0.02f) << c.what;
    EXPECT_NEAR(h->controls.yaw, c.want.yaw, 0.02f) << c.what;
    EXPECT_NEAR(h->controls.pitch, c.want.pitch, 0.02f) << c.what;
    EXPECT_NEAR(h->controls.roll, c.want.roll, 0.02f) << c.what;
    e.inputFeed().TouchLift(1);
    // Two frames after the lift let the released touch clear before the next case presses again
    // with the same finger number.
    e.Step(kDt);
    e.Step(kDt);
  }
  e.inputFeed().TouchDown(1, centre(l.up).x, centre(l.up).y);
  e.Step(kDt);
  // The finger is still down and no frame follows, so the panel must let go of the controls in the
  // call itself.
  panel->setEnabled(false);
  EXPECT_EQ(h->controls.lift, 0.0f) << "switching the panel off lets go of the controls";
}

TEST_F(HeliKit, KeysFlyTooAndThePanelFitsEveryScreen) {
  HeliFlight* h = Heli("Mi24", {0, 10, 0});
  e.CreateObject("HeliControler")->AddComponent<HeliControlPanel>();
  e.inputFeed().keysHeld.insert("Space");
  e.inputFeed().keysHeld.insert("Q");
  e.Step(kDt);
  e.Step(kDt);
  EXPECT_EQ(h->controls.lift, 1.0f);
  EXPECT_EQ(h->controls.yaw, -1.0f);
  // The keys are let go first, so that the axis values alone decide the controls.
  e.inputFeed().keysHeld.clear();
  e.inputFeed().axes[kHeliLiftAxis] = -0.5f;  // a gamepad's trigger
  e.inputFeed().axes[kHeliYawAxis] = 0.8f;
  e.Step(kDt);
  // Axis values pass through in proportion, unlike keys, which give full deflection.
  EXPECT_FLOAT_EQ(h->controls.lift, -0.5f);
  EXPECT_FLOAT_EQ(h->controls.yaw, 0.8f);

  // Standard, wide and upright screens; a layout sized from one side alone could overflow on the
  // others.
  const int screens[][2] = {{800, 600}, {1280, 720}, {2560, 1080}, {480, 800}};
  for (const auto& s : screens) {
    const auto l = HeliControlPanel::LayoutFor(s[0], s[1], 0.14f);
    const hx::Rect all[] = {l.stick, l.up, l.down, l.yawLeft, l.yawRight};
    for (std::size_t i = 0; i < std::size(all); ++i) {
      const hx::Rect& a = all[i];
      EXPECT_GE(a.x, 0) << s[0];
      EXPECT_LE(a.x + a.width, static_cast<float>(s[0])) << s[0];
      EXPECT_LE(a.y + a.height, static_cast<float>(s[1])) << s[0];
      // Starting at i + 1 compares each pair once, 10 pairs for the five controls.
      for (std::size_t j = i + 1; j < std::size(all); ++j) {
        const hx::Rect& b = all[j];
        // Two rectangles are apart when one ends before the other begins on either axis; touching
        // edges are allowed.
        const bool apart =
            a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
        EXPECT_TRUE(apart) << s[0] << "x" << s[1] << " controls " << i << " and " << j << " overlap";
      }
    }
  }
}

TEST_F(HeliKit, ParkedJustAboveTheGroundCountsAsOnItUntilItLeaves) {
  HeliFlight* h = Heli("Mi24", {0, 0.1f, 0});  // its collider clears the ground: no contact is ever made
  h->setEnabled(false);
  e.Step(kDt);
  // Enabling looks for ground close below, so the flag is already set before another frame runs.
  h->setEnabled(true);
  EXPECT_TRUE(h->OnGround);
  h->controls.lift = 1;
  Seconds(1);
  EXPECT_FALSE(h->OnGround) << "the probed ground is left behind";
}
