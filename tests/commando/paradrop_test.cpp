/*
 * Follows the paradrop from the flying carrier to the missions scene: the jump or the automatic
 * drop releases the soldier, three seconds later the parachute replaces the free fall, and the
 * landing stores a position that the next scene gives to the player. The fixture builds carrier,
 * soldier and cut scene by hand and steps the engine until each stage is due. The stages share the
 * rig object and the stored PlayerX, PlayerY and PlayerZ. Two smaller tests cover the text and
 * child-releasing helpers and the route kit that moves the carrier.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "commando/carrier_drop.hpp"
#include "commando/cut_scene_controller.hpp"
#include "commando/player_position_controller.hpp"
#include "commando/remove.hpp"
#include "commando/solider_controller.hpp"
#include "commando/text_activation.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/physics_bridge.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/kits/flight_combat/route_patrol.hpp"

using namespace heliops;
using hx::GameObject;
using hx::Vec3;

namespace {

constexpr double kDt = 1.0 / 60.0;

// A carrier flying east at 250 m over flat ground; the drop point is its second route point.
class Paradrop : public ::testing::Test {
 protected:
  hx::Engine e;
  CutSceneController* cut = nullptr;
  SoliderController* soldier = nullptr;
  CarrierDrop* drop = nullptr;
  GameObject *carrier = nullptr, *rig = nullptr, *freeFall = nullptr, *chute = nullptr;

  void SetUp() override {
    CutSceneController::isInAir = false;
    e.AddScene(0, "Menu", [](hx::SceneBuild&) {});
    e.AddScene(2, "Paradrop", [this](hx::SceneBuild& b) { Build(b.engine); });
    e.AddScene(3, "CampaignMissions", [](hx::SceneBuild& b) {
      GameObject* player = b.engine.CreateObject("RFPSPlayer");
      // Neither the origin nor a landing point, so a player found at either was put there by the
      // PlayerPositionController.
      player->transform().SetPosition({5, 5, 5});
      b.engine.CreateObject("PlayerPositionController")->AddComponent<PlayerPositionController>()->RFPSPlayer = player;
    });
  }
  void Build(hx::Engine& en) {
    GameObject* ground = en.CreateObject("Terrain");
    ground->transform().SetPosition({0, -1, 0});
    ground->AddComponent<hx::Collider>()->shapes = {hx::Collider::Box({2000, 2, 2000})};
    carrier = en.CreateObject("Carrier");
    carrier->transform().SetPosition({0, 250, 0});
    auto* route = carrier->AddComponent<hx::kits::RoutePatrol>();
    route->Speed = 40;
    // At 40 m/s the second point, x = 200, is five seconds away. With a DropDistance of 20 the
    // drop falls due at x = 180, after about four and a half.
    for (float x : {0.0f, 200.0f, 400.0f}) {
      GameObject* p = en.CreateObject("Point");
      p->transform().SetPosition({x, 250, 0});
      route->Points.push_back(p);
    }
    drop = carrier->AddComponent<CarrierDrop>();
    drop->DropDistance = 20;
    // A child of the carrier, 3 m below it, so it is carried along for as long as it stays
    // attached. It is inactive until somebody jumps.
    rig = en.CreateObject("SoilderRig", carrier);
    rig->transform().SetLocalPosition({0, -3, 0});
    rig->SetActive(false);
    auto* trigger = rig->AddComponent<hx::Collider>();
    trigger->shapes = {hx::Collider::Capsule(0.4f, 1.8f)};
    // A trigger reports contact without being stopped by it, so the landing is noticed by touching
    // the ground and not by coming to rest.
    trigger->isTrigger = true;
    rig->AddComponent<hx::Rigidbody>();
    freeFall = en.CreateObject("Soilder", rig);
    chute = en.CreateObject("SoilderParashoot", rig);
    soldier = rig->AddComponent<SoliderController>();
    soldier->Soilder = freeFall;
    soldier->SoilderParashoot = chute;
    soldier->LoadingPanel = en.CreateObject("LoadingPanel");
    GameObject* cs = en.CreateObject("CutSceneController");
    cut = cs->AddComponent<CutSceneController>();
    cut->Camera1 = en.CreateObject("Camera1");
    cut->Soilder = rig;
    cut->BtnJump = en.CreateObject("BtnJump");
  }
  void Begin() {
    e.LoadFirstScene(2);
    e.Step(kDt);
    e.Step(kDt);
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s / kDt + 0.5); ++i) e.Step(kDt);
  }
  // Runs until the missions scene is up; false after `limit` seconds.
  bool UntilLanded(double limit) {
    // Stops in the very frame the missions scene becomes active, so a test can look at it before
    // it has run any further.
    for (int i = 0; i < static_cast<int>(limit / kDt); ++i) {
      e.Step(kDt);
      if (e.activeSceneIndex() == 3) return true;
    }
    return false;
  }
};

TEST_F(Paradrop, TheJumpButtonDropsTheCommandoWhoOpensHisParachuteAfterThreeSeconds) {
  Begin();
  EXPECT_TRUE(cut->Camera1->activeSelf());
  EXPECT_FALSE(rig->activeSelf());
  Seconds(1);
  cut->InvokeNow("JumpBtn");
  EXPECT_FALSE(cut->Camera1->activeSelf());
  EXPECT_FALSE(cut->BtnJump->activeSelf());
  EXPECT_TRUE(rig->activeSelf());
  // 2.9 s and then 0.2 s more put the parachute's three seconds between the two checks. Until then
  // the rig is still the carrier's child.
  Seconds(2.9);
  EXPECT_TRUE(freeFall->activeSelf());
  EXPECT_FALSE(chute->activeSelf());
  EXPECT_EQ(rig->parent(), carrier);
  Seconds(0.2);
  EXPECT_FALSE(freeFall->activeSelf());
  EXPECT_TRUE(chute->activeSelf());
  EXPECT_EQ(rig->parent(), nullptr) << "the rig leaves the carrier at the parachute";
  EXPECT_FLOAT_EQ(rig->GetComponent<hx::Rigidbody>()->drag, 1.0f);
}

TEST_F(Paradrop, TheLandingStoresThePointAndOpensTheMissionsSceneWithTheCommandoThere) {
  Begin();
  cut->InvokeNow("JumpBtn");
  const float jumpX = rig->transform().position().x;
  ASSERT_TRUE(UntilLanded(60));
  // The fallback of -1 makes a missing key stand out from a coordinate that was really stored.
  const Vec3 stored{e.store().GetFloat("PlayerX", -1), e.store().GetFloat("PlayerY", -1),
                    e.store().GetFloat("PlayerZ", -1)};
  // Three seconds at the carrier's 40 m/s add 120 m to the jump point; after that the rig is
  // detached and drops without being carried further.
  EXPECT_NEAR(stored.x, jumpX + 3 * 40, 2.0f) << "carried along until the parachute opens";
  // Half of the 1.8 m capsule, as the rig's position is its centre. The margin allows for contact
  // being noticed somewhat above or below that.
  EXPECT_NEAR(stored.y, 0.9f, 1.5f) << "at the ground";
  // Time stands still after the landing, yet the step below still puts the player in place, so
  // this must not depend on game time passing.
  EXPECT_EQ(e.timeScale(), 0.0f);
  e.Step(kDt);
  GameObject* player = e.Find("RFPSPlayer");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->transform().position(), stored);
}

TEST_F(Paradrop, WithoutAJumpTheCarrierDropsHimOnceNearTheDropPoint) {
  Begin();
  Seconds(3);  // 120 m flown, 80 m short of the drop point
  EXPECT_FALSE(rig->activeSelf());
  EXPECT_TRUE(drop->once);
  while (!rig->activeSelf() && carrier->transform().position().x < 300) e.Step(kDt);
  EXPECT_FALSE(drop->once);
  // The carrier covers about 0.67 m a frame, so the first frame within the distance lies less than
  // 1 m past x = 180.
  EXPECT_NEAR(carrier->transform().position().x, 200 - drop->DropDistance, 1.0f) << "dropped 20 m short";
  EXPECT_TRUE(UntilLanded(60));
}

TEST_F(Paradrop, AnEarlyJumpStillGetsTheAutomaticDropAndASecondParachuteSwitch) {
  Begin();
  cut->InvokeNow("JumpBtn");
  Seconds(3.2);
  ASSERT_TRUE(chute->activeSelf());
  // About 4.7 s have been flown since the jump, roughly 188 m, which is beyond the drop mark at
  // 180.
  Seconds(1.5);  // the carrier reaches the drop point while he hangs under the canopy
  EXPECT_FALSE(drop->once);
  // The automatic drop starts the three-second delay again, although the parachute is already
  // open.
  EXPECT_TRUE(soldier->IsInvoking("ChangeSoilder"));
  // Past the second delay: the repeated switch must leave the canopy open and must not bring back
  // the free-fall figure.
  Seconds(3.1);
  EXPECT_FALSE(soldier->IsInvoking("ChangeSoilder"));
  EXPECT_TRUE(chute->activeSelf());
  EXPECT_FALSE(freeFall->activeSelf());
}

TEST_F(Paradrop, TheMissionsSceneWithoutAParadropStartsAtTheOrigin) {
  struct Case {
    const char* what;
    float x;
  };
  const Case cases[] = {{"keys absent", 0}, {"a damaged value", std::numeric_limits<float>::quiet_NaN()}};
  for (const Case& c : cases) {
    // The first case runs before anything is stored, so the order of the cases matters; the second
    // writes its keys for the rest of the test.
    if (!std::isnan(c.x)) {
      e.LoadFirstScene(3);
    } else {
      e.store().SetFloat("PlayerX", c.x);
      // A sound value next to the damaged one: the expected origin shows that one bad coordinate
      // discards the whole position and not just x.
      e.store().SetFloat("PlayerY", 4);
      e.LoadScene(3);
      e.Step(kDt);
    }
    e.Step(kDt);
    e.Step(kDt);
    EXPECT_EQ(e.Find("RFPSPlayer")->transform().position(), Vec3{}) << c.what;
  }
}

TEST(SceneUtilities, TextActivationFollowsItsHolderAndRemoveReleasesItsChildren) {
  hx::Engine e;
  e.AddScene(0, "s", [](hx::SceneBuild& b) {
    GameObject* holder = b.engine.CreateObject("Holder");
    GameObject* text = b.engine.CreateObject("Description");
    // Starts hidden, so finding it active later shows that the TextActivation switched it on.
    text->SetActive(false);
    holder->AddComponent<TextActivation>()->Description = text;
    GameObject* group = b.engine.CreateObject("Group");
    group->AddComponent<Remove>();
    b.engine.CreateObject("A", group);
    b.engine.CreateObject("B", group);
    GameObject* kept = b.engine.CreateObject("Kept");
    kept->AddComponent<Remove>()->romove_perent = false;
    b.engine.CreateObject("C", kept);
  });
  e.LoadFirstScene(0);
  e.Step(kDt);
  e.Step(kDt);
  EXPECT_TRUE(e.Find("Description")->activeSelf());
  e.Find("Holder")->SetActive(false);
  // Find passes over inactive objects, so null here means that the text went off together with its
  // holder.
  EXPECT_FALSE(e.Find("Description") != nullptr);
  // By default the group removes itself and its children become root objects; with romove_perent
  // false the object stays and keeps its child.
  EXPECT_EQ(e.Find("Group"), nullptr);
  ASSERT_NE(e.Find("A"), nullptr);
  EXPECT_EQ(e.Find("A")->parent(), nullptr);
  EXPECT_EQ(e.Find("B")->parent(), nullptr);
  EXPECT_EQ(e.Find("C")->parent(), e.Find("Kept"));
}

TEST(RoutePatrolKit, FollowsItsPointsAndStopsOrLoops) {
  hx::Engine e;
  e.AddScene(0, "s", [](hx::SceneBuild&) {});
  e.LoadFirstScene(0);
  e.Step(kDt);
  GameObject* o = e.CreateObject("Carrier");
  auto* r = o->AddComponent<hx::kits::RoutePatrol>();
  r->Speed = 10;
  for (Vec3 p : {Vec3{0, 0, 10}, Vec3{10, 0, 10}}) {
    GameObject* pt = e.CreateObject("P");
    pt->transform().SetPosition(p);
    r->Points.push_back(pt);
  }
  int steps = 0;
  r->afterStep = [&](hx::kits::RoutePatrol&) { ++steps; };
  // Half a second at 10 m/s is 5 m, halfway to the first point at z = 10.
  for (int i = 0; i < 30; ++i) e.Step(kDt);
  EXPECT_NEAR(o->transform().position().z, 5, 0.3f);
  EXPECT_GT(o->transform().forward().z, 0.99f) << "faces where it goes";
  // The route is 20 m long, 10 to each point, and takes 120 frames. These bring the total to 150,
  // so the last 30 are spent standing at the end.
  for (int i = 0; i < 120; ++i) e.Step(kDt);
  EXPECT_TRUE(r->Arrived);
  EXPECT_EQ(o->transform().position(), (Vec3{10, 0, 10}));
  EXPECT_EQ(steps, 150) << "the hook runs every frame, arrived or not";
  // Setting Loop alone does not restart a finished patrol here; the test also clears Arrived and
  // sets Next back to the first point. The carrier then flies from x = 10 towards x = 0.
  r->Loop = true;
  r->Arrived = false;
  r->Next = 0;
  for (int i = 0; i < 30; ++i) e.Step(kDt);
  EXPECT_LT(o->transform().position().x, 10.0f) << "a loop heads back to the first point";
}

}  // namespace
