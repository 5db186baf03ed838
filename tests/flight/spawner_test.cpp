/*
 * Runs a spawner frame by frame and counts objects tagged "Enemy" to check when copies appear,
 * where, and at what size. Build sets the target count, the limit in frames and the radius.
 * Counting goes by tag over the whole scene, so a test that builds several spawners has to remove
 * the old enemies and the old spawner between cases.
 */
#include "flight/spawner.hpp"

#include "fly_fixture.hpp"
#include "platform/engine/render.hpp"

using namespace fly_test;
using heliops::Spawner;

namespace {

class Spawning : public FlyScene {
 protected:
  void SetUp() override {
    FlyScene::SetUp();
    e.RegisterPrefab("Enemy", [](hx::Engine& en) {
      hx::GameObject* o = en.CreateObject("Enemy");
      o->tag = "Enemy";
      o->transform().SetLocalScale({2, 3, 4});
      return o;
    });
  }
  Spawner* Build(float count, int every, int radiun = 0) {
    hx::GameObject* o = e.CreateObject("Spawner");
    o->transform().SetPosition({10, 5, -10});
    o->AddComponent<hx::MeshRenderer>();
    sp = o->AddComponent<Spawner>();
    sp->Objectman = "Enemy";
    sp->enemyCount = count;
    sp->timeSpawnMax = every;
    sp->radiun = radiun;
    return sp;
  }
  int Enemies() const { return static_cast<int>(e.FindGameObjectsWithTag("Enemy").size()); }
  Spawner* sp = nullptr;
};

TEST_F(Spawning, OneCopyEveryLimitFramesWhileShortOfTheCount) {
  struct Case {
    // Limits of 0 and -3 are expected to act like a limit of 10 frames.
    int every, frames;
  } cases[] = {{5, 5}, {0, 10}, {-3, 10}};
  for (const Case& c : cases) {
    for (hx::GameObject* o : e.FindGameObjectsWithTag("Enemy")) hx::Destroy(o);
    Frames(1);
    Build(2, c.every);
    // Stops one frame short. With a limit of 5, four frames give nothing, the fifth gives the
    // first copy and the tenth the second.
    Frames(c.frames - 1);
    EXPECT_EQ(Enemies(), 0) << c.every;
    Frames(1);
    EXPECT_EQ(Enemies(), 1) << c.every;
    Frames(c.frames);
    EXPECT_EQ(Enemies(), 2) << c.every;
    Frames(5 * c.frames);
    EXPECT_EQ(Enemies(), 2) << c.every;  // full
    hx::Destroy(sp->gameObject().ref().get());
    Frames(1);
  }
}

TEST_F(Spawning, ARadiusOfZeroSpawnsRightAboveStretchedSideways) {
  Build(1, 1, 0);
  Frames(1);
  EXPECT_FALSE(sp->gameObject().GetComponent<hx::MeshRenderer>()->enabled());
  hx::GameObject* c = e.FindWithTag("Enemy");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->name, "Enemy(Clone)");
  // The spawner is at height 5, so the copy appears 20 units above it.
  EXPECT_EQ(c->transform().position(), (hx::Vec3{10, 25, -10}));
  const hx::Vec3 s = c->transform().localScale();
  // The sideways scale is a whole number from 5 to 19.
  EXPECT_GE(s.x, 5);
  EXPECT_LT(s.x, 20);
  EXPECT_FLOAT_EQ(s.x, std::floor(s.x));
  EXPECT_FLOAT_EQ(s.y, 2);  // the template's width
  EXPECT_FLOAT_EQ(s.z, 2);
}

TEST_F(Spawning, TheCounterRunsWhileFullSoALossIsReplacedAtOnce) {
  Build(3, 30, 40);
  Frames(90);
  ASSERT_EQ(Enemies(), 3);
  for (hx::GameObject* o : e.FindGameObjectsWithTag("Enemy")) {
    const hx::Vec3 p = o->transform().position();
    EXPECT_GE(p.x - 10, -40.0f);  // a half-open square: -40 to 39 around the spawner
    EXPECT_LT(p.x - 10, 40.0f);
    EXPECT_GE(p.z + 10, -40.0f);
    EXPECT_LT(p.z + 10, 40.0f);
  }
  // Twice the limit of 30 passes while full, so a counter that restarted or stood still would
  // delay the replacement below.
  Frames(60);
  hx::Destroy(e.FindWithTag("Enemy"));
  Frames(1);  // the copy goes at the end of this frame
  EXPECT_EQ(Enemies(), 2);
  Frames(1);
  EXPECT_EQ(Enemies(), 3);
  EXPECT_FLOAT_EQ(sp->timeSpawn, 0);
}

}  // namespace
