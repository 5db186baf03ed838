// A small shooter world: a floor, walls and characters built on demand.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/audio.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/physics_bridge.hpp"
#include "platform/kits/shooter/character.hpp"
#include "platform/kits/shooter/damage.hpp"
#include "platform/kits/shooter/input.hpp"
#include "platform/kits/shooter/player.hpp"
#include "platform/kits/shooter/soldier.hpp"
#include "platform/kits/shooter/weapons.hpp"

namespace shooter_test {

using hx::GameObject;
using hx::Vec3;

constexpr double kDt = 1.0 / 60.0;

class ShooterWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random state and the combat roster are not reached through the engine member, so they
    // are reset here for a repeatable start.
    hx::Random::InitState(7);
    hx::kits::CombatRoster::Clear();
    e.AddScene(0, "arena", [](hx::SceneBuild&) {});
    e.LoadFirstScene(0);
    e.Step(kDt);
    // One unit thick and centred at -0.5, so the walking surface is y = 0; it reaches 100 units
    // each way from the origin.
    Block("Floor", {0, -0.5f, 0}, {200, 1, 200});
  }

  // A static box.
  GameObject* Block(std::string name, Vec3 center, Vec3 size, Vec3 euler = {}) {
    GameObject* o = e.CreateObject(std::move(name));
    o->transform().SetPosition(center);
    o->transform().SetEulerAngles(euler);
    // Box takes full edge lengths, not half extents.
    o->AddComponent<hx::Collider>()->shapes = {hx::Collider::Box(size)};
    return o;
  }

  // The commando, feet at `at`, looking along +z, with one owned rifle.
  hx::kits::FPSPlayer* Player(Vec3 at = {}) {
    GameObject* o = e.CreateObject("RFPSPlayer");
    o->tag = "Player";
    o->transform().SetPosition(at);
    GameObject* view = e.CreateObject("View", o);
    view->transform().SetLocalPosition({0, 1.6f, 0});
    GameObject* rack = e.CreateObject("FPSWeapons", view);
    GameObject* gun = e.CreateObject("Rifle", rack);
    auto* w = gun->AddComponent<hx::kits::FPSWeapon>();
    w->Owned = true;
    // No scatter: rounds go where the look points, so a test can aim with AimAt.
    w->Spread = 0;
    w->FireSound = hx::MakeClip("rifle");
    rack->AddComponent<hx::kits::PlayerWeapons>();
    auto* input = o->AddComponent<hx::kits::ShooterInput>();
    // Commands come from the tests through Push, not from devices.
    input->ReadDevices = false;
    return o->AddComponent<hx::kits::FPSPlayer>();
  }

  // AI is the soldier component to add, such as EnemyAI or SquadMember. Yaw is in degrees: 0 faces
  // +z and 180 faces -z.
  template <class AI>
  AI* Soldier(std::string name, Vec3 at, float yaw = 0) {
    GameObject* o = e.CreateObject(std::move(name));
    o->transform().SetPosition(at);
    o->transform().SetEulerAngles({0, yaw, 0});
    return o->AddComponent<AI>();
  }

  void Seconds(double s) {
    // Adding 0.5 rounds to the nearest whole step, so a quotient a hair under 72 for 1.2 seconds
    // still gives 72 steps and not 71.
    for (int i = 0; i < static_cast<int>(s / kDt + 0.5); ++i) e.Step(kDt);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.Step(kDt);
  }

  // GoogleTest builds a new fixture object for each test, so objects in the engine do not carry
  // over to the next one.
  hx::Engine e;
};

}  // namespace shooter_test
