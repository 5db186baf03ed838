#include "flight/fuel_controler.hpp"

#include "fly_fixture.hpp"

using namespace fly_test;

namespace {

class Fuel : public FlyScene {
 protected:
  void SetUp() override {
    FlyScene::SetUp();
    e.LoadScene("other");  // the fuel runs out into build index 0, "fixture"
    Frames(2);             // requested now, pending after this frame, loaded in the next
    ASSERT_EQ(e.activeSceneName(), "other");
    e.CreateObject("fuelControler")->AddComponent<heliops::fuelControler>()->t1 = 3;
    Frames(1);
  }
};

TEST_F(Fuel, LeavesForTheFirstSceneOnlyAfterTheFlyingTime) {
  Seconds(2.9);
  EXPECT_EQ(e.activeSceneName(), "other");
  Seconds(0.2);
  EXPECT_EQ(e.activeSceneName(), "fixture");
}

TEST_F(Fuel, TheClockStopsWhilePaused) {
  Seconds(2);
  hx::Time::SetTimeScale(0);
  Seconds(10);
  EXPECT_EQ(e.activeSceneName(), "other");
  hx::Time::SetTimeScale(1);
  Seconds(0.9);
  EXPECT_EQ(e.activeSceneName(), "other");
  Seconds(0.2);
  EXPECT_EQ(e.activeSceneName(), "fixture");
}

}  // namespace
