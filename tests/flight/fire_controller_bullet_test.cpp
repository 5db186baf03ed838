/*
 * Checks the bullet gun of the cockpit through simulated touches: where its button sits, when it
 * fires and what keeps it silent. Touches go in through the input feed and take effect at the next
 * stepped frame. Each bullet that comes alive notes its time and place in a static list, which the
 * rig empties before each test, and the assertions read the shots back from there.
 */
#include "flight/fire_controller_bullet.hpp"

#include "gun_rig.hpp"

using namespace fly_test;
using heliops::FireControllerBullet;

namespace {

class SimpleCockpit : public GunRig {
 protected:
  void Build() {
    fc = pivot->AddComponent<FireControllerBullet>();
    fc->Crosshair = cross;
    fc->bullet = "testbullet";
    Frames(1);
  }
  void Tap() {
    // Aims at the normal rectangle, which is the one that counts while the button is up. The touch
    // needs a frame of its own before the lift, so one tap costs two frames.
    feed().TouchDown(0, Cx(fc->RectFireN), Cy(fc->RectFireN));
    Frames(1);
    feed().TouchLift(0);
    Frames(1);
  }
  FireControllerBullet* fc = nullptr;
};

TEST_F(SimpleCockpit, ButtonRectangles) {
  Build();
  const float W = 1280, H = 720;
  // On 1280 x 720 this is (1088, 540, 144, 144). Both sides come from the height, which keeps the
  // button square on any screen shape.
  EXPECT_EQ(fc->RectFireN, (hx::Rect{0.85f * W, 0.75f * H, 0.2f * H, 0.2f * H}));
  EXPECT_EQ(fc->RectFireP, (hx::Rect{0.838f * W, 0.743f * H, 0.22f * H, 0.22f * H}));
  EXPECT_EQ(fc->RectFire, fc->RectFireN);
}

TEST_F(SimpleCockpit, EveryNewTouchFiresAtOnceFromThePivot) {
  Build();
  for (int i = 0; i < 4; ++i) Tap();  // two frames apart, far quicker than any cadence
  ASSERT_EQ(Bullets(), 4);
  EXPECT_FLOAT_EQ(ShotNote::Bullets()[0].pos.x, 0);
  // The pivot sits 2 in front of a helicopter at the origin, so a shot from the body would show z
  // = 0.
  EXPECT_FLOAT_EQ(ShotNote::Bullets()[0].pos.z, 2);
  EXPECT_EQ(fc->RectFire, fc->RectFireN);
}

TEST_F(SimpleCockpit, HeldItFiresEveryFifthOfASecond) {
  Build();
  Seconds(0.3);
  feed().TouchDown(0, Cx(fc->RectFireN), Cy(fc->RectFireN));
  Frames(1);
  ASSERT_EQ(Bullets(), 1);  // the touch's own shot
  Seconds(1.0);
  const auto& s = ShotNote::Bullets();
  ASSERT_GE(s.size(), 5u);
  // Starts at the third shot because the first belongs to the touch itself, and the gap after it
  // is not part of the cadence.
  for (std::size_t i = 2; i < s.size(); ++i) {
    EXPECT_GE(s[i].time - s[i - 1].time, 0.2 - 1e-9);
    EXPECT_LE(s[i].time - s[i - 1].time, 0.2 + kDt + 1e-9);
  }
  EXPECT_EQ(fc->RectFire, fc->RectFireP);
}

TEST_F(SimpleCockpit, OffTheConeOrPausedItNeitherFiresNorPresses) {
  Build();
  AimAt(30);
  Frames(1);
  Tap();
  EXPECT_EQ(Bullets(), 0);
  EXPECT_FALSE(CrosshairShown());
  // Back on target, so the pause alone has to hold the fire.
  AimAt(5);
  heliops::Pause::p = true;
  Frames(1);
  feed().TouchDown(0, Cx(fc->RectFireN), Cy(fc->RectFireN));
  Seconds(0.5);
  EXPECT_EQ(Bullets(), 0);
  EXPECT_EQ(fc->RectFire, fc->RectFireN);
}

}  // namespace

TEST_F(SimpleCockpit, HeldShotsAreTwelveFramesApart) {
  Build();
  Seconds(0.3);
  feed().TouchDown(0, Cx(fc->RectFireN), Cy(fc->RectFireN));
  Seconds(2.0);
  const auto& s = ShotNote::Bullets();
  ASSERT_GE(s.size(), 6u);
  // 0.2 s is 12 frames at 60 per second. The test above would also accept 13, so this one catches
  // a timer that slips by a frame.
  for (std::size_t i = 2; i < s.size(); ++i) EXPECT_EQ(std::lround((s[i].time - s[i - 1].time) / kDt), 12) << i;
}
