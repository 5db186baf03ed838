/*
 * Checks the player's helicopter: its two touch buttons, height limits, attitude and barrier
 * warning. Touches enter the input feed, and a dispatcher set up in the helicopter's first frame
 * passes them on, so the fixture runs that frame before handing over. Movement, button rectangles
 * and drawn textures are then read after a known number of frames. The distances expected are
 * exact sums over frames, which makes the frame count part of each test.
 */
#include "flight/heli_controller.hpp"

#include <cmath>
#include <utility>

#include "flight/accelerometer_calibrator.hpp"
#include "flight/touch_handler.hpp"
#include "fly_fixture.hpp"
#include "platform/engine/physics_bridge.hpp"

using namespace fly_test;
using heliops::HeliController;
using hx::Vec3;

namespace {

class Heli : public FlyScene {
 protected:
  // The start height of 50 lies inside the band from 10 to 120 and gravity is off, so neither the
  // height limits nor a fall disturbs the measured paths.
  void Build(hx::Platform p = hx::Platform::Android, Vec3 at = {0, 50, 0}) {
    Platform(p);
    heli = e.CreateObject("Appache");
    heli->tag = "Player";
    heli->transform().SetPosition(at);
    auto* rb = heli->AddComponent<hx::Rigidbody>();
    rb->useGravity = false;
    hc = heli->AddComponent<HeliController>();
    hc->speedmin = 20;
    hc->speedmax = 80;
    hc->LowerY = 10;
    hc->UpperY = 120;
    // The names matter: the drawing tests count textures by them.
    hc->Forward = hx::MakeTexture("Forward");
    hc->Back = hx::MakeTexture("Back");
    hc->Blockage = hx::MakeTexture("Blockage");
    Frames(1);  // first frame: rectangles, dispatcher
  }
  float Z() const { return heli->transform().position().z; }
  // Forward speed per frame at 60 frames per second.
  static double ForwardStep(float mn, float mx) { return kDt * (mn + (mx - mn) * 3 * kDt); }
  hx::GameObject* heli = nullptr;
  HeliController* hc = nullptr;
};

TEST_F(Heli, ButtonRectanglesFollowTheScreen) {
  struct Case {
    int w, h;
  } cases[] = {{1280, 720}, {800, 480}, {2400, 1080}};
  for (const Case& c : cases) {
    hx::Rect fn, fp, bn, bp;
    // Depends on the screen size alone, so it can be checked without a helicopter. Sizes come from
    // the height and left edges from the width: on 1280 x 720 the normal forward button is (32,
    // 525.6, 162, 162).
    HeliController::ButtonRects(static_cast<float>(c.w), static_cast<float>(c.h), fn, fp, bn, bp);
    const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    EXPECT_EQ(fn, (hx::Rect{0.025f * W, 0.73f * H, 0.225f * H, 0.225f * H})) << c.w;
    EXPECT_EQ(fp, (hx::Rect{0.013f * W, 0.718f * H, 0.25f * H, 0.25f * H})) << c.w;
    EXPECT_EQ(bn, (hx::Rect{0.19f * W, 0.75f * H, 0.2f * H, 0.2f * H})) << c.w;
    EXPECT_EQ(bp, (hx::Rect{0.178f * W, 0.738f * H, 0.225f * H, 0.225f * H})) << c.w;
  }
  Build();
  EXPECT_EQ(hc->RectForward, hc->RectForwardN);
  EXPECT_EQ(hc->RectBack, hc->RectBackN);
  EXPECT_TRUE(heliops::TouchHandler::stimulateMouseTouches);
}

TEST_F(Heli, AFingerOnForwardMovesFromItsSecondFrameAtTheEasedSpeed) {
  Build();
  const float z0 = Z();
  feed().TouchDown(0, Cx(hc->RectForwardN), Cy(hc->RectForwardN));
  Frames(1);  // began: nothing
  EXPECT_FLOAT_EQ(Z(), z0);
  EXPECT_EQ(hc->RectForward, hc->RectForwardN);
  Frames(60);  // stationary
  EXPECT_EQ(hc->RectForward, hc->RectForwardP);
  // Level flight: the nudge of the pitch reaches the transform only at the next attitude update,
  // so the path dips slightly; measure along the ground and the height together.
  const Vec3 d = heli->transform().position() - Vec3{0, 50, z0};
  // The speed is Lerp(20, 80, 3 dt) = 20 + 60 * 0.05 = 23, so 60 moving frames cover 23 units.
  EXPECT_NEAR(d.magnitude(), 60 * ForwardStep(20, 80), 1e-3);
  feed().TouchLift(0);
  Frames(1);
  EXPECT_EQ(hc->RectForward, hc->RectForwardN);
}

TEST_F(Heli, ATapWithinOneFrameNeverMoves) {
  Build();
  const float z0 = Z();
  feed().TouchDown(0, Cx(hc->RectForwardN), Cy(hc->RectForwardN));
  // Down and up arrive in the same frame, so the touch never reaches the held state that moves the
  // helicopter.
  feed().TouchLift(0);
  Frames(3);
  EXPECT_FLOAT_EQ(Z(), z0);
}

TEST_F(Heli, TwoFingersOnForwardMoveTwiceAsFar) {
  Build();
  const Vec3 p0 = heli->transform().position();
  feed().TouchDown(0, Cx(hc->RectForwardN), Cy(hc->RectForwardN));
  feed().TouchDown(1, Cx(hc->RectForwardN) + 5, Cy(hc->RectForwardN));
  Frames(11);
  const float two = (heli->transform().position() - p0).magnitude();
  // Each finger adds its own move. The first of the 11 frames only begins the touches, which
  // leaves 2 * 10 * 23 / 60, about 7.67 units.
  EXPECT_NEAR(two, 2 * 10 * ForwardStep(20, 80), 1e-3);
}

TEST_F(Heli, BackRunsAtItsOwnFixedSpeedWhateverTheTopSpeed) {
  Build();
  // Would change the distance greatly if the backward speed were eased towards it.
  hc->speedmax = 500;
  const Vec3 p0 = heli->transform().position();
  feed().TouchDown(0, Cx(hc->RectBackN), Cy(hc->RectBackN));
  Frames(61);
  EXPECT_EQ(hc->RectBack, hc->RectBackP);
  EXPECT_EQ(hc->RectForward, hc->RectForwardN);
  const Vec3 d = heli->transform().position() - p0;
  EXPECT_LT(d.z, 0);
  // 15 + 15 * 0.025 = 15.375 per second, over the 60 frames after the one that begins the touch.
  EXPECT_NEAR(d.magnitude(), 15.375, 1e-3);  // one second at Lerp(15, 30, 1.5 dt)
}

TEST_F(Heli, APressedButtonRespondsOverItsLargerArea) {
  Build();
  // Inside the pressed rectangle, just outside the normal one.
  const float x = hc->RectForwardP.x + 1, y = hc->RectForwardP.y + 1;
  ASSERT_FALSE(hc->RectForwardN.Contains(x, y));
  feed().TouchDown(0, x, y);
  Frames(3);
  // A touch is tested against the rectangle currently in use. While the button is up that is the
  // normal one, so the margin does not count.
  EXPECT_EQ(hc->RectForward, hc->RectForwardN);  // never pressed from outside
  feed().TouchMove(0, Cx(hc->RectForwardN), Cy(hc->RectForwardN));
  Frames(1);
  EXPECT_EQ(hc->RectForward, hc->RectForwardP);
  // Back to the very point that failed before. The larger rectangle is in use now, so the finger
  // can slide there without letting go.
  feed().TouchMove(0, x, y);
  Frames(1);
  EXPECT_EQ(hc->RectForward, hc->RectForwardP);
}

TEST_F(Heli, AFingerOutsideOrLiftedResetsBothButtonsEvenWhileAnotherHolds) {
  Build();
  feed().TouchDown(0, Cx(hc->RectForwardN), Cy(hc->RectForwardN));
  feed().TouchDown(1, 640, 300);  // outside both, after the holding finger in the list
  Frames(3);
  // Touches are handled in list order and the last one decides: finger 0 presses, then finger 1
  // resets both buttons.
  EXPECT_EQ(hc->RectForward, hc->RectForwardN);
  feed().TouchLift(1);
  Frames(1);  // finger 0 (stationary) presses, then finger 1 ends: normal again
  EXPECT_EQ(hc->RectForward, hc->RectForwardN);
  Frames(1);
  EXPECT_EQ(hc->RectForward, hc->RectForwardP);
  feed().TouchDown(2, 640, 300);
  Frames(1);
  // A cancelled touch resets the buttons just as a lifted one does.
  feed().TouchCancel(2);
  Frames(1);
  EXPECT_EQ(hc->RectForward, hc->RectForwardN);
}

TEST_F(Heli, WhilePausedTouchesNeitherMoveNorPressAndNothingIsDrawn) {
  Build();
  Frames(1);
  // Establishes that the buttons are normally drawn, so the zero counts below are due to the
  // pause.
  EXPECT_EQ(DrawnTextures("Forward"), 1);
  EXPECT_EQ(DrawnTextures("Back"), 1);
  heliops::Pause::p = true;
  const float z0 = Z();
  feed().TouchDown(0, Cx(hc->RectForwardN), Cy(hc->RectForwardN));
  Frames(10);
  EXPECT_FLOAT_EQ(Z(), z0);
  EXPECT_EQ(hc->RectForward, hc->RectForwardN);
  EXPECT_EQ(DrawnTextures("Forward"), 0);
  EXPECT_EQ(DrawnTextures("Back"), 0);
}

TEST_F(Heli, TheHeightBandHoldsAtItsEdges) {
  // At or beyond a limit the height is set 0.1 inside it, which keeps the next frame from
  // triggering again. Heights already inside stay untouched, even 10.01, which is lower than the
  // 10.1 a correction would give.
  struct Case {
    float y, expect;
  } cases[] = {{10, 10.1f}, {5, 10.1f}, {10.01f, 10.01f}, {120, 119.9f}, {200, 119.9f}, {119.99f, 119.99f}};
  Build();
  for (const Case& c : cases) {
    heli->transform().SetPosition({3, c.y, 7});
    Frames(1);
    const Vec3 p = heli->transform().position();
    EXPECT_FLOAT_EQ(p.y, c.expect) << c.y;
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_FLOAT_EQ(p.z, 7);
  }
}

TEST_F(Heli, AttitudeFollowsTheNamedAxesOffAndroid) {
  Build(hx::Platform::Linux);
  feed().axes["Vertical"] = 1;
  Frames(1);
  EXPECT_NEAR(hc->rot.x, 30 * kDt, 1e-4);  // LerpAngle(0, 30, dt)
  EXPECT_FLOAT_EQ(hc->rot.y, 0);
  feed().axes["Vertical"] = 0;
  feed().axes["Horizontal"] = 0.5f;
  const float before = hc->rot.y;
  Frames(60);
  // 40 * 0.5 * 2 is 40 degrees per second, so one second turns the heading by 40. Yaw adds up with
  // time, while pitch and bank ease towards an angle.
  EXPECT_NEAR(hc->rot.y - before, 60 * 40 * 0.5f * 2 * kDt, 0.01);  // keeps turning
  EXPECT_LT(hc->rot.z, -5);                                         // banks against the input
  feed().axes["Horizontal"] = 0;
  const float heading = hc->rot.y;
  Frames(30);
  // Exact equality: the bank may still be levelling out, but it must not leak into the heading.
  EXPECT_FLOAT_EQ(hc->rot.y, heading);  // exactly 0: never turns
}

TEST_F(Heli, OnAndroidTheCalibratedTiltSetsTheAttitude) {
  e.CreateObject("AccelerometerCalibrator")->AddComponent<heliops::AccelerometerCalibrator>();
  Build(hx::Platform::Android);
  feed().acceleration = {0.3f, -0.5f, -0.8f};
  feed().axes["Horizontal"] = 1;  // ignored on Android
  // Lets the tilt reach the input before it is taken as the neutral position. The two frames after
  // the calibration then bring the zeroed input to the controller.
  Frames(2);
  heliops::AccelerometerCalibrator::Calliberate();
  Frames(2);
  const float heading = hc->rot.y;
  Frames(10);
  EXPECT_FLOAT_EQ(hc->input.x, 0);
  EXPECT_FLOAT_EQ(hc->input.y, 0);
  // If the axis value of 1 were used, the heading would move more than a degree per frame.
  EXPECT_FLOAT_EQ(hc->rot.y, heading);
}

TEST_F(Heli, BarrierContactShowsTheBlockedPictureUntilAnyContactEnds) {
  Build();
  hx::GameObject* wall = e.CreateObject("Barrier");
  wall->tag = "Barrier";
  hx::GameObject* rock = e.CreateObject("Rock");
  // The collisions are put together by hand and passed straight to the handlers, so no physics
  // contact is needed.
  hx::Collision other{rock, {{{1, 2, 3}, {}}}, {}};
  hc->OnCollisionEnter(other);
  EXPECT_FALSE(hc->bound);
  hx::Collision hit{wall, {{{0, 0, 10}, {}}}, {}};
  hc->OnCollisionEnter(hit);
  EXPECT_TRUE(hc->bound);
  Frames(1);
  EXPECT_EQ(DrawnTextures("Blockage"), 1);
  // Ending a contact does not look at the tag, so leaving the rock clears the flag that the wall
  // set.
  hc->OnCollisionExit(other);  // leaving the rock, still on the wall
  EXPECT_FALSE(hc->bound);
  Frames(1);
  EXPECT_EQ(DrawnTextures("Blockage"), 0);
}

TEST_F(Heli, ADestroyedHelicopterLeavesTheDispatcherHarmless) {
  Build();
  // The finger is still down when the helicopter goes, so the dispatcher has to cope with a held
  // touch and later its lift without a receiver.
  feed().TouchDown(0, Cx(hc->RectForwardN), Cy(hc->RectForwardN));
  Frames(2);
  hx::Destroy(heli);
  Frames(3);
  feed().TouchLift(0);
  Frames(2);
  EXPECT_EQ(Count("Appache"), 0);
}

}  // namespace

