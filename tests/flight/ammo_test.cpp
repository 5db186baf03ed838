/*
 * Checks that each spawned shot adds its price once to the account on the object tagged Player,
 * and that the account is reset on that object's first frame.
 */
#include "flight/ammo_used_cost.hpp"
#include "flight/ammocontroller.hpp"
#include "flight_fixture.hpp"

using namespace flight_test;
using hx::GameObject;

TEST_F(MissionPieces, EachChargedShotAddsItsPriceOnce) {
  e.RegisterPrefab("charged", [](hx::Engine& en) {
    GameObject* o = en.CreateObject("charged");
    o->AddComponent<heliops::ammocontroller>()->ammoPrice = 50;
    return o;
  });
  hx::Instantiate("charged", {}, {});  // no player yet: charges nothing, breaks nothing
  e.Step(kDt);
  GameObject* heli = e.CreateObject("Appache");
  heli->tag = "Player";
  auto* cost = heli->AddComponent<heliops::AmmoUsedCost>();
  cost->AmmoUsedPrice = 999;
  e.Step(kDt);
  EXPECT_EQ(cost->AmmoUsedPrice, 0);  // the account starts at the helicopter's first frame
  for (int i = 0; i < 3; ++i) hx::Instantiate("charged", {}, {});
  e.Step(kDt);
  // A shot that charged again on a later frame would show here: three shots at 50 must stay at
  // 150.
  e.Step(kDt);
  EXPECT_EQ(cost->AmmoUsedPrice, 150);
}
