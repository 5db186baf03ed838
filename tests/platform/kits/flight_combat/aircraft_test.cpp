/*
 * Steps a small engine at 60 frames a second and checks flight, pilot, weapon, radar, camera and
 * hit behaviour by the positions and flags that result. Each test builds its objects in an empty
 * scene, sets the public fields, and lets frames pass so that components start and move. The nose
 * is the object's forward axis, +z when unrotated, and yaw of 90 degrees points it along +x; the
 * expected positions and angles rest on that.
 */
#include "platform/kits/flight_combat/aircraft.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/engine/render.hpp"
#include "platform/kits/flight_combat/hud.hpp"
#include "platform/kits/flight_combat/weapons.hpp"
#include "platform/ui/gui.hpp"

using hx::GameObject;
using hx::Vec3;
using namespace hx::kits;

namespace {
constexpr double kDt = 1.0 / 60.0;

class FlightKit : public ::testing::Test {
 protected:
  void SetUp() override {
    e.AddScene(0, "s", [](hx::SceneBuild&) {});
    // Launchers find their missile by this name; a bare object is enough, as these tests only
    // count shots.
    e.RegisterPrefab("shot", [](hx::Engine& en) { return en.CreateObject("shot"); });
    e.LoadFirstScene(0);
    e.Step(kDt);
  }
  void Seconds(double s) {
    // The added half rounds to the nearest whole frame, so 0.05 s is 3 steps even if the division
    // lands just below 3.
    for (int i = 0; i < static_cast<int>(s / kDt + 0.5); ++i) e.Step(kDt);
  }
  int Shots() {
    int n = 0;
    // Instances of the prefab carry the (Clone) suffix, and the comparison adds 1 for each of
    // them.
    e.ForEachObject([&](GameObject& o) { n += o.name == "shot(Clone)"; });
    return n;
  }
  hx::Engine e;
};
}  // namespace

TEST_F(FlightKit, FlightSystemFliesAlongTheNoseAndTurnsWithTheControls) {
  GameObject* jet = e.CreateObject("Jet");
  auto* f = jet->AddComponent<FlightSystem>();
  f->SpeedMin = 20;
  f->SpeedMax = 60;
  e.Step(kDt);
  Seconds(1.0);
  // One second at the minimum speed of 20 gives z = 20; the tolerance covers the extra first
  // frame, a third of a unit.
  EXPECT_NEAR(jet->transform().position().z, 20.0f, 1.0f);
  f->SpeedUp(true);
  Seconds(4.0);
  // Four seconds are enough to reach SpeedMax, and the exact match shows that the speed stops
  // there.
  EXPECT_FLOAT_EQ(f->Speed, 60.0f);
  f->TurnControl(1);
  Seconds(1.0);
  EXPECT_NEAR(jet->transform().eulerAngles().y, f->TurnRate, 2.0f);  // right turn at full rate
}

TEST_F(FlightKit, ComputerPilotHuntsItsTargetAndFiresWhileItIsAhead) {
  GameObject* player = e.CreateObject("Heli");
  player->tag = "Player";
  // The pilot starts facing +z, so this target is 90 degrees off and takes about 1.5 s to face at
  // 60 degrees a second.
  player->transform().SetPosition({300, 0, 0});  // off the right wing
  GameObject* ai = e.CreateObject("Mi24");
  auto* f = ai->AddComponent<FlightSystem>();
  f->SpeedMin = 10;
  f->TurnRate = 60;
  auto* pilot = ai->AddComponent<AIPilot>();
  pilot->TargetTag = "Player";
  pilot->HeightOffset = 0;
  pilot->FireDistance = 400;
  auto* w = ai->AddComponent<WeaponLauncher>();
  w->Missile = "shot";
  w->FireRate = 0.5f;
  w->InfinityAmmo = true;
  ai->AddComponent<WeaponController>();
  e.Step(kDt);
  EXPECT_FALSE(pilot->Firing);  // target abeam: no shot
  Seconds(3.0);
  Vec3 to = (player->transform().position() - ai->transform().position()).normalized();
  // A dot product above 0.9 means the nose is within about 26 degrees of the target.
  EXPECT_GT(hx::Dot(ai->transform().forward(), to), 0.9f);
  EXPECT_TRUE(pilot->Firing);
  EXPECT_GT(Shots(), 0);
}

