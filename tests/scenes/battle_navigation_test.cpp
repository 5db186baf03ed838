// The battle played with the movement keys and the mouse only: a walker finds its way from every
// spawn slot out of the gate to the nearest enemy, and an enemy that saw him follows him back
// through the gate into the yard.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "commando/battle_controler.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/input/input.hpp"
#include "platform/kits/shooter/shooter.hpp"
#include "progress/keys.hpp"
#include "progress/scene_catalogue.hpp"
#include "scenes/build_list.hpp"

namespace {

using hx::Vec3;
constexpr double kDt = 1.0 / 60.0;

// The base's gate: the yard lies south of z = -110, the field north of it.
const Vec3 kInsideGate{0, 0, -114}, kOutsideGate{0, 0, -104};

float FlatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class BattleWalk : public ::testing::Test {
 protected:
  // The battle as it starts after the commando's death in `slot`'s turn: he stands at that slot.
  void Start(int slot) {
    heliops::RegisterBuildList(e);
    hx::PlayerPrefs::SetInt(heliops::keys::kPositionsOfPlayer, (slot + 3) % 4);
    heliops::BattleControler::IsPlayerDieInBattle = slot >= 0;
    e.LoadFirstScene(heliops::scenes::kBattleIndex);
    e.Step(kDt);
    heliops::BattleControler::IsPlayerDieInBattle = false;
    commando = e.FindWithTag("Player");
    ASSERT_NE(commando, nullptr);
    player = commando->GetComponent<hx::kits::FPSPlayer>();
    player->HitPoints = player->MaxHitPoints = 1 << 28;  // he walks; the fight is not the point
  }

  // One frame of a player walking to `to`: the mouse turns him towards it, W walks while he faces it.
  // True once he is there.
  bool WalkTowards(Vec3 to, float reach = 1.5f) {
    hx::InputFeed& feed = e.inputFeed();
    const Vec3 at = commando->transform().position();
    feed.keysHeld.erase("W");
    feed.axes["Mouse X"] = 0;
    if (FlatDistance(at, to) <= reach) {
      e.Step(kDt);
      return true;
    }
    const float want = std::atan2(to.x - at.x, to.z - at.z) * hx::kRad2Deg;
    const float off = hx::DeltaAngle(player->Look()->Yaw, want);
    const float sensitivity = player->Input()->LookSensitivity;
    feed.axes["Mouse X"] = hx::Clamp(off, -20, 20) / sensitivity;
    if (std::fabs(off) < 25) feed.keysHeld.insert("W");
    e.Step(kDt);
    return false;
  }
  // Walks a route; false when a leg takes longer than `secondsPerLeg`.
  bool Walk(const std::vector<Vec3>& route, double secondsPerLeg = 20) {
    for (const Vec3& p : route) {
      int frames = static_cast<int>(secondsPerLeg / kDt);
      while (!WalkTowards(p))
        if (--frames == 0) return false;
    }
    return true;
  }
  void Seconds(double s) {
    e.inputFeed().keysHeld.erase("W");
    e.inputFeed().axes["Mouse X"] = 0;
    for (int i = 0; i < static_cast<int>(s / kDt); ++i) e.Step(kDt);
  }
  hx::kits::EnemyAI* NearestEnemy() {
    hx::kits::EnemyAI* best = nullptr;
    for (auto* ai : e.FindObjectsOfType<hx::kits::EnemyAI>())
      if (ai->Alive() && (!best || FlatDistance(ai->transform().position(), commando->transform().position()) <
                                       FlatDistance(best->transform().position(), commando->transform().position())))
        best = ai;
    return best;
  }

  hx::Engine e;
  hx::GameObject* commando = nullptr;
  hx::kits::FPSPlayer* player = nullptr;
};

TEST_F(BattleWalk, FromEverySpawnSlotThroughTheGateToTheNearestEnemy) {
  for (int slot = -1; slot < 4; ++slot) {  // -1: the first start, in front of the slots
    SCOPED_TRACE(slot);
    Start(slot);
    ASSERT_TRUE(Walk({kInsideGate, kOutsideGate}))
        << "stuck at " << commando->transform().position().x << " " << commando->transform().position().z;
    hx::kits::EnemyAI* enemy = NearestEnemy();
    ASSERT_NE(enemy, nullptr);
    int frames = static_cast<int>(30 / kDt);
    while (!WalkTowards(enemy->transform().position(), 3) && --frames > 0) {
    }
    EXPECT_GT(frames, 0) << "never reached the enemy";
  }
}

TEST_F(BattleWalk, AnEnemyWhoSawHimFollowsHimThroughTheGateIntoTheYard) {
  Start(-1);
  // Alone: the squad would hold the enemy's eye in the gate.
  for (auto* s : e.FindObjectsOfType<hx::kits::SquadMember>()) s->gameObject().SetActive(false);
  // Out through the gate (the field wakes) and back into the yard, behind its east wall.
  ASSERT_TRUE(Walk({kInsideGate, kOutsideGate, kInsideGate, {10, 0, -125}}));
  hx::GameObject* container = heliops::BattleControler::instance->GameObjectContainAllEnemy.get();
  ASSERT_NE(container, nullptr);
  auto* enemy = container->children().front()->GetComponent<hx::kits::EnemyAI>();
  ASSERT_NE(enemy, nullptr);
  // An enemy on the field just outside that wall, shot at from the yard: the straight way to where
  // the shot came from runs into the wall.
  enemy->Motor()->Teleport({25, 0, -95});
  Seconds(0.1);
  enemy->Health()->ApplyDamage(1, commando);
  bool inGate = false;
  for (int i = 0; i < static_cast<int>(20 / kDt) && !inGate; ++i) {
    e.Step(kDt);
    const Vec3 p = enemy->transform().position();
    inGate = p.z < -108 && std::fabs(p.x) < 4;
  }
  EXPECT_TRUE(inGate) << "the enemy stopped at " << enemy->transform().position().x << " "
                      << enemy->transform().position().z;
}

}  // namespace
