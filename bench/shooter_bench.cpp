// A commando battle as the shooter kit runs it: 30 enemy soldiers patrolling and fighting, 4 squad
// members following the player, the player firing, the minimap and the touch overlay drawn; one 1/60 s
// frame, physics included.
#include <benchmark/benchmark.h>

#include <string>

#include "frame_stages.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/physics_bridge.hpp"
#include "platform/kits/map/minimap.hpp"
#include "platform/kits/shooter/character.hpp"
#include "platform/kits/shooter/damage.hpp"
#include "platform/kits/shooter/input.hpp"
#include "platform/kits/shooter/player.hpp"
#include "platform/kits/shooter/soldier.hpp"
#include "platform/kits/shooter/weapons.hpp"
#include "platform/kits/touch_overlay/touch_overlay.hpp"

namespace {

// One frame of simulated time, in seconds. It is the same for set-up and timed frames, so the
// battle advances 1/60 s per Step however long the step takes to compute.
constexpr double kDt = 1.0 / 60.0;
constexpr int kToughness = 1 << 28;  // nobody dies during the run: the fight goes on

struct Battle {
  hx::Engine e;
  hx::kits::FPSPlayer* player = nullptr;
  StageTotals stages;

  // Makes a fixed obstacle from its centre and size. The numbers work out as full extents: the
  // ground is centred at y = -0.5 and 1 high, so its top lies at 0, the height at which the
  // soldiers are placed.
  hx::GameObject* Box(const char* name, hx::Vec3 c, hx::Vec3 size) {
    hx::GameObject* o = e.CreateObject(name);
    o->transform().SetPosition(c);
    o->AddComponent<hx::Collider>()->shapes = {hx::Collider::Box(size)};
    return o;
  }

  Battle() {
    // The random generator and the roster are static, so they outlive a Battle. The library may
    // call the benchmark function several times while it settles the iteration count, and each new
    // Battle must start from the same seed and an empty roster.
    hx::Random::InitState(5);
    hx::kits::CombatRoster::Clear();
    e.AddScene(0, "Battle", [](hx::SceneBuild&) {});
    e.LoadFirstScene(0);
    e.Step(kDt);
    Box("Ground", {0, -0.5f, 0}, {300, 1, 300});
    for (int i = 0; i < 8; ++i)  // cover to hide behind
      Box("Wall", {-70.0f + 20.0f * static_cast<float>(i), 1.5f, (i % 2 ? 25.0f : -25.0f)}, {8, 3, 1});

    hx::GameObject* p = e.CreateObject("RFPSPlayer");
    p->tag = "Player";
    hx::GameObject* view = e.CreateObject("View", p);
    view->transform().SetLocalPosition({0, 1.6f, 0});
    hx::GameObject* rack = e.CreateObject("FPSWeapons", view);
    auto* gun = e.CreateObject("Rifle", rack)->AddComponent<hx::kits::FPSWeapon>();
    gun->Owned = true;
    gun->AmmoReserve = gun->AmmoReserveMax = kToughness;
    rack->AddComponent<hx::kits::PlayerWeapons>();
    // Commands come from Frame through Push instead of from real devices.
    p->AddComponent<hx::kits::ShooterInput>()->ReadDevices = false;
    player = p->AddComponent<hx::kits::FPSPlayer>();
    player->HitPoints = player->MaxHitPoints = kToughness;
    p->AddComponent<hx::kits::MinimapMarker>();

    hx::GameObject* container = e.CreateObject("GameObjectContainAllEnemy");
    for (int i = 0; i < 30; ++i) {
      // Thirty steps of 12 degrees close the circle, on rings of radius 20, 28 and 36 in turn.
      // Soldier 4 stands at 48 degrees on radius 28, about (20.8, 0, 18.7).
      const float a = static_cast<float>(i) * 12 * hx::kDeg2Rad, r = 20.0f + static_cast<float>(i % 3) * 8;
      hx::GameObject* o = e.CreateObject("Enemy", container);
      o->tag = "Enemy";
      o->transform().SetPosition({r * std::sin(a), 0, r * std::cos(a)});
      auto* ai = o->AddComponent<hx::kits::EnemyAI>();
      for (int k = 0; k < 2; ++k) {
        // Waypoints hang under the container, not under the soldier, so they do not move along
        // with him as he patrols between them.
        hx::GameObject* w = e.CreateObject("Waypoint", container);
        w->transform().SetPosition(o->transform().position() + hx::Vec3{k ? 6.0f : -6.0f, 0, 3});
        ai->Waypoints.emplace_back(w);
      }
      o->AddComponent<hx::kits::MinimapMarker>();
    }
    for (int i = 1; i <= 4; ++i) {
      hx::GameObject* o = e.CreateObject("Soilder" + std::to_string(i));
      o->transform().SetPosition({static_cast<float>(i) * 2 - 5, 0, -4});
      o->AddComponent<hx::kits::SquadMember>();
      o->AddComponent<hx::kits::MinimapMarker>()->isGoodSoilder = true;
    }
    e.CreateObject("Minimap")->AddComponent<hx::kits::Minimap>();
    e.CreateObject("ui2freak")->AddComponent<hx::kits::TouchOverlay>();
    for (int i = 0; i < 5; ++i) e.Step(kDt);  // creation and first frames
    for (auto* d : e.FindObjectsOfType<hx::kits::CharacterDamage>()) d->HitPoints = d->MaxHitPoints = kToughness;
    for (int i = 0; i < 120; ++i) Frame();  // the fight starts
  }

  // The command is pushed before the step so that this frame can use it, and the profile is read
  // after the step so that it describes the frame just run.
  void Frame() {
    // The player turns slowly and keeps the trigger down.
    hx::kits::ShooterCommand c;
    c.fire = true;
    c.look = {1.5f, 0};
    player->Input()->Push(c);
    e.Step(kDt);
    stages.Add(e.profile());
  }
};

void BM_ShooterBattleFrame(benchmark::State& state) {
  Battle b;
  long shotsBefore = 0;
  for (auto* s : b.e.FindObjectsOfType<hx::kits::EnemyAI>()) shotsBefore += s->ShotsFired;
  // Drops the stage times of the 120 warm-up frames. The shot counters keep running instead, which
  // is why their total so far is taken as a baseline above.
  b.stages = {};
  for (auto _ : state) b.Frame();
  long shots = 0, fighting = 0;
  for (auto* s : b.e.FindObjectsOfType<hx::kits::EnemyAI>()) {
    shots += s->ShotsFired;
    fighting += s->Mode == hx::kits::EnemyAI::State::Attack || s->Mode == hx::kits::EnemyAI::State::Chase;
  }
  long squadShots = 0;
  // Unlike the enemy figure, this is a total since the soldiers were created, warm-up included.
  for (auto* s : b.e.FindObjectsOfType<hx::kits::SquadMember>()) squadShots += s->ShotsFired;
  state.counters["enemyShotsPerFrame"] =
      static_cast<double>(shots - shotsBefore) / static_cast<double>(b.stages.frames);
  state.counters["enemiesFighting"] = static_cast<double>(fighting);
  state.counters["squadShots"] = static_cast<double>(squadShots);
  b.stages.Report(state);
}
BENCHMARK(BM_ShooterBattleFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
