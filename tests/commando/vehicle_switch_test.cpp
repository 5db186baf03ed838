/*
 * Exercises the switch between walking and flying, in a scene of four helicopters stepped at 60
 * frames a second. SetUp registers the scene, Begin stores the mission number and loads it, and
 * the tests then board through the static Board call, fly with held keys and read back flags,
 * cameras and active objects. The pause, lose and win flags, the get-in prompt and the helicopter
 * number are static, so they outlive each engine and SetUp has to reset them. Some effects are
 * checked straight after a call, others only after a further step.
 */
#include <gtest/gtest.h>

#include <string>

#include "commando/gamecontroler.hpp"
#include "commando/two_player_contrlleer.hpp"
#include "flight/follow_target_camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/physics_bridge.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/engine/render.hpp"
#include "platform/input/input.hpp"
#include "platform/kits/helicopter/heli_flight.hpp"

using heliops::FollowTargetCamera;
using heliops::gamecontroler;
using heliops::TwoPlayerContrlleer;
using hx::GameObject;
using hx::Vec3;

namespace {

constexpr double kDt = 1.0 / 60.0;

// Four parked helicopters on flat ground, each with its land point and camera mount; the
// commando, his camera, the chase camera and the buttons.
class Vehicles : public ::testing::Test {
 protected:
  hx::Engine e;
  TwoPlayerContrlleer* sw = nullptr;
  GameObject* heli[4] = {};
  GameObject* player = nullptr;
  FollowTargetCamera* chase = nullptr;

  void SetUp() override {
    gamecontroler::ispause = gamecontroler::isgameover = gamecontroler::isgmeclear = false;
    TwoPlayerContrlleer::ShowGetInBtn = false;
    FollowTargetCamera::HelicopterNumber = 0;
    e.AddScene(3, "CampaignMissions", [this](hx::SceneBuild& b) { Build(b.engine); });
  }
  // Runs at scene load, not in SetUp, so the pointers are null until Begin. Each load assigns them
  // afresh and fills the lists of newly created components, so a second Begin in one test again
  // gets four entries, not eight.
  void Build(hx::Engine& en) {
    GameObject* ground = en.CreateObject("Terrain");
    // The box is 2 high and centred at y = -1, which puts its top at y = 0, where the helicopters
    // stand.
    ground->transform().SetPosition({0, -1, 0});
    ground->AddComponent<hx::Collider>()->shapes = {hx::Collider::Box({1000, 2, 1000})};
    GameObject* camObj = en.CreateObject("HeliCopterCamera");
    chase = camObj->AddComponent<FollowTargetCamera>();
    const char* names[] = {"Mi24", "Mi24 1", "Mi24 2", "Mi24 3"};
    player = en.CreateObject("RFPSPlayer");
    player->tag = "Player";
    GameObject* fps = en.CreateObject("FPSCamera", player);
    GameObject* holder = en.CreateObject("TwoPlayerContrlleer");
    sw = holder->AddComponent<TwoPlayerContrlleer>();
    holder->AddComponent<hx::kits::HeliControlPanel>();
    sw->RfpsCamera = fps->AddComponent<hx::Camera>();
    sw->HeliCopterCamera = camObj;
    sw->RfpsPlayer = player;
    // One index ties everything together: names[i], heli[i], PlayerLandPosition[i] and
    // chase->Target[i] must all belong to the same helicopter, because the number found from the
    // name also picks the land point and the camera mount.
    for (int i = 0; i < 4; ++i) {
      GameObject* h = heli[i] = en.CreateObject(names[i]);
      h->transform().SetPosition({30.0f * static_cast<float>(i + 1), 0, 0});
      h->AddComponent<hx::Collider>()->shapes = {hx::Collider::Box({3, 2, 6}, {0, 1, 0})};
      auto* rb = h->AddComponent<hx::Rigidbody>();
      rb->isKinematic = true;
      rb->blockedByStatic = true;
      h->AddComponent<hx::kits::HeliFlight>()->IgnoreContactTag = "Player";
      GameObject* seat = en.CreateObject("LandPoint", h);
      // The hull is 3 wide, so it reaches 1.5 to each side; a seat 3 to the left leaves him clear
      // of it.
      seat->transform().SetLocalPosition({-3, 0.5f, 0});
      sw->PlayerLandPosition.push_back(seat);
      GameObject* mount = en.CreateObject("CamPoint", h);
      mount->transform().SetLocalPosition({0, 5, -15});
      chase->Target.push_back(mount);
    }
    sw->GetOutBtn = en.CreateObject("GetOutBtn");
    sw->GetInBtn = en.CreateObject("GetInBtn");
    sw->HeliControler = en.CreateObject("HeliControler");
    sw->RfpsContrller = en.CreateObject("RfpsContrller");
  }
  // The mission number goes into the store before the load, so it is already there when the
  // scene's components first run.
  void Begin(int mission) {
    e.store().SetInt("CurrentLevels", mission);
    e.LoadFirstScene(3);
    e.Step(kDt);
    e.Step(kDt);
  }
  void Seconds(double s) {
    // Adding 0.5 rounds to the nearest frame. Without it a quotient such as 173.9999 for 2.9 s
    // would be cut to 173 frames instead of 174.
    for (int i = 0; i < static_cast<int>(s / kDt + 0.5); ++i) e.Step(kDt);
  }
  hx::kits::HeliFlight* Flight(int i) { return heli[i]->GetComponent<hx::kits::HeliFlight>(); }
  // Flown with the keys, through the control panel, as a player would.
  void Hold(const char* key, bool on) {
    if (on)
      e.inputFeed().keysHeld.insert(key);
    else
      e.inputFeed().keysHeld.erase(key);
  }
  // Space is held for 120 frames, enough to leave the ground; the key is released afterwards so
  // that it does not work against a later Land.
  void BoardAndFly(int i) {
    TwoPlayerContrlleer::Board(*heli[i]);
    Hold("Space", true);
    Seconds(2);
    Hold("Space", false);
  }
  void Land(int i) {
    Hold("LeftShift", true);
    // The limit of 600 frames, 10 s of game time, keeps a helicopter that does not touch down from
    // hanging the run. Nothing is asserted here, so callers have to check the result.
    for (int n = 0; n < 600 && !Flight(i)->OnGround; ++n) e.Step(kDt);
    Hold("LeftShift", false);
    // One more frame lets whatever depends on OnGround, such as the get-out button, catch up with
    // the landing.
    e.Step(kDt);
  }
};

TEST_F(Vehicles, TheCommandoStartsOnFootWithEveryHelicopterParked) {
  Begin(0);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Flight(i)->enabled()) << i;
  EXPECT_FALSE(sw->GetOutBtn->activeSelf());
  EXPECT_FALSE(sw->HeliControler->activeSelf());
  EXPECT_TRUE(sw->RfpsContrller->activeSelf());
  EXPECT_FALSE(sw->gameObject().GetComponent<hx::kits::HeliControlPanel>()->enabled());
  EXPECT_TRUE(sw->IsRFPS);
  EXPECT_EQ(TwoPlayerContrlleer::instance.get(), sw);
}

