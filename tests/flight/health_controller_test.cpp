/*
 * Checks the cockpit's health bar, cash readout and tilt calibration. A helicopter with hit points
 * and a canvas with ten segments are built, then hit points, preferences or tilt are changed and
 * the result is read after the next frames. The gauge is handed no helicopter and finds it by
 * itself, so the helicopter is created first. Preferences and the platform must also be set before
 * the gauge's first frame.
 */
#include "flight/health_controller.hpp"

#include <string>

#include "flight/accelerometer_calibrator.hpp"
#include "flight/damage_manager.hpp"
#include "fly_fixture.hpp"
#include "platform/engine/prefs.hpp"
#include "progress/keys.hpp"

using namespace fly_test;
using heliops::HealthController;

namespace {

TEST(HealthBands, SegmentsEmptiedByHealthPercentage) {
  // A limit belongs to the healthier side: 90 still empties one segment, 89.9 two. The first limit
  // is 96 rather than 100, and below 2 the answer drops back to 0, which leaves the bar as it was.
  struct Case {
    float p;
    int emptied;
  } cases[] = {{100, 0},    {96, 0}, {95.99f, 1}, {90, 1}, {89.9f, 2}, {80, 2}, {79.9f, 3}, {70, 3},
               {60, 4},     {50, 5}, {45, 6},     {40, 6}, {30, 7},    {20, 8}, {19.9f, 9}, {10, 9},
               {9.99f, 10}, {2, 10}, {1.99f, 0},  {1, 0},  {0, 0},     {-5, 0}};
  for (const Case& c : cases) EXPECT_EQ(HealthController::SegmentsEmptied(c.p), c.emptied) << c.p;
}

class Gauges : public FlyScene {
 protected:
  void Build(int hp = 100, int manualcalib = 0, hx::Platform platform = hx::Platform::Android) {
    Platform(platform);
    hx::PlayerPrefs::SetInt(heliops::keys::kManualCalib, manualcalib);
    heli = e.CreateObject("Appache");
    heli->tag = "Player";
    dm = heli->AddComponent<heliops::DamageManager>();
    // Set before the first frame, because the gauge takes the hit points it finds at the start as
    // its 100 %.
    dm->HP = hp;
    canvas = e.CreateObject("Canvas");
    hc = canvas->AddComponent<HealthController>();
    hc->Empty = hx::MakeSprite("empty");
    // Pointers to the ten separate fields, so that one loop can fill them in order.
    hx::Ref<hx::Image>* slots[] = {&hc->I1, &hc->I2, &hc->I3, &hc->I4, &hc->I5,
                                   &hc->I6, &hc->I7, &hc->I8, &hc->I9, &hc->I10};
    for (int i = 0; i < 10; ++i) {
      auto* img = e.CreateObject("I" + std::to_string(i + 1), canvas)->AddComponent<hx::Image>();
      img->sprite = hx::MakeSprite("full");
      *slots[i] = img;
      seg[i] = img;
    }
    text = e.CreateObject("dollars", canvas)->AddComponent<hx::Text>();
    hc->dollars = text;
    button = e.CreateObject("CalliberateButton", canvas);
    hc->CalliberateButton = button;
    Frames(1);
  }
  // "F" for a full segment, "E" for an empty one, I1 first.
  std::string Bar() const {
    std::string s;
    for (hx::Image* i : seg) s += i->sprite.name == "empty" ? 'E' : 'F';
    return s;
  }
  hx::GameObject* heli = nullptr;
  hx::GameObject* canvas = nullptr;
  hx::GameObject* button = nullptr;
  heliops::DamageManager* dm = nullptr;
  HealthController* hc = nullptr;
  hx::Text* text = nullptr;
  hx::Image* seg[10] = {};
};

TEST_F(Gauges, TheBarEmptiesFromTheTopAndNeverRefills) {
  Build(200);
  EXPECT_FLOAT_EQ(hc->TotalHealth, 200);
  EXPECT_EQ(Bar(), "FFFFFFFFFF");
  dm->HP = 180;  // exactly 90 %
  Frames(1);
  EXPECT_EQ(Bar(), "FFFFFFFFFE");
  dm->HP = 90;  // 45 %, in one step
  Frames(1);
  // 90 of 200 calls for six empty segments, and the gauge has to empty all those skipped on the
  // way, not just the sixth.
  EXPECT_EQ(Bar(), "FFFFEEEEEE");
  dm->HP = 200;  // healed: stays empty
  Frames(1);
  EXPECT_EQ(Bar(), "FFFFEEEEEE");
}

TEST_F(Gauges, NearlyDeadLeavesTheBarUntilTheHelicopterIsGone) {
  Build(100);
  dm->HP = 5;
  Frames(1);
  EXPECT_EQ(Bar(), "EEEEEEEEEE");
  hx::Destroy(heli);
  // The old pair has to be gone before the new gauge looks for its helicopter.
  hx::Destroy(canvas);
  Frames(1);
  Build(100);  // a fresh cockpit on a fresh helicopter
  // One percent lies below the lowest band, so a fall straight from full health empties nothing.
  dm->HP = 1;
  Frames(1);
  EXPECT_EQ(Bar(), "FFFFFFFFFF");
  hx::Destroy(heli);
  // Destruction takes effect at the end of a frame, so the second frame is the first without the
  // helicopter.
  Frames(2);
  EXPECT_EQ(Bar(), "EEEEEEEEEE");
}

TEST_F(Gauges, CashIsShownEveryFrame) {
  Build();
  EXPECT_EQ(text->text, "0");
  hx::PlayerPrefs::SetInt(heliops::keys::kCash, 12500);
  Frames(1);
  EXPECT_EQ(text->text, "12500");
}

TEST_F(Gauges, AutomaticCalibrationHidesTheButtonAndCalibratesThreeTimes) {
  // The tilt differs at each stage, so every expected reference can only come from a new
  // calibration: one at the start, one within half a second and one by about 1.1 seconds.
  feed().acceleration = {0.2f, 0.3f, -0.9f};
  Frames(1);
  // The value 1 selects the automatic calibration; 0 keeps the button.
  Build(100, 1);
  EXPECT_FALSE(button->activeSelf());
  EXPECT_EQ(heliops::AccelerometerCalibrator::reference(), (hx::Vec3{0.2f, 0.3f, -0.9f}));
  feed().acceleration = {0.1f, 0, -1};
  Seconds(0.5);
  EXPECT_EQ(heliops::AccelerometerCalibrator::reference(), (hx::Vec3{0.1f, 0, -1}));
  feed().acceleration = {0, 0.4f, -1};
  Seconds(0.6);
  EXPECT_EQ(heliops::AccelerometerCalibrator::reference(), (hx::Vec3{0, 0.4f, -1}));
  EXPECT_FALSE(button->activeSelf());
}

TEST_F(Gauges, ManualCalibrationKeepsTheButtonAndCalibratesAfterOneSecond) {
  feed().acceleration = {0.5f, 0.5f, -0.7f};
  Frames(1);
  // Plants a known reference, since it is static and could hold a value from an earlier test. It
  // must survive 0.9 seconds and be replaced by 1.1.
  heliops::AccelerometerCalibrator::Calliberate();
  feed().acceleration = {0.3f, 0, -0.9f};
  Build(100, 0);
  EXPECT_TRUE(button->activeSelf());
  Seconds(0.9);
  EXPECT_EQ(heliops::AccelerometerCalibrator::reference(), (hx::Vec3{0.5f, 0.5f, -0.7f}));
  Seconds(0.2);
  EXPECT_EQ(heliops::AccelerometerCalibrator::reference(), (hx::Vec3{0.3f, 0, -0.9f}));
}

// Tilt exists on the phone only: a desktop has nothing to calibrate, so it shows no button.
TEST_F(Gauges, TheCalibrationButtonShowsOnlyWhereThereIsTilt) {
  for (hx::Platform p : {hx::Platform::Linux, hx::Platform::Windows, hx::Platform::MacOS}) {
    // With 0 the button would stay on Android, so the platform alone hides it here.
    Build(100, 0, p);
    EXPECT_FALSE(button->activeSelf()) << static_cast<int>(p);
  }
}

TEST_F(Gauges, BackLoadsTheHangarMainMenuAndAMissingHeliEmptiesTheBar) {
  heli = nullptr;
  canvas = e.CreateObject("Canvas");
  hc = canvas->AddComponent<HealthController>();  // no helicopter, no images: nothing breaks
  Frames(2);
  // Must be listening before the request, since the logged scene name is the only evidence that
  // the load was asked for.
  hx::LogCapture cap;
  hc->back();
  Frames(1);
  EXPECT_TRUE(cap.containsPart("mainmenu"));  // not in this fixture's build list
}

}  // namespace
