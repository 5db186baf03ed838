/*
 * Drives missiles and bullets by handing made-up contacts straight to their collision handlers,
 * then steps the engine to see which blocks, projectiles and explosions remain. A missile takes
 * note of the blocks during its first frame, so whether a block is created before or after that
 * frame decides if it can be cleared. Removal is read from hx::Ref, which turns false once its
 * object is gone, and explosions are counted by clone name.
 */
#include "flight/missile.hpp"

#include "flight/bullet.hpp"
#include "flight_fixture.hpp"
#include "platform/engine/log.hpp"

using namespace flight_test;
using hx::GameObject;
using hx::Vec3;

namespace {

class Projectiles : public MissionPieces {
 protected:
  void SetUp() override {
    MissionPieces::SetUp();
    e.RegisterPrefab("boom", [](hx::Engine& en) { return en.CreateObject("boom"); });
  }
  GameObject* Block(Vec3 at) {
    GameObject* o = e.CreateObject("Block");
    o->tag = "cub";
    o->transform().SetPosition(at);
    return o;
  }
  GameObject* Thing(const char* tag) {
    GameObject* o = e.CreateObject("Thing");
    o->tag = tag;
    return o;
  }
  heliops::missile* Missile() {
    GameObject* o = e.CreateObject("missile");
    auto* m = o->AddComponent<heliops::missile>();
    m->maxExplosion = "boom";
    e.Step(kDt);  // first frame: takes the blocks
    return m;
  }
  static hx::Collision Hit(GameObject* other, Vec3 at) {
    hx::Collision c;
    c.gameObject = other;
    c.contacts.push_back({at, {0, 1, 0}});
    return c;
  }
};

}  // namespace

TEST_F(Projectiles, GroundHitClearsBlocksStrictlyWithinTwentyUnitsAfterADelay) {
  struct Case {
    float distance;
    bool cleared;
  } cases[] = {{0, true}, {19.9f, true}, {20.0f, false}, {35, false}};
  for (const Case& c : cases) {
    hx::Ref<GameObject> block = Block({c.distance, 0, 0});
    heliops::missile* m = Missile();
    hx::Ref<GameObject> self = &m->gameObject();
    hx::LogCapture log;
    m->OnCollisionEnter(Hit(Thing("Untagged"), {0, 0, 0}));
    EXPECT_TRUE(log.contains("collision"));
    // The block is still there a frame after the missile has gone, so the delayed clearing cannot
    // depend on the missile being alive.
    e.Step(kDt);
    EXPECT_FALSE(self) << "the missile goes at once";
    EXPECT_TRUE(block) << c.distance;
    Seconds(0.45);
    EXPECT_EQ(!block, c.cleared) << c.distance;
    // All cases share one engine, so a surviving block is removed before the next missile takes
    // its blocks.
    if (GameObject* b = block.get()) hx::Destroy(b);
    e.Step(kDt);
  }
}

TEST_F(Projectiles, DirectHitRemovesOnlyTheStruckBlock) {
  GameObject* struck = Block({0, 0, 0});
  // The neighbour is 5 units away, well within the 20 units that a ground hit clears, so its
  // survival shows that a direct hit has no such radius.
  hx::Ref<GameObject> struckRef = struck, neighbour = Block({5, 0, 0});
  heliops::missile* m = Missile();
  m->OnCollisionEnter(Hit(struck, {0, 0, 0}));
  EXPECT_EQ(Count("boom(Clone)"), 1);
  Seconds(1.0);
  EXPECT_FALSE(struckRef);
  EXPECT_TRUE(neighbour);
  EXPECT_EQ(Count("boom(Clone)"), 0);  // the explosion lasts one second
}

TEST_F(Projectiles, BlocksMadeAfterLaunchAreNeverAffected) {
  heliops::missile* m = Missile();
  hx::Ref<GameObject> late = Block({3, 0, 0});
  m->OnCollisionEnter(Hit(Thing("Untagged"), {0, 0, 0}));
  Seconds(1.0);
  EXPECT_TRUE(late);
}

TEST_F(Projectiles, MissileTouchingOnlyArmsExplodesInPlaceAfterThreeSeconds) {
  heliops::missile* m = Missile();
  m->transform().SetPosition({1, 2, 3});
  hx::Ref<GameObject> self = &m->gameObject();
  m->OnCollisionEnter(Hit(Thing("arms"), {0, 0, 0}));
  e.Step(kDt);
  EXPECT_TRUE(self);
  EXPECT_EQ(Count("boom(Clone)"), 0);
  Seconds(3.0);
  // The timed explosion lives for one second, so it has to be counted soon after the three seconds
  // are up.
  ASSERT_EQ(Count("boom(Clone)"), 1);
  EXPECT_EQ(e.Find("boom(Clone)")->transform().position(), (Vec3{1, 2, 3}));
  EXPECT_FALSE(self);
}

TEST_F(Projectiles, MissileDestroyedByAContactNeverRunsItsTimedExplosion) {
  heliops::missile* m = Missile();
  m->OnCollisionEnter(Hit(Thing("Untagged"), {0, 0, 0}));
  // A timed explosion would exist from about 3 s to 4 s, so one made by mistake would still be
  // counted at 3.5 s.
  Seconds(3.5);
  EXPECT_EQ(Count("boom(Clone)"), 0);  // the impact's own went after one second
}

TEST_F(Projectiles, BulletClearsABlockItTouchesAndIgnoresArms) {
  auto bullet = [&] {
    GameObject* o = e.CreateObject("Bullet");
    auto* b = o->AddComponent<heliops::Bullet>();
    b->miniExplosion = "boom";
    e.Step(kDt);
    return b;
  };
  heliops::Bullet* b1 = bullet();
  hx::Ref<GameObject> b1Ref = &b1->gameObject();
  // This contact leaves the bullet alive, which is why the same bullet can hit a block afterwards.
  b1->OnCollisionEnter(Hit(Thing("arms"), {0, 0, 0}));
  e.Step(kDt);
  EXPECT_TRUE(b1Ref);
  hx::Ref<GameObject> block = Block({0, 0, 0}), near = Block({1, 0, 0});
  b1->OnCollisionEnter(Hit(block.get(), {0, 0, 0}));
  e.Step(kDt);
  EXPECT_FALSE(block);
  EXPECT_TRUE(near);
  EXPECT_FALSE(b1Ref);

  heliops::Bullet* b2 = bullet();
  hx::Ref<GameObject> b2Ref = &b2->gameObject();
  Seconds(5.0);
  EXPECT_FALSE(b2Ref);  // removed after 5 s without an explosion
}