TEST_F(Vehicles, BoardingMi24TwoRidesAtItsLandPointWithTheChaseCameraOnIt) {
  Begin(2);
  // The capture has to exist before Board is called, since the helicopter's name is logged during
  // that call.
  hx::LogCapture log;
  TwoPlayerContrlleer::Board(*heli[2]);
  EXPECT_TRUE(log.contains("Mi24 2"));
  EXPECT_EQ(FollowTargetCamera::HelicopterNumber, 2);
  EXPECT_TRUE(Flight(2)->enabled());
  EXPECT_FALSE(Flight(1)->enabled());
  EXPECT_FALSE(sw->IsRFPS);
  e.Step(kDt);
  EXPECT_TRUE(sw->HeliCopterCamera->activeSelf());
  EXPECT_FLOAT_EQ(sw->RfpsCamera->farClipPlane, TwoPlayerContrlleer::kFlyingFarClip);
  EXPECT_TRUE(sw->HeliControler->activeSelf());
  EXPECT_FALSE(sw->RfpsContrller->activeSelf());
  EXPECT_TRUE(sw->gameObject().GetComponent<hx::kits::HeliControlPanel>()->enabled());
  // Space and the axis stay set to the end of the test, so the helicopter is still under way when
  // the chase camera is measured.
  Hold("Space", true);
  e.inputFeed().axes["Vertical"] = 0.5f;
  Seconds(3);
  EXPECT_GT(heli[2]->transform().position().y, 10.0f);
  // Exact equality means he is set onto the land point after the helicopter has moved; a position
  // taken before the move would lag by a frame's travel.
  EXPECT_EQ(player->transform().position(), sw->PlayerLandPosition[2]->transform().position());
  Seconds(3);
  EXPECT_LT(hx::Distance(chase->transform().position(), chase->Target[2]->transform().position()), 8.0f)
      << "the chase camera closes on helicopter 2";
}

