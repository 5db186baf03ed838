// The commando levels played with the movement keys and the mouse only: a walker finds its way from
// every spawn slot out of the battle's gate to the nearest enemy, an enemy that saw him follows him
// back through the gate into the yard, and over a whole fight nobody ends a frame inside another.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "commando/battle_controler.hpp"
#include "commando/gamecontroler.hpp"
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
  // The campaign's missions scene playing mission `m`, the commando at the landing ground.
  void StartCampaign(int m) {
    heliops::RegisterBuildList(e);
    hx::PlayerPrefs::SetInt(heliops::keys::kCurrentLevels, m);
    e.LoadFirstScene(heliops::scenes::kCampaignMissionsIndex);
    e.Step(kDt);
    commando = e.FindWithTag("Player");
    ASSERT_NE(commando, nullptr);
    player = commando->GetComponent<hx::kits::FPSPlayer>();
    player->HitPoints = player->MaxHitPoints = 1 << 28;
  }
  // Bodies that stand inside another body, or inside a blocker's box, now (a centimetre's slack).
  std::vector<std::string> Overlaps() {
    std::vector<std::string> out;
    const auto motors = e.FindObjectsOfType<hx::kits::CharacterMotor>();
    for (std::size_t i = 0; i < motors.size(); ++i) {
      const hx::kits::CharacterMotor* a = motors[i];
      if (!a->Solid()) continue;
      const Vec3 pa = a->transform().position();
      for (std::size_t j = i + 1; j < motors.size(); ++j) {
        const hx::kits::CharacterMotor* b = motors[j];
        if (!b->Solid()) continue;
        const Vec3 pb = b->transform().position();
        if (pa.y >= pb.y + b->Height || pb.y >= pa.y + a->Height) continue;
        if (FlatDistance(pa, pb) < a->Radius + b->Radius - 0.01f)
          out.push_back(a->gameObject().path() + " in " + b->gameObject().path());
      }
      for (const auto* blocker : e.FindObjectsOfType<hx::kits::BodyBlocker>())
        if (FlatDistance(blocker->PushOut(pa, a->Radius - 0.01f, a->Height), pa) > 0)
          out.push_back(a->gameObject().path() + " in " + blocker->gameObject().path());
    }
    return out;
  }
  // Steps a frame and notes the first overlap seen.
  void Check() {
    if (!firstOverlap.empty()) return;
    if (auto o = Overlaps(); !o.empty()) firstOverlap = o.front() + " at frame " + std::to_string(e.frameCount());
  }
  std::string firstOverlap;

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
      Check();
      return true;
    }
    const float want = std::atan2(to.x - at.x, to.z - at.z) * hx::kRad2Deg;
    const float off = hx::DeltaAngle(player->Look()->Yaw, want);
    const float sensitivity = player->Input()->LookSensitivity;
    feed.axes["Mouse X"] = hx::Clamp(off, -20, 20) / sensitivity;
    if (std::fabs(off) < 25) feed.keysHeld.insert("W");
    e.Step(kDt);
    Check();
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
    for (int i = 0; i < static_cast<int>(s / kDt); ++i) {
      e.Step(kDt);
      Check();
    }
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

// The battle from the start to a fight on the field: the commando walks out with his squad and
// fights the enemies who come; every frame, every body stands clear of every other.
TEST_F(BattleWalk, NobodyEndsAFrameInsideAnotherInTheBattle) {
  Start(-1);
  ASSERT_TRUE(Walk({{-14, 0, -137}, kInsideGate, kOutsideGate, {0, 0, -90}}));
  hx::InputFeed& feed = e.inputFeed();
  for (int i = 0; i < static_cast<int>(30 / kDt); ++i) {
    feed.keysHeld.erase("W");
    feed.buttonsHeld.erase("Fire1");
    if (hx::kits::EnemyAI* foe = NearestEnemy(); foe && (i / 30) % 2 == 0) {
      player->Look()->AimAt(foe->AimPoint());
      feed.buttonsHeld.insert("Fire1");
    }
    e.Step(kDt);
    Check();
  }
  feed.buttonsHeld.erase("Fire1");
  // And straight at his own men, who stand their ground around him.
  for (auto* s : e.FindObjectsOfType<hx::kits::SquadMember>()) {
    s->HoldPost();
    for (int i = 0; i < static_cast<int>(2 / kDt); ++i) WalkTowards(s->transform().position(), 0.05f);
  }
  EXPECT_EQ(firstOverlap, "");
  EXPECT_GT(heliops::gamecontroler::DeadEnemies, 0) << "there was a fight";
}

// The campaign: the zombie dogs rush the commando and bite, and he walks into a parked helicopter.
TEST_F(BattleWalk, NobodyEndsAFrameInsideAnotherInTheCampaign) {
  StartCampaign(7);
  commando->GetComponent<hx::kits::CharacterMotor>()->Teleport({-130, 0, -118});
  Seconds(10);
  EXPECT_EQ(firstOverlap, "");
  EXPECT_LT(player->HitPoints, player->MaxHitPoints) << "the dogs came";

  e.inputFeed().keysHeld.clear();
  StartCampaign(2);
  ASSERT_TRUE(Walk({{60, 0, -32}}));
  int frames = static_cast<int>(4 / kDt);
  while (--frames > 0) WalkTowards({60, 0, -20}, 0.1f);  // at its middle: into its side
  EXPECT_EQ(firstOverlap, "");
  EXPECT_GT(FlatDistance(commando->transform().position(), {60, 0, -20}), 4.4f) << "he walked into it";
}

}  // namespace
