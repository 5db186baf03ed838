/*
 * Puts EnemyAI and SquadMember soldiers into the small world, lets the engine step and checks what
 * they notice, where they walk and whom they hurt. An enemy's path through its modes is followed
 * from Patrol to Chase or Attack, back through Return when it loses its target, and to Dead. Shots
 * show up as ShotsFired on the shooter and as lost hit points on the one struck, while hooks count
 * the events that must happen once. Targets that have to outlast a fight get 100000 hit points.
 * Tests that fight twice in one engine reseed the random numbers, clear the roster and remove what
 * the first fight left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.hpp"
#include "platform/kits/map/minimap.hpp"

using hx::GameObject;
using hx::Vec3;
using hx::kits::CharacterDamage;
using hx::kits::EnemyAI;
using hx::kits::FPSPlayer;
using hx::kits::SquadMember;
using State = hx::kits::EnemyAI::State;

namespace {

class Soldiers : public shooter_test::ShooterWorld {};

struct SightCase {
  const char* what;
  Vec3 player;
  bool wall;  // a wall between at z = 5
  bool noticed;
};

class Sight : public Soldiers, public ::testing::WithParamInterface<SightCase> {};

TEST_P(Sight, EnemyNoticesByRangeFieldOfViewAndLineOfSight) {
  const SightCase c = GetParam();
  if (c.wall) Block("Wall", {0, 1.5f, 5}, {10, 3, 0.5f});
  auto* enemy = Soldier<EnemyAI>("Enemy", {0, 0, 0});  // looks along +z
  enemy->SightRange = 30;
  // The full width of the cone, 60 degrees to each side. The player at {12, 0, 10} is about 50
  // degrees off and is seen; the one at {15, 0, -2} is about 98 degrees off and is not, though 98
  // is less than 120.
  enemy->FieldOfView = 120;
  FPSPlayer* p = Player(c.player);
  std::vector<GameObject*> noticed;
  enemy->onNotice.Add([&](EnemyAI&, GameObject* t) { noticed.push_back(t); });
  Seconds(0.5);
  EXPECT_EQ(!noticed.empty(), c.noticed) << c.what;
  if (c.noticed) {
    // The player stays in view for the whole half second, yet the hook runs only on first sight,
    // not on every look.
    EXPECT_EQ(noticed.size(), 1u) << c.what;
    EXPECT_EQ(noticed[0], &p->gameObject()) << c.what;
    EXPECT_NE(enemy->Mode, State::Patrol) << c.what;
  } else {
    EXPECT_EQ(enemy->Mode, State::Patrol) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Sight,
                         ::testing::Values(SightCase{"ahead", {0, 0, 15}, false, true},
                                           SightCase{"off to the side within the cone", {12, 0, 10}, false, true},
                                           SightCase{"behind", {0, 0, -10}, false, false},
                                           SightCase{"beside, outside the cone", {15, 0, -2}, false, false},
                                           SightCase{"beyond range", {0, 0, 35}, false, false},
                                           SightCase{"behind a wall", {0, 0, 15}, true, false}));

TEST_F(Soldiers, EnemyLosesThePlayerOutOfSightAndGoesBackToItsPost) {
  // The player starts in front of this wall at z = 12 and is later put behind it at z = 40.
  Block("Wall", {0, 1.5f, 20}, {10, 3, 0.5f});
  auto* enemy = Soldier<EnemyAI>("Enemy", {0, 0, 0});
  // The player stands 12 away, beyond this range but in sight, which gives Chase and not Attack.
  enemy->AttackRange = 5;  // it chases rather than stands and shoots
  enemy->LoseTime = 2;
  FPSPlayer* p = Player({0, 0, 12});
  p->HitPoints = p->MaxHitPoints = 100000;
  int lost = 0;
  enemy->onLost.Add([&](EnemyAI&) { ++lost; });
  Seconds(0.5);
  ASSERT_EQ(enemy->Mode, State::Chase);
  // Behind the wall, out of its sight.
  p->Motor()->Teleport({0, 0, 40});
  Seconds(1);
  // One second out of sight is less than the LoseTime of 2, so the enemy has not given up yet. Two
  // seconds more make three, and the loss is reported.
  EXPECT_EQ(lost, 0);
  EXPECT_NE(enemy->Mode, State::Return);
  Seconds(2);
  EXPECT_EQ(lost, 1);
  // Time to walk back to where it was created; only there does Return become Patrol again.
  Seconds(8);
  EXPECT_EQ(enemy->Mode, State::Patrol);
  EXPECT_LT((enemy->transform().position() - Vec3{0, 0, 0}).magnitude(), 1.0f);
  EXPECT_EQ(lost, 1);
}

TEST_F(Soldiers, EnemyShootsWithSpreadThatGrowsWithDistance) {
  // Hits on the player at two distances, with a wide spread per unit: far shots miss more.
  auto hitsAt = [&](float distance) {
    hx::Random::InitState(11);
    hx::kits::CombatRoster::Clear();
    for (GameObject* r : e.roots())
      if (r->name != "Floor") e.Destroy(r);
    // Destroyed objects go at the end of a frame, so this step clears the old fighters away before
    // new ones are made.
    Frames(1);
    auto* enemy = Soldier<EnemyAI>("Enemy", {0, 0, 0});
    // Above the longer distance of 35, so the enemy can shoot from where it stands in both runs.
    enemy->AttackRange = 40;
    enemy->SightRange = 50;
    // Seconds between shots: 6 seconds allow about 60, of which more than 40 are asked for.
    enemy->FireRate = 0.1f;
    // One point per hit makes the hit points lost equal to the number of hits.
    enemy->Damage = 1;
    enemy->SpreadBase = 0;
    enemy->SpreadPerUnit = 0.3f;
    FPSPlayer* p = Player({0, 0, distance});
    p->HitPoints = p->MaxHitPoints = 100000;
    Seconds(6);
    EXPECT_GT(enemy->ShotsFired, 40);
    return static_cast<float>(p->MaxHitPoints - p->HitPoints) / static_cast<float>(enemy->ShotsFired);
  };
  // The spread is 0.3 * 4 = 1.2 at the near distance and 0.3 * 35 = 10.5 at the far one.
  const float nearRate = hitsAt(4), farRate = hitsAt(35);
  EXPECT_GT(nearRate, 0.95f);
  EXPECT_LT(farRate, 0.6f);
  auto* s = Soldier<EnemyAI>("Probe", {});
  EXPECT_FLOAT_EQ(s->SpreadAt(10), s->SpreadBase + 10 * s->SpreadPerUnit);
}

TEST_F(Soldiers, EnemiesDoNotShootTheirOwnSide) {
  // A comrade just beside the line of fire: the sight passes it, wide shots strike it.
  auto* shooter = Soldier<EnemyAI>("Enemy", {0, 0, 0});
  // Wide enough for stray shots to reach the comrade, who stands half a unit off the line to the
  // player.
  shooter->SpreadBase = 10;
  shooter->FireRate = 0.05f;
  auto* comrade = Soldier<EnemyAI>("Enemy", {0.5f, 0, 5});
  comrade->SightRange = 0;  // it only stands there
  FPSPlayer* p = Player({0, 0, 10});
  p->HitPoints = p->MaxHitPoints = 100000;
  Seconds(4);
  ASSERT_GT(shooter->ShotsFired, 50);
  // The player is hurt, so the shots were real ones and the comrade's full hit points below mean
  // something.
  EXPECT_LT(p->HitPoints, p->MaxHitPoints);
  EXPECT_EQ(comrade->Health()->HitPoints, comrade->Health()->MaxHitPoints);
}

// The commando's rounds stop at a squad member in the way and do him no harm; an enemy takes them.
TEST_F(Soldiers, ThePlayersShotsNeverHurtHisSquad) {
  FPSPlayer* p = Player({0, 0, 0});
  auto* mate = Soldier<SquadMember>("Soilder1", {0, 0, 5}, 180);
  mate->SightRange = 0;
  mate->Follow = false;
  // Three units to the side, so the squad member does not stand between the rifle and the enemy.
  auto* foe = Soldier<EnemyAI>("Enemy", {3, 0, 5}, 180);
  foe->SightRange = 0;
  Frames(2);
  hx::kits::FPSWeapon* rifle = p->Weapons()->Current();
  // Ammunition for both rounds of firing, so the second target is not spared by an empty rifle.
  rifle->AmmoReserve = 1000;
  hx::kits::ShooterCommand fire;
  fire.fire = true;
  // The same 30 frames of fire go to the squad member and then to the enemy. The enemy's loss
  // shows that the rifle does fire and hit, without which the squad member's full hit points would
  // prove nothing. The cast to the shared base gives the pair a type that foe fits as well.
  for (auto [target, friendly] : {std::pair{static_cast<hx::kits::Soldier*>(mate), true}, {foe, false}}) {
    p->Look()->AimAt(target->AimPoint());
    for (int i = 0; i < 30; ++i) {
      p->Input()->Push(fire);
      e.Step(shooter_test::kDt);
    }
    CharacterDamage* hp = target->Health();
    if (friendly)
      EXPECT_EQ(hp->HitPoints, hp->MaxHitPoints);
    else
      EXPECT_LT(hp->HitPoints, hp->MaxHitPoints);
  }
}

TEST_F(Soldiers, SoldiersWalkingTheSameWayKeepApart) {
  GameObject* goal = e.CreateObject("Waypoint");
  goal->transform().SetPosition({0, 0, 30});
  std::vector<EnemyAI*> file;
  for (int i = 0; i < 4; ++i) {
    // They start one unit apart in a file, each 0.05 further to the side, so they are not exactly
    // in line.
    auto* s = Soldier<EnemyAI>("Enemy", {0.05f * static_cast<float>(i), 0, -1.0f * static_cast<float>(i)});
    s->Waypoints = {goal};
    // The waypoint counts as reached from 3 units away, so the four need not crowd onto one point.
    s->WaypointReach = 3;
    file.push_back(s);
  }
  Seconds(8);
  // Compares each pair once.
  for (std::size_t i = 0; i < file.size(); ++i)
    for (std::size_t j = i + 1; j < file.size(); ++j)
      EXPECT_GT((file[i]->transform().position() - file[j]->transform().position()).magnitude(), 0.5f) << i << "," << j;
}

TEST_F(Soldiers, SameSeedSameFight) {
  // Plays one whole fight from a cleared world and returns its end state as a flat list: the
  // player's hit points first, then hit points, shots fired, x and z for each of the eight
  // soldiers.
  auto fight = [&] {
    hx::Random::InitState(21);
    hx::kits::CombatRoster::Clear();
    for (GameObject* r : e.roots())
      if (r->name != "Floor") e.Destroy(r);
    Frames(1);
    FPSPlayer* p = Player({0, 0, 0});
    p->HitPoints = p->MaxHitPoints = 100000;
    std::vector<hx::kits::Soldier*> all;
    // Six enemies in a row at x = -10, -6, -2, 2, 6 and 10, facing the player.
    for (int i = 0; i < 6; ++i) all.push_back(Soldier<EnemyAI>("Enemy", {static_cast<float>(i) * 4 - 10, 0, 20}, 180));
    // The squad holds its posts: a walk's steps depend on where the physics clock of this one engine
    // stands when the run starts, which the second run does not share with the first.
    for (int i = 0; i < 2; ++i) {
      auto* s = Soldier<SquadMember>("Soilder", {static_cast<float>(i) * 2, 0, -3});
      s->Follow = false;
      all.push_back(s);
    }
    Seconds(6);
    std::vector<float> state{static_cast<float>(p->HitPoints)};
    for (auto* s : all) {
      state.push_back(static_cast<float>(s->Health()->HitPoints));
      state.push_back(static_cast<float>(s->ShotsFired));
      state.push_back(s->transform().position().x);
      state.push_back(s->transform().position().z);
    }
    return state;
  };
  const std::vector<float> first = fight();
  // Compared exactly, with no tolerance: one random draw more or less in the second run can change
  // the list.
  EXPECT_EQ(fight(), first);
  EXPECT_LT(first[0], 100000.0f);  // it was a fight
}

TEST_F(Soldiers, EnemyPatrolsItsWaypointsInALoop) {
  auto* enemy = Soldier<EnemyAI>("Enemy", {0, 0, 0});
  for (Vec3 at : {Vec3{0, 0, 6}, Vec3{6, 0, 6}}) {
    GameObject* w = e.CreateObject("Waypoint");
    w->transform().SetPosition(at);
    enemy->Waypoints.emplace_back(w);
  }
  std::vector<int> visited;
  for (int i = 0; i < 60 * 8; ++i) {
    Frames(1);
    // Notes the index only when it changes, so the list holds the order of the waypoints and not
    // one entry per frame.
    if (visited.empty() || visited.back() != enemy->CurrentWaypoint) visited.push_back(enemy->CurrentWaypoint);
  }
  ASSERT_GE(visited.size(), 3u);
  // Going back to 0 after 1 shows the loop: the enemy starts over after the last waypoint instead
  // of stopping there.
  EXPECT_EQ((std::vector<int>{visited[0], visited[1], visited[2]}), (std::vector<int>{0, 1, 0}));
}

TEST_F(Soldiers, EnemyShotFromBehindTurnsOnTheShooter) {
  auto* enemy = Soldier<EnemyAI>("Enemy", {0, 0, 0});
  FPSPlayer* p = Player({0, 0, -10});  // behind it: unseen
  Seconds(0.5);
  // Makes sure that the turn below comes from the hit and not from sight.
  ASSERT_EQ(enemy->Mode, State::Patrol);
  // The second argument names the attacker, and that is how the enemy learns whom to turn on.
  enemy->Health()->ApplyDamage(5, &p->gameObject());
  Seconds(1);
  EXPECT_EQ(enemy->Target.get(), &p->gameObject());
  EXPECT_EQ(enemy->Mode, State::Attack);
  EXPECT_LT(p->HitPoints, p->MaxHitPoints);
}

TEST_F(Soldiers, DeathRunsItsHooksOnceStopsTheSoldierAndHidesTheBodyLater) {
  auto* enemy = Soldier<EnemyAI>("Enemy", {0, 0, 0});
  // The marker sits on the enemy's own object, so the one death must reach it too: it runs onKill
  // and switches itself off.
  auto* marker = enemy->gameObject().AddComponent<hx::kits::MinimapMarker>();
  CharacterDamage* health = enemy->Health();
  health->HideBodyAfter = 2;
  FPSPlayer* p = Player({0, 0, 10});
  p->HitPoints = p->MaxHitPoints = 100000;
  int deaths = 0, kills = 0;
  health->onDeath.Add([&](CharacterDamage&, GameObject* by) {
    ++deaths;
    EXPECT_EQ(by, &p->gameObject());
  });
  marker->onKill.Add([&](hx::kits::MinimapMarker&) { ++kills; });
  Seconds(1);
  // The enemy must have been shooting before it dies; otherwise an unchanged shot count afterwards
  // would show nothing.
  ASSERT_GT(enemy->ShotsFired, 0);
  health->ApplyDamage(60, &p->gameObject());
  health->ApplyDamage(60, &p->gameObject());
  health->ApplyDamage(60, &p->gameObject());
  const int shots = enemy->ShotsFired;
  Seconds(1);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(marker->enabled());
  EXPECT_EQ(enemy->Mode, State::Dead);
  EXPECT_EQ(enemy->ShotsFired, shots);
  EXPECT_FALSE(enemy->gameObject().GetComponent<hx::Collider>()->enabled());  // shots pass the body
  EXPECT_TRUE(enemy->gameObject().activeSelf());
  // Brings the time since death to 2.1 seconds, just past HideBodyAfter; at 1 second the body was
  // still there.
  Seconds(1.1);
  EXPECT_FALSE(enemy->gameObject().activeSelf());
}

// A squad member keeps his place in the formation as the leader turns, and one straight behind the
// leader steps out of his back to shoot past him.
TEST_F(Soldiers, SquadMembersKeepTheirPlaceAndShootPastTheLeader) {
  FPSPlayer* p = Player({0, 0, 0});
  p->HitPoints = p->MaxHitPoints = 100000;
  auto* right = Soldier<SquadMember>("Soilder1", {0, 0, -10});
  // Measured in the leader's own frame, x to his right and z ahead: 3 to the right and 2 behind.
  right->FormationOffset = {3, 0, -2};
  Seconds(4);
  EXPECT_LT(hx::Distance(right->transform().position(), {3, 0, -2}), 0.6f);
  p->Look()->SetAngles(90, 0);  // he faces +x: his right is -z
  Seconds(4);
  // Facing +x, 3 to the right is z = -3 and 2 behind is x = -2.
  EXPECT_LT(hx::Distance(right->transform().position(), {-2, 0, -3}), 0.6f);

  // Takes the first squad member out, so that the hits on the enemy below can only come from the
  // second or the player, who is given no fire command.
  right->gameObject().SetActive(false);
  p->Look()->SetAngles(0, 0);
  auto* behind = Soldier<SquadMember>("Soilder2", {0, 0, -4});
  // Straight behind the leader, with the enemy on the same line ahead, so his shots are blocked
  // until he steps aside.
  behind->FormationOffset = {0, 0, -4};
  auto* foe = Soldier<EnemyAI>("Enemy", {0, 0, 15}, 180);
  foe->SightRange = 0;  // it only stands there
  foe->Health()->HitPoints = 100000;
  Seconds(4);
  EXPECT_GT(std::fabs(behind->transform().position().x), 0.8f) << "he stayed in the leader's back";
  EXPECT_LT(foe->Health()->HitPoints, 100000) << "and never hit the enemy";
}

TEST_F(Soldiers, SquadMemberFollowsOrHoldsAndFightsTheEnemiesItSees) {
  FPSPlayer* p = Player({0, 0, 0});
  p->HitPoints = p->MaxHitPoints = 100000;
  auto* mate = Soldier<SquadMember>("Soilder1", {0, 0, -15});
  Seconds(5);
  EXPECT_LE((mate->transform().position() - p->transform().position()).magnitude(), mate->FollowDistance + 0.5f);

  mate->HoldPost();
  // Taken right after HoldPost, before any step, so the distance below covers all movement since
  // the order.
  const Vec3 post = mate->transform().position();
  // The leader goes 20 units away; a member still following would leave his post.
  p->Motor()->Teleport({20, 0, 0});
  Seconds(3);
  EXPECT_LT((mate->transform().position() - post).magnitude(), 0.7f);

  // Placed 15 ahead of the post, so the two face each other and the fight runs both ways.
  auto* enemy = Soldier<EnemyAI>("Enemy", post + Vec3{0, 0, 15}, 180);  // faces the squad member
  enemy->Health()->HitPoints = 100000;
  Seconds(3);
  EXPECT_GT(mate->ShotsFired, 0);
  EXPECT_LT(enemy->Health()->HitPoints, 100000);
  EXPECT_EQ(enemy->Target.get(), &mate->gameObject());  // and it fights back
  EXPECT_LT(mate->Health()->HitPoints, mate->Health()->MaxHitPoints);
}

}  // namespace