TEST_F(Vehicles, TheGetOutButtonShowsOnlyOnTheGroundWithNoPanelUp) {
  Begin(5);
  EXPECT_FALSE(sw->GetOutBtn->activeSelf());
  TwoPlayerContrlleer::Board(*heli[1]);
  e.Step(kDt);
  EXPECT_TRUE(sw->GetOutBtn->activeSelf()) << "boarded where it stands parked";
  BoardAndFly(1);
  EXPECT_FALSE(Flight(1)->OnGround);
  EXPECT_FALSE(sw->GetOutBtn->activeSelf()) << "in the air";
  Land(1);
  EXPECT_TRUE(sw->GetOutBtn->activeSelf());
  struct Case {
    bool* flag;
    const char* what;
  };
  // Pointers to the static flags let one loop raise each flag alone. Each is cleared again before
  // the next, and the button has to come back every time.
  const Case panels[] = {
      {&gamecontroler::ispause, "paused"}, {&gamecontroler::isgameover, "failed"}, {&gamecontroler::isgmeclear, "won"}};
  for (const Case& c : panels) {
    *c.flag = true;
    e.Step(kDt);
    EXPECT_FALSE(sw->GetOutBtn->activeSelf()) << c.what;
    *c.flag = false;
    e.Step(kDt);
    EXPECT_TRUE(sw->GetOutBtn->activeSelf()) << c.what;
  }
}

TEST_F(Vehicles, GettingOutPutsHimBesideTheHelicopterAndWinsOnlyTheHelicopterMission) {
  struct Case {
    int mission;
    bool wins;
  };
  for (const Case c : {Case{2, true}, Case{5, false}}) {
    // The first case leaves this flag true and SetUp does not run between cases, so without the
    // reset mission 5 would start as already won.
    gamecontroler::isgmeclear = false;
    Begin(c.mission);
    BoardAndFly(3);
    Land(3);
    sw->InvokeNow("GetOutFromHelicopter");
    EXPECT_TRUE(sw->IsRFPS);
    EXPECT_FALSE(Flight(3)->enabled());
    EXPECT_EQ(player->transform().position(), sw->PlayerLandPosition[3]->transform().position());
    e.Step(kDt);
    EXPECT_FALSE(sw->HeliCopterCamera->activeSelf());
    EXPECT_FLOAT_EQ(sw->RfpsCamera->farClipPlane, sw->cameraDistance);
    EXPECT_TRUE(sw->RfpsContrller->activeSelf());
    EXPECT_FALSE(sw->HeliControler->activeSelf());
    // The win comes with a delay. One frame plus 174 makes about 2.92 s and must still be too
    // early; 12 more frames reach about 3.12 s, so the flag has to change in between.
    Seconds(2.9);
    EXPECT_FALSE(gamecontroler::isgmeclear);
    Seconds(0.2);
    EXPECT_EQ(gamecontroler::isgmeclear, c.wins) << c.mission;
  }
}

TEST_F(Vehicles, ThePromptAndNamesThatAreNoHelicopter) {
  Begin(0);
  TwoPlayerContrlleer::ShowGetInBtn = true;
  {
    hx::LogCapture log;
    e.Step(kDt);
    EXPECT_TRUE(sw->GetInBtn->activeSelf());
    EXPECT_TRUE(log.contains("show btn"));
  }
  TwoPlayerContrlleer::ShowGetInBtn = false;
  e.Step(kDt);
  EXPECT_FALSE(sw->GetInBtn->activeSelf());

  // Matching is exact and case-sensitive: "Mi24 3" is the last valid name, while "Mi24 4", "mi24"
  // and the empty name all give -1.
  const struct {
    const char* name;
    int number;
  } names[] = {{"Mi24", 0}, {"Mi24 1", 1}, {"Mi24 2", 2}, {"Mi24 3", 3}, {"Mi24 4", -1}, {"mi24", -1}, {"", -1}};
  for (const auto& n : names) EXPECT_EQ(TwoPlayerContrlleer::HelicopterNumberOf(n.name), n.number) << n.name;

  // Starts from 1 rather than the 0 that SetUp leaves, so a Board that fell back to helicopter 0
  // or stored -1 for the crate would be noticed.
  FollowTargetCamera::HelicopterNumber = 1;
  GameObject* crate = e.CreateObject("Crate");
  TwoPlayerContrlleer::Board(*crate);
  EXPECT_EQ(FollowTargetCamera::HelicopterNumber, 1);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Flight(i)->enabled());
}

}  // namespace