// A window resized (or turned fullscreen) in flight: the buttons move with it, a held one stays
// held, and a finger on the new place flies.
TEST_F(Heli, TheButtonsFollowTheWindowWhenItChangesSize) {
  Build();
  feed().TouchDown(0, Cx(hc->RectForwardN), Cy(hc->RectForwardN));
  Frames(3);
  ASSERT_EQ(hc->RectForward, hc->RectForwardP);
  feed().TouchLift(0);
  Frames(1);
  for (auto [w, h] : {std::pair{800, 600}, std::pair{2560, 1080}}) {
    SCOPED_TRACE(w);
    feed().screenWidth = w;
    feed().screenHeight = h;
    // The new size is picked up in the next frame, and only then do the rectangles match it.
    Frames(1);
    hx::Rect fn, fp, bn, bp;
    HeliController::ButtonRects(static_cast<float>(w), static_cast<float>(h), fn, fp, bn, bp);
    EXPECT_EQ(hc->RectForwardN, fn);
    EXPECT_EQ(hc->RectBackP, bp);
    const float z0 = Z();
    // Pressed at the centre for the new size, so a controller still using the old rectangles could
    // miss it.
    feed().TouchDown(0, Cx(fn), Cy(fn));
    Frames(3);
    EXPECT_EQ(hc->RectForward, fp);
    EXPECT_GT(Z(), z0);
    // At 810 x 610 the finger at (87.5, 505.5) still lies in the new pressed rectangle, about
    // (10.5, 438, 152.5, 152.5). The button must take over that rectangle, not keep the old one or
    // fall back to normal.
    feed().screenWidth = w + 10;  // resized while held: still pressed
    Frames(1);
    EXPECT_EQ(hc->RectForward, hc->RectForwardP);
    feed().TouchLift(0);
    Frames(1);
  }
}
