/*
 * Checks that running out of fuel loads the first scene, that the clock obeys the time scale, and
 * that the gauge shows the time left. SetUp moves to the second scene first, so a return to
 * "fixture" is visible, then creates the fuel clock with 3 s.
 */
#include "flight/fuel_controler.hpp"

#include <limits>

#include "flight/fuel_gauge.hpp"
#include "fly_fixture.hpp"
#include "platform/ui/ui.hpp"

using namespace fly_test;

namespace {

class Fuel : public FlyScene {
 protected:
  void SetUp() override {
    FlyScene::SetUp();
    e.LoadScene("other");  // the fuel runs out into build index 0, "fixture"
    Frames(2);             // requested now, pending after this frame, loaded in the next
    ASSERT_EQ(e.activeSceneName(), "other");
    fuel = e.CreateObject("fuelControler")->AddComponent<heliops::fuelControler>();
    fuel->t1 = 3;
    Frames(1);
  }
  heliops::fuelControler* fuel = nullptr;
};

TEST_F(Fuel, LeavesForTheFirstSceneOnlyAfterTheFlyingTime) {
  // With the frame from SetUp this is about 2.92 s; the next 12 frames pass 3 s and leave a few
  // for the scene load to complete.
  Seconds(2.9);
  EXPECT_EQ(e.activeSceneName(), "other");
  Seconds(0.2);
  EXPECT_EQ(e.activeSceneName(), "fixture");
}

TEST_F(Fuel, TheClockStopsWhilePaused) {
  Seconds(2);
  hx::Time::SetTimeScale(0);
  // Frames still run here, but at time scale 0 they add no game time, so about 1 s of fuel
  // remains.
  Seconds(10);
  EXPECT_EQ(e.activeSceneName(), "other");
  hx::Time::SetTimeScale(1);
  Seconds(0.9);
  EXPECT_EQ(e.activeSceneName(), "other");
  Seconds(0.2);
  EXPECT_EQ(e.activeSceneName(), "fixture");
}

TEST(FuelGauge, ShowsMinutesAndSecondsRoundedUp) {
  struct Case {
    float left;
    const char* text;
  } cases[] = {{600, "FUEL 10:00"},
               {545, "FUEL 9:05"},
               {59.2f, "FUEL 1:00"},
               {0.01f, "FUEL 0:01"},
               {0, "FUEL 0:00"},
               {-4, "FUEL 0:00"},
               {std::numeric_limits<float>::quiet_NaN(), "FUEL 0:00"}};
  // Rounding up keeps the display above zero while any fuel is left: 59.2 shows 1:00 and 0.01
  // shows 0:01. Negative and NaN inputs show 0:00.
  for (const Case& c : cases) EXPECT_EQ(heliops::FuelGauge::Format(c.left), c.text) << c.left;
}

// The readout counts down with the mission's clock, stops with it, and warns as the end nears.
TEST_F(Fuel, TheGaugeFollowsTheClockAndWarnsNearTheEnd) {
  fuel->t1 = 90;
  auto* text = e.CreateObject("FuelText")->AddComponent<hx::Text>();
  auto* gauge = text->gameObject().AddComponent<heliops::FuelGauge>();
  gauge->fuel = fuel;
  gauge->FuelText = text;
  // One frame uses 1/60 s, and rounding up still gives 1:30.
  Frames(1);
  EXPECT_EQ(text->text, "FUEL 1:30");
  const hx::Color normal = text->color;
  Seconds(40);
  EXPECT_EQ(text->text, "FUEL 0:50");
  EXPECT_LT(text->color.b, normal.b);  // amber
  hx::Time::SetTimeScale(0);
  Seconds(5);
  EXPECT_EQ(text->text, "FUEL 0:50");
  hx::Time::SetTimeScale(1);
  Seconds(35);
  EXPECT_EQ(text->text, "FUEL 0:15");
  EXPECT_LT(text->color.g, 0.5f);  // red
}

}  // namespace
