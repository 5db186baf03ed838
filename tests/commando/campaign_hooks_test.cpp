/*
 * Checks the campaign's per-object hooks by building small objects, attaching a hook to each,
 * stepping frames and reading the static counters that the missions share. Pickups are taken,
 * barrels destroyed, dogs hidden and explosives damaged, and each test sets what must count
 * against what must not. The last test goes further and follows a commando from aiming at a
 * helicopter to sitting in it. Since the counters are static, the fixture zeroes them before each
 * test.
 */
#include "commando/campaign_hooks.hpp"

#include <gtest/gtest.h>

#include "commando/gamecontroler.hpp"
#include "commando/level_hooks.hpp"
#include "commando/mission_controller.hpp"
#include "commando/two_player_contrlleer.hpp"
#include "commando/vehicle_hooks.hpp"
#include "flight/follow_target_camera.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/kits/helicopter/heli_flight.hpp"
#include "platform/kits/shooter/fixture.hpp"

using heliops::gamecontroler;
using heliops::MissionController;
using heliops::TwoPlayerContrlleer;
using hx::GameObject;
using hx::Vec3;
using namespace hx::kits;

namespace {

class CampaignHooks : public shooter_test::ShooterWorld {
 protected:
  void SetUp() override {
    ShooterWorld::SetUp();
    // Static fields outlive the engine of a single test, so without these resets a count or flag
    // left by one test would shift the exact values expected by the next.
    gamecontroler::DeadEnemies = 0;
    gamecontroler::ShowKillText = false;
    MissionController::ActivateDestinationPlace = false;
    MissionController::KeyCollected = MissionController::OilSupplyBlast = 0;
    MissionController::KillZombieDog = MissionController::CommunicationBlast = 0;
    TwoPlayerContrlleer::ShowGetInBtn = false;
  }
  FPSPickup* Item(const char* name, Vec3 at) {
    GameObject* o = e.CreateObject(name);
    o->transform().SetPosition(at);
    o->AddComponent<hx::Collider>()->shapes = {hx::Collider::Box({1, 1, 1})};
    o->AddComponent<MinimapMarker>();
    return o->AddComponent<FPSPickup>();
  }
};

TEST_F(CampaignHooks, MissionItemsAndCoinsRaiseTheirCounterTurnTheirMarkerOffAndGo) {
  FPSPlayer* player = Player();
  struct Case {
    const char* what;
    bool mission, key;
    bool destination;
    int coins;
  };
  // A mission item switches the destination on and adds no coin, a key item adds one coin and
  // leaves the destination off, and an item with neither flag changes nothing.
  const Case cases[] = {{"mission item", true, false, true, 0},
                        {"gold coin", false, true, false, 1},
                        {"plain item", false, false, false, 0}};
  for (const Case& c : cases) {
    // Cleared for each case, or the coin row would still see the destination switched on by the
    // mission row.
    MissionController::ActivateDestinationPlace = false;
    MissionController::KeyCollected = 0;
    FPSPickup* p = Item(c.what, {0, 0.5f, 2});
    p->IsMission = c.mission;
    p->IsKeyCollect = c.key;
    heliops::campaignhooks::MissionPickup(*p);
    // Fetched before the pickup is taken, because the marker is checked in the short span after
    // Take and before the frame that removes the object.
    GameObject* o = &p->gameObject();
    auto* marker = o->GetComponent<MinimapMarker>();
    Frames(1);
    ASSERT_TRUE(p->Take(*player)) << c.what;
    EXPECT_EQ(MissionController::ActivateDestinationPlace, c.destination) << c.what;
    EXPECT_EQ(MissionController::KeyCollected, c.coins) << c.what;
    EXPECT_EQ(marker->enabled(), !c.mission && !c.key) << c.what;
    Frames(1);
    EXPECT_EQ(e.Find(c.what), nullptr) << c.what << " is removed";
  }
}

TEST_F(CampaignHooks, ABarrelCountsWhenDestroyedInTheBarrelMission) {
  // Both missions destroy the same two objects. In mission 3 the count must be 1, so the crate
  // adds nothing although it carries the same hook; in mission 5 the barrel must not count either.
  for (int mission : {3, 5}) {
    MissionController::OilSupplyBlast = 0;
    e.store().SetInt("CurrentLevels", mission);
    GameObject* barrel = e.CreateObject("BarrelGameObject");
    heliops::campaignhooks::Barrel(*barrel->AddComponent<MinimapMarker>());
    GameObject* other = e.CreateObject("Crate");
    heliops::campaignhooks::Barrel(*other->AddComponent<MinimapMarker>());
    Frames(1);
    e.Destroy(barrel);
    e.Destroy(other);
    Frames(1);
    EXPECT_EQ(MissionController::OilSupplyBlast, mission == 3 ? 1 : 0) << mission;
  }
}

TEST_F(CampaignHooks, AZombieDogCountsOnceAndIsNoKill) {
  GameObject* dog = e.CreateObject("Dog");
  auto* m = dog->AddComponent<MinimapMarker>();
  // The dog carries the ordinary kill hook as well, so the zero kill count below shows that the
  // zombie dog hook keeps the death out of the normal tally.
  heliops::levelhooks::KillHook(*m);
  heliops::campaignhooks::ZombieDog(*m);
  Frames(1);
  m->HideEnemy();
  // The second call must not count the same dog again.
  m->HideEnemy();
  EXPECT_EQ(MissionController::KillZombieDog, 1);
  EXPECT_EQ(gamecontroler::DeadEnemies, 0);
  EXPECT_FALSE(gamecontroler::ShowKillText);
  EXPECT_FALSE(m->enabled());
}

TEST_F(CampaignHooks, AMissionExplosiveCountsOnceWhenItBlows) {
  GameObject* mast = e.CreateObject("CommunicationSystem");
  auto* x = mast->AddComponent<Explosive>();
  x->HitPoints = 20;
  x->DestroyDelay = -1;
  heliops::campaignhooks::MissionExplosive(*x);
  Frames(1);
  // Of 20 hit points 10 remain, so nothing counts yet. The next 15 use them up and count once, and
  // the last 15 hit an explosive that has already blown.
  x->ApplyDamage(10, nullptr);
  EXPECT_EQ(MissionController::CommunicationBlast, 0);
  x->ApplyDamage(15, nullptr);
  x->ApplyDamage(15, nullptr);
  EXPECT_EQ(MissionController::CommunicationBlast, 1);
}

TEST_F(CampaignHooks, AHealthyCommandoBoardsTheHelicopterHeAimsAt) {
  FPSPlayer* player = Player();
  heliops::vehiclehooks::GetInPrompt(*player);
  GameObject* holder = e.CreateObject("TwoPlayerContrlleer");
  auto* sw = holder->AddComponent<TwoPlayerContrlleer>();
  sw->RfpsPlayer = &player->gameObject();
  GameObject* heli = e.CreateObject("Mi24 2");
  heli->transform().SetPosition({0, 0, 2.5f});
  heli->AddComponent<hx::Collider>()->shapes = {hx::Collider::Box({2, 3, 2}, {0, 1.5f, 0})};
  auto* body = heli->AddComponent<hx::Rigidbody>();
  body->isKinematic = true;
  // Flight starts switched off, so finding it enabled later proves that boarding turned it on.
  heli->AddComponent<HeliFlight>()->setEnabled(false);
  heliops::vehiclehooks::HelicopterPickup(*heli->AddComponent<FPSPickup>());
  Frames(3);
  EXPECT_TRUE(TwoPlayerContrlleer::ShowGetInBtn) << "aiming at the helicopter offers the button";
  ASSERT_TRUE(player->FullHealth());
  ASSERT_TRUE(player->Use());
  EXPECT_FALSE(sw->IsRFPS);
  EXPECT_EQ(heliops::FollowTargetCamera::HelicopterNumber, 2);
  EXPECT_TRUE(heli->GetComponent<HeliFlight>()->enabled());
  Frames(1);
  EXPECT_NE(e.Find("Mi24 2"), nullptr) << "the helicopter stays";
  EXPECT_FALSE(player->Controllable) << "riding, the commando takes no orders";
}

}  // namespace