TEST_F(FlightKit, HitReactionMakesThePilotBreakAwayForAWhile) {
  GameObject* ai = e.CreateObject("Mi24");
  auto* r = ai->AddComponent<HitReaction>();
  r->EvadeTime = 1;
  e.Step(kDt);
  EXPECT_FALSE(r->Evading());
  // A hit without a known source is accepted and still starts the evasion.
  r->OnHit(nullptr);
  EXPECT_TRUE(r->Evading());
  Seconds(1.1);
  EXPECT_FALSE(r->Evading());
  EXPECT_EQ(r->Hits, 1);
}

TEST_F(FlightKit, WeaponControllerFiresTheCurrentLauncherAndSwitches) {
  GameObject* heli = e.CreateObject("Heli");
  auto* a = e.CreateObject("Rockets", heli)->AddComponent<WeaponLauncher>();
  auto* b = e.CreateObject("Missiles", heli)->AddComponent<WeaponLauncher>();
  for (WeaponLauncher* w : {a, b}) {
    w->Missile = "shot";
    w->Ammo = 5;
    // No interval between shots, so launches in the same frame are not held back.
    w->FireRate = 0;
  }
  auto* wc = heli->AddComponent<WeaponController>();
  e.Step(kDt);
  // The launchers sit on child objects; the controller has gathered both by the end of its first
  // frame.
  ASSERT_EQ(wc->WeaponLists.size(), 2u);
  wc->LaunchWeapon();
  wc->SwitchWeapon();
  wc->LaunchWeapon();
  wc->SwitchWeapon();
  // Two switches over two launchers wrap round to the first, and each has fired once.
  EXPECT_EQ(wc->CurrentWeapon, 0);
  EXPECT_EQ(a->Ammo, 4);
  EXPECT_EQ(b->Ammo, 4);
  wc->LaunchWeapon(7);  // no such launcher: nothing
  EXPECT_EQ(Shots(), 2);
}

TEST_F(FlightKit, RadarPlacesContactsRelativeToTheNose) {
  GameObject* heli = e.CreateObject("Heli");
  heli->transform().SetEulerAngles({0, 90, 0});  // nose along +x
  auto* radar = heli->AddComponent<Radar>();
  radar->TargetTags = {"cub"};
  radar->Range = 100;
  GameObject* ahead = e.CreateObject("Block");
  ahead->tag = "cub";
  ahead->transform().SetPosition({50, 0, 0});
  GameObject* far = e.CreateObject("Block");
  far->tag = "cub";
  far->transform().SetPosition({0, 0, 500});
  // Contacts can be asked for before any frame has run.
  auto contacts = radar->Contacts();
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_NEAR(contacts[0].offset.x, 0.0f, 1e-4f);
  // Offsets are fractions of Range with y along the nose: 50 / 100 = 0.5. The other block, 500
  // away, is left out.
  EXPECT_NEAR(contacts[0].offset.y, 0.5f, 1e-4f);
  e.Step(kDt);
  EXPECT_EQ(e.gui().drawList.size(), 2u);  // the scope and one blip
  radar->setEnabled(false);
  // The draw list is made afresh each frame, so the scope goes only after another step.
  e.Step(kDt);
  EXPECT_TRUE(e.gui().drawList.empty());
}

