/*
 * Puts a dormant aircraft out of range of the tagged player, then moves the player in and away
 * again with a frame after each move. The activation component must switch flight, reaction and
 * pilot on, then leave them on.
 */
#include "flight/heli_activation.hpp"

#include "flight_fixture.hpp"
#include "platform/kits/flight_combat/aircraft.hpp"

using namespace flight_test;
using hx::GameObject;

TEST_F(MissionPieces, DormantAircraftWakesOnceThePlayerComesCloseAndStaysAwake) {
  GameObject* heli = e.CreateObject("Appache");
  heli->tag = "Player";
  heli->transform().SetPosition({0, 0, 600});
  GameObject* mi24 = e.CreateObject("Mi24");
  auto* flight = mi24->AddComponent<hx::kits::FlightSystem>();
  auto* reaction = mi24->AddComponent<hx::kits::HitReaction>();
  auto* pilot = mi24->AddComponent<hx::kits::AIPilot>();
  for (hx::Component* c : std::initializer_list<hx::Component*>{flight, reaction, pilot}) c->setEnabled(false);
  auto* wake = mi24->AddComponent<heliops::HeliActivation>();
  wake->ActivationDistance = 500;
  flight->SpeedMin = 0;
  e.Step(kDt);

  heli->transform().SetPosition({0, 0, 500});  // not strictly closer
  e.Step(kDt);
  EXPECT_FALSE(wake->chk);
  EXPECT_FALSE(pilot->enabled());
  heli->transform().SetPosition({0, 0, 499.9f});
  e.Step(kDt);
  EXPECT_TRUE(wake->chk);
  EXPECT_TRUE(flight->enabled() && reaction->enabled() && pilot->enabled());
  heli->transform().SetPosition({0, 0, 5000});
  e.Step(kDt);
  EXPECT_TRUE(pilot->enabled());

  hx::Destroy(heli);  // a missing player leaves it be
  // Destruction takes effect at the end of a frame, so the second step is the first one that runs
  // without a player.
  e.Step(kDt);
  e.Step(kDt);
}
