/*
 * Checks the drag-to-spin turntable and the screen-drawn BACK button frame by frame, each on a
 * tiny scene of its own. The spinner tests keep the horizontal mouse axis at a constant 2, so with
 * a rotation speed of 5 each steering frame turns the model 10 degrees, and they compare the
 * measured turn with the angle kept in the store. The button tests feed a pointer or finger at
 * given positions, then look at the draw list, the played sounds and the active scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "hangar/reset.hpp"
#include "hangar/scroll_horizontal.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/input/input.hpp"
#include "platform/store/store.hpp"
#include "platform/ui/gui.hpp"
#include "progress/keys.hpp"

namespace {

constexpr double kDt = 1.0 / 60.0;
namespace keys = heliops::keys;

class Spinner : public ::testing::Test {
 protected:
  void SetUp() override {
    e.AddScene(0, "turntable", [](hx::SceneBuild& b) {
      hx::GameObject* model = b.engine.CreateObject("Model");
      auto* s = b.engine.CreateObject("Spinner")->AddComponent<heliops::ScrollHorizontal>();
      s->target = model;
      s->rotationSpeed = 5;
      s->lerpSpeed = 2;
    });
    e.inputFeed().axes["Mouse X"] = 2;
    e.LoadFirstScene(0);
    Frame();
  }
  // Each frame adds the model's turn about the vertical axis to `turned` (unwrapped degrees).
  void Frame() {
    e.Step(kDt);
    if (hx::GameObject* m = e.Find("Model")) {
      const hx::Vec3 f = m->transform().forward();
      const float facing = std::atan2(f.x, f.z) * 57.29578f;
      // DeltaAngle takes the short way round, so a step from 175 to -175 counts as +10 and the
      // total can pass 180.
      turned += hx::DeltaAngle(facing_, facing);
      facing_ = facing;
    }
  }
  float Yaw() const { return turned; }
  float Xangle() { return e.store().GetFloat(keys::kXangle); }
  void Hold(int frames) {
    // The button stays down afterwards, so successive Hold calls extend one press until Release.
    e.inputFeed().mouse[0] = true;
    for (int i = 0; i < frames; ++i) Frame();
  }
  void Release() {
    e.inputFeed().mouse[0] = false;
    // This is already the first coasting frame.
    Frame();
  }
  hx::Engine e;
  float turned = 0;

 private:
  float facing_ = 0;
};

TEST_F(Spinner, QuickTapsDoNotTurnTheModel) {
  // After a release the third held frame steers, so two frames is the longest press that must
  // leave the model still.
  for (int frames : {1, 2}) {
    Hold(frames);
    Release();
    Frame();
  }
  EXPECT_FLOAT_EQ(Yaw(), 0);
  EXPECT_FLOAT_EQ(Xangle(), 0);
}

TEST_F(Spinner, DragFollowsFromTheFourthHeldFrameThenCoasts) {
  float last = 0;
  for (int frame = 1; frame <= 10; ++frame) {
    Hold(1);
    const float step = Yaw() - last;
    last = Yaw();
    EXPECT_NEAR(step, frame < 4 ? 0 : 10, 1e-3) << "held frame " << frame;
  }
  // Frames 4 to 10 steer: seven frames of 10 degrees.
  EXPECT_NEAR(Xangle(), 70, 1e-3);
  // After the release the spin decays by dt x lerpSpeed each frame.
  Release();
  // The decay is applied before the turn: 2 x (1 - 2/60) is about 1.933, so the release frame
  // turns about 9.67 degrees.
  float speed = 2 * (1 - static_cast<float>(kDt) * 2);
  EXPECT_NEAR(Yaw() - last, speed * 5, 1e-3);
  float prev = Yaw();
  for (int i = 0; i < 20; ++i) {
    Frame();
    speed *= 1 - static_cast<float>(kDt) * 2;
    EXPECT_NEAR(Yaw() - prev, speed * 5, 1e-3);
    prev = Yaw();
  }
  EXPECT_NEAR(Xangle(), Yaw(), 1e-2);
}

TEST_F(Spinner, AfterAReleaseTheThirdHeldFrameSteers) {
  Hold(5);
  Release();
  // Each frame keeps 29/30 of the speed, which leaves about a billionth after 600.
  for (int i = 0; i < 600; ++i) Frame();  // coast to a stop
  const float before = Yaw();
  Hold(2);
  EXPECT_NEAR(Yaw(), before, 1e-3);
  Hold(1);
  EXPECT_NEAR(Yaw() - before, 10, 1e-3);
}

TEST_F(Spinner, ASecondFingerStopsTheSpinAtOnce) {
  e.inputFeed().TouchDown(0, 500, 300);  // the first finger is the primary pointer
  for (int i = 0; i < 6; ++i) Frame();
  const float spun = Yaw();
  ASSERT_GT(spun, 0);
  const float xangle = Xangle();
  e.inputFeed().TouchDown(1, 700, 300);
  Frame();
  EXPECT_FLOAT_EQ(Yaw(), spun);
  EXPECT_FLOAT_EQ(Xangle(), xangle);
  e.inputFeed().TouchLift(1);
  e.inputFeed().TouchLift(0);
  Frame();
  Frame();
  EXPECT_NEAR(Yaw(), spun, 1e-3);  // nothing left to coast
}

TEST_F(Spinner, CoastingAtZeroLeavesXangleAlone) {
  e.store().SetFloat(keys::kXangle, 42.5f);
  // Mouse X still reads 2 here, but without a press it must neither turn the model nor touch the
  // stored angle.
  for (int i = 0; i < 100; ++i) Frame();
  EXPECT_FLOAT_EQ(Xangle(), 42.5f);
  EXPECT_FLOAT_EQ(Yaw(), 0);
}

TEST_F(Spinner, AMissingTargetStillCountsTheTurn) {
  hx::Destroy(e.Find("Model"));
  Frame();
  Hold(5);
  // With the model gone the measured turn stands still, so the stored angle is read: held frames 4
  // and 5 give 2 x 10.
  EXPECT_NEAR(Xangle(), 20, 1e-3);
}

class BackButton : public ::testing::Test {
 protected:
  void SetUp() override {
    e.AddScene(0, "somewhere", [](hx::SceneBuild& b) {
      b.engine.CreateObject("Reset")->AddComponent<heliops::Reset>()->click = hx::MakeClip("click");
    });
    e.AddScene(1, "mainmenu", [](hx::SceneBuild&) {});
    e.LoadFirstScene(0);
    e.Step(kDt);
  }
  hx::Engine e;
};

TEST_F(BackButton, RectangleScalesWithTheScreen) {
  struct Case {
    int w, h;
    hx::Rect rect;
  };
  // x, y, width and height are 15%, 4%, 10% and 15% of the screen: 1280 gives 192 and 128, 720
  // gives 28.8 and 108.
  for (const Case c : {Case{1280, 720, {192, 28.8f, 128, 108}}, Case{960, 720, {144, 28.8f, 96, 108}},
                       Case{1680, 720, {252, 28.8f, 168, 108}}}) {
    e.inputFeed().screenWidth = c.w;
    e.inputFeed().screenHeight = c.h;
    e.Step(kDt);
    // One entry on every pass also shows that the list does not grow from frame to frame.
    ASSERT_EQ(e.gui().drawList.size(), 1u);
    const hx::GuiItem& item = e.gui().drawList[0];
    EXPECT_EQ(item.kind, hx::GuiItem::Kind::Button);
    EXPECT_EQ(item.text, "BACK");
    EXPECT_FLOAT_EQ(item.rect.x, c.rect.x);
    EXPECT_FLOAT_EQ(item.rect.y, c.rect.y);
    EXPECT_FLOAT_EQ(item.rect.width, c.rect.width);
    EXPECT_FLOAT_EQ(item.rect.height, c.rect.height);
  }
}

TEST_F(BackButton, AClickOutsideDoesNothingAndOneInsideReturnsToTheMenu) {
  auto click = [&](float x, float y) {
    e.inputFeed().PointerGui(x, y);
    e.inputFeed().mouse[0] = true;
    e.Step(kDt);
    e.inputFeed().mouse[0] = false;
    e.Step(kDt);
    e.Step(kDt);
  };
  click(191, 60);  // just left of the button at 1280 x 720
  EXPECT_EQ(e.activeSceneName(), "somewhere");
  EXPECT_TRUE(e.audio().played.empty());
  click(200, 60);
  EXPECT_EQ(e.activeSceneName(), "mainmenu");
  EXPECT_EQ(e.audio().played, std::vector<std::string>{"click"});
}

TEST_F(BackButton, ATapReturnsToTheMenuWithAClick) {
  e.inputFeed().TouchDown(0, 200, 60);
  e.Step(kDt);
  e.inputFeed().TouchLift(0);
  e.Step(kDt);
  e.Step(kDt);
  EXPECT_EQ(e.activeSceneName(), "mainmenu");
  EXPECT_EQ(e.audio().played, std::vector<std::string>{"click"});
}

}  // namespace
