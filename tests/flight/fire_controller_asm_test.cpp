/*
 * Presses the gun and missile buttons with simulated touches and checks when each fires, from
 * where and with what push. Build adds the component to the fixture's pivot, wires it and runs one
 * frame, so that the button rectangles exist before a touch is placed on them. The gun is held
 * back by its 0.4 s interval, the angle limit and the pause flag; the missile button obeys the
 * pause but not the angle.
 */
#include "flight/fire_controller_asm.hpp"

#include "gun_rig.hpp"

using namespace fly_test;
using heliops::FireControllerASM;
using hx::Vec3;

namespace {

class FullCockpit : public GunRig {
 protected:
  // Called by each test instead of SetUp, so that a wall can be placed before the component's
  // first frame.
  void Build() {
    fc = pivot->AddComponent<FireControllerASM>();
    fc->mesileLauncher = missiles;
    fc->Crosshair = cross;
    fc->bullet = "testbullet";
    fc->Rightlauncher = right;
    fc->Leftlauncher = left;
    fc->FireForce = 2;
    Frames(1);
    // The time of the first frame, from which the gun's first 0.4 s wait is measured.
    start = hx::Time::time();
  }
  // Needs Build first, because the touch goes to the middle of the button's own rectangle.
  void HoldGun() { feed().TouchDown(0, Cx(fc->RectFireN), Cy(fc->RectFireN)); }
  FireControllerASM* fc = nullptr;
  double start = 0;
};

TEST_F(FullCockpit, ButtonRectangles) {
  Build();
  const float W = 1280, H = 720;
  // Both sides scale with the height, which keeps the button square: at 1280 x 720 it starts at
  // (889.6, 540) and measures 144 x 144.
  EXPECT_EQ(fc->RectFireMN, (hx::Rect{0.695f * W, 0.75f * H, 0.2f * H, 0.2f * H}));
  EXPECT_EQ(fc->RectFireMP, (hx::Rect{0.683f * W, 0.743f * H, 0.225f * H, 0.225f * H}));
  EXPECT_EQ(fc->RectFireN, (hx::Rect{0.85f * W, 0.505f * H, 0.2f * H, 0.2f * H}));
  EXPECT_EQ(fc->RectFireP, (hx::Rect{0.838f * W, 0.493f * H, 0.22f * H, 0.22f * H}));
  EXPECT_EQ(fc->RectFire, fc->RectFireN);
  EXPECT_EQ(fc->RectFireM, fc->RectFireMN);
  EXPECT_EQ(fc->launcher.get(), left);
}

TEST_F(FullCockpit, HeldGunFiresEveryFourTenthsFromAlternatingMuzzles) {
  Build();
  HoldGun();  // within 0.4 s of the first frame: the touch does not fire at once
  Frames(1);
  EXPECT_EQ(Bullets(), 0);
  EXPECT_EQ(fc->RectFire, fc->RectFireP);
  // Long enough for shots at about 0.4, 0.8, 1.2, 1.6 and 2.0 s, but not for a sixth at 2.4 s.
  Seconds(2.05);
  const auto& shots = ShotNote::Bullets();
  ASSERT_EQ(shots.size(), 5u);
  EXPECT_GE(shots[0].time - start, 0.4 - 1e-9);
  for (std::size_t i = 1; i < shots.size(); ++i) {
    EXPECT_GE(shots[i].time - shots[i - 1].time, 0.4 - 1e-9);
    // A shot can only leave on a frame, so a gap may run over the interval by up to one frame.
    EXPECT_LE(shots[i].time - shots[i - 1].time, 0.4 + kDt + 1e-9);
  }
  // Left, right, left, right, left.
  for (std::size_t i = 0; i < shots.size(); ++i) EXPECT_FLOAT_EQ(shots[i].pos.x, i % 2 == 0 ? -1.0f : 1.0f) << i;
  EXPECT_EQ(fc->chk, 5);
}

TEST_F(FullCockpit, ANewTouchFiresAtOnceOnceFourTenthsHavePassed) {
  Build();
  Seconds(0.5);
  HoldGun();
  Frames(1);
  EXPECT_EQ(Bullets(), 1);
  feed().TouchLift(0);
  Frames(1);
  EXPECT_EQ(fc->RectFire, fc->RectFireN);
  // The wait runs from the last shot, so lifting the finger and pressing again does not shorten
  // it.
  HoldGun();  // soon after: waits for the cadence
  Frames(1);
  EXPECT_EQ(Bullets(), 1);
}

TEST_F(FullCockpit, MissileButtonAsksTheLauncherOnBeganAndEveryHeldFrame) {
  Build();
  feed().TouchDown(1, Cx(fc->RectFireMN), Cy(fc->RectFireMN));
  Frames(1);
  EXPECT_EQ(Missiles(), 1);
  EXPECT_EQ(fc->RectFireM, fc->RectFireMP);
  Frames(5);
  EXPECT_EQ(Missiles(), 6);
  EXPECT_EQ(Bullets(), 0);
}

TEST_F(FullCockpit, LiftingAnyFingerReturnsBothButtonsToNormal) {
  Build();
  Seconds(0.5);
  feed().TouchDown(1, Cx(fc->RectFireMN), Cy(fc->RectFireMN));
  HoldGun();
  Frames(2);
  EXPECT_EQ(fc->RectFireM, fc->RectFireMP);
  // This finger rests on neither button, yet lifting it resets both while fingers 0 and 1 are
  // still down.
  feed().TouchDown(2, 10, 10);
  Frames(1);
  feed().TouchLift(2);
  Frames(1);
  EXPECT_EQ(fc->RectFireM, fc->RectFireMN);
  EXPECT_EQ(fc->RectFire, fc->RectFireN);
}

TEST_F(FullCockpit, TheGunFiresOnlyWithinTwentyTwoDegreesOfTheNose) {
  // The limit itself still counts as ready: 22 fires and 22.01 does not.
  struct Case {
    float a;
    bool ready;
  } table[] = {{0, true}, {21.99f, true}, {22, true}, {22.01f, false}, {-0.0f, true}, {90, false}};
  for (const Case& c : table) EXPECT_EQ(heliops::gun::Ready(c.a), c.ready) << c.a;

  Build();
  // Lets the first 0.4 s pass, so that only the angle can hold the gun back below.
  Seconds(0.5);
  AimAt(21.5f);
  Frames(1);
  EXPECT_NEAR(fc->angle, 21.5f, 0.01f);
  EXPECT_TRUE(CrosshairShown());
  AimAt(22.5f);
  Frames(1);
  EXPECT_FALSE(CrosshairShown());
  HoldGun();
  feed().TouchDown(1, Cx(fc->RectFireMN), Cy(fc->RectFireMN));
  Seconds(1);
  EXPECT_EQ(Bullets(), 0);
  EXPECT_EQ(fc->RectFire, fc->RectFireN);
  EXPECT_GT(Missiles(), 0);  // the missile button does not care
}

TEST_F(FullCockpit, AimedPushIsProportionalToTheDistanceOfTheHit) {
  for (float d : {100.0f, 10.0f}) {
    // The list is shared between passes; clearing it makes entry 0 the bullet of this pass.
    ShotNote::Bullets().clear();
    // The muzzles sit at z = 2, so a wall at 2 + d is d away from them.
    GameObject* w = Wall(2 + d);  // d from the muzzles
    if (!fc) Build();
    AimAt(0, 5);  // the aim ray starts in front of the nearer wall too
    Seconds(0.5);
    EXPECT_NEAR(fc->bulletDirection.z, d, 1e-3) << d;
    HoldGun();
    Frames(3);  // fired, then at least one physics step pushes it
    feed().TouchLift(0);
    ASSERT_EQ(Bullets(), 1);
    auto* rb = ShotNote::Bullets()[0].obj->GetComponent<hx::Rigidbody>();
    // velocity change = force / mass x step, with force = distance x FireForce
    EXPECT_NEAR(rb->velocity().z, d * 2 * 0.02f, 1e-3) << d;
    hx::Destroy(w);
    hx::Destroy(ShotNote::Bullets()[0].obj);
    Frames(1);
  }
}

TEST_F(FullCockpit, WithNothingHitTheBulletGoesAlongTheGunAtFullForce) {
  Wall(-500);  // behind the gun: a lone body in an empty physics world is never stepped
  Build();
  Seconds(0.5);
  // A zero direction means that the aim ray hit nothing, and the gun then pushes with a fixed
  // 15000 instead: 15000 x 0.02 = 300.
  EXPECT_EQ(fc->bulletDirection, Vec3{});
  HoldGun();
  Frames(3);
  ASSERT_EQ(Bullets(), 1);
  auto* rb = ShotNote::Bullets()[0].obj->GetComponent<hx::Rigidbody>();
  EXPECT_NEAR(rb->velocity().z, 15000 * 0.02f, 1e-2);
}

TEST_F(FullCockpit, PausedNeitherButtonFiresOrPresses) {
  Build();
  Seconds(0.5);
  heliops::Pause::p = true;
  HoldGun();
  feed().TouchDown(1, Cx(fc->RectFireMN), Cy(fc->RectFireMN));
  Seconds(1);
  EXPECT_EQ(Bullets(), 0);
  EXPECT_EQ(Missiles(), 0);
  EXPECT_EQ(fc->RectFire, fc->RectFireN);
  EXPECT_EQ(fc->RectFireM, fc->RectFireMN);
}

TEST_F(FullCockpit, DestroyedCrosshairMuzzlesAndLauncherDoNotStopTheGun) {
  Build();
  Seconds(0.5);
  hx::Destroy(cross);
  // The left muzzle is the one due to fire first, so its loss affects the very next shot.
  hx::Destroy(left);
  hx::Destroy(missiles->gameObject().ref().get());
  Frames(1);
  HoldGun();
  feed().TouchDown(1, Cx(fc->RectFireMN), Cy(fc->RectFireMN));
  Frames(2);
  EXPECT_EQ(Bullets(), 1);  // from the pivot itself, pushed along the gun
  EXPECT_EQ(Missiles(), 0);
}

}  // namespace

// 0.4 s at 60 frames a second is 24 frames, however the frame times add up.
TEST_F(FullCockpit, HeldGunShotsAreTwentyFourFramesApart) {
  Build();
  HoldGun();
  Seconds(3.0);
  const auto& shots = ShotNote::Bullets();
  ASSERT_GE(shots.size(), 5u);
  for (std::size_t i = 1; i < shots.size(); ++i)
    EXPECT_EQ(std::lround((shots[i].time - shots[i - 1].time) / kDt), 24) << i;
}

TEST_F(FullCockpit, TheFireButtonsFollowTheWindowWhenItChangesSize) {
  Build();
  feed().screenWidth = 800;
  feed().screenHeight = 600;
  Frames(1);
  hx::Rect gn, gp, mn, mp;
  // Fills the four rectangles for the new size through its reference arguments. The component must
  // match them after one frame, including the two currently shown, which are the normal ones as
  // nothing is pressed.
  FireControllerASM::ButtonRects(800, 600, gn, gp, mn, mp);
  EXPECT_EQ(fc->RectFireN, gn);
  EXPECT_EQ(fc->RectFireMP, mp);
  EXPECT_EQ(fc->RectFire, gn);
  EXPECT_EQ(fc->RectFireM, mn);
}