TEST_F(FlightKit, IndicatorMarksTargetsInViewOfItsCamera) {
  GameObject* cam = e.CreateObject("Cockpit");
  cam->AddComponent<hx::Camera>();
  GameObject* ui = e.CreateObject("Indicator");
  auto* ind = ui->AddComponent<Indicator>();
  ind->CockpitCamera = cam;
  ind->TargetTags = {"Enemy"};
  // One tank ahead, one behind and one too far off; only the first may be marked.
  for (Vec3 p : {Vec3{0, 0, 100}, Vec3{0, 0, -100}, Vec3{0, 0, 5000}}) {
    GameObject* o = e.CreateObject("Tank");
    o->tag = "Enemy";
    o->transform().SetPosition(p);
  }
  e.Step(kDt);
  EXPECT_EQ(ind->Shown, 1);  // behind the camera and out of range are not marked
}

TEST_F(FlightKit, CameraSwitcherKeepsOneCameraActive) {
  GameObject* a = e.CreateObject("Chase");
  GameObject* b = e.CreateObject("Cockpit");
  auto* sw = e.CreateObject("Switcher")->AddComponent<CameraSwitcher>();
  sw->Cameras = {a, b};
  // The switcher applies its choice of camera in its first frame; until then both objects are
  // active.
  e.Step(kDt);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  sw->SwitchCamera();
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  sw->SwitchCamera(5);  // out of range: unchanged
  EXPECT_TRUE(b->activeSelf());
}

TEST_F(FlightKit, ARollTurnsAndAnAimedNoseHoldsUntilTheStickMoves) {
  GameObject* jet = e.CreateObject("Jet");
  auto* f = jet->AddComponent<FlightSystem>();
  Seconds(0.1);
  f->AxisControl({1, 0});
  Seconds(1);
  EXPECT_GT(jet->transform().eulerAngles().y, 30) << "rolled right, it turns right";
  // The stick is centred first, because a deflection ends an aimed hold, even the 0.01 used
  // further down.
  f->AxisControl({0, 0});

  Vec3 target = jet->transform().position() + Vec3{-100, -50, 100};
  f->AimAt(target);
  auto towards = [&] {
    return hx::Dot(jet->transform().forward(), (target - jet->transform().position()).normalized());
  };
  // No frame has run since AimAt, so the nose turns at once and not at the turn rate.
  EXPECT_GT(towards(), 0.9999f);
  Seconds(1);
  EXPECT_GT(towards(), 0.999f) << "flying on along the aimed line";
  f->AxisControl({0, 0.01f});
  Seconds(2);
  EXPECT_LT(towards(), 0.99f) << "the stick takes the nose back";
  // Aiming at its own position gives a zero-length direction, which must not be normalised into
  // NaN.
  f->AimAt(jet->transform().position());  // no direction: nothing changes, nothing breaks
  EXPECT_TRUE(std::isfinite(jet->transform().forward().x));
}

TEST_F(FlightKit, ChaseViewSitsBehindItsTargetAndLooksAhead) {
  GameObject* jet = e.CreateObject("Jet");
  jet->transform().SetPosition({100, 50, 0});
  jet->transform().SetEulerAngles({0, 90, 0});  // nose along +x
  GameObject* cam = e.CreateObject("Chase");
  auto* view = cam->AddComponent<ChaseView>();
  view->Target = jet->ref();
  // The offset turns with the target: 20 behind a nose along +x gives x = 100 - 20 = 80, and 5 up
  // gives y = 55.
  view->Offset = {0, 5, -20};
  Seconds(0.05);
  Vec3 p = cam->transform().position();
  EXPECT_NEAR(p.x, 80, 1e-3);
  EXPECT_NEAR(p.y, 55, 1e-3);
  EXPECT_NEAR(p.z, 0, 1e-3);
  EXPECT_GT(cam->transform().forward().x, 0.9f);
  // The view holds a reference, not a bare pointer, so it can tell that its target is gone.
  hx::Destroy(jet);
  Seconds(0.1);
  EXPECT_NEAR(cam->transform().position().x, 80, 1e-3) << "stays where the target went down";
}
