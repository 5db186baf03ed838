/*
 * Sets off Explosive barrels and checks who is hurt, how much and how often. Damage, or a direct
 * Detonate, leads to one blast that runs onDetonate, spawns the effect and hurts what stands
 * within the radius, other barrels included. All of this happens inside the call, so the tests
 * read the results straight away; only the removal of the barrel waits for the end of the frame.
 */
#include "platform/kits/shooter/explosive.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "fixture.hpp"

using hx::GameObject;
using hx::Vec3;
using hx::kits::CharacterDamage;
using hx::kits::Explosive;

namespace {

class Explosives : public shooter_test::ShooterWorld {
 protected:
  void SetUp() override {
    ShooterWorld::SetUp();
    // The engine names an instance of this prefab "Boom(Clone)", which is the name Effects counts.
    e.RegisterPrefab("Boom", [](hx::Engine& en) { return en.CreateObject("Boom"); });
  }
  Explosive* Barrel(Vec3 at, std::string name = "BarrelGameObject") {
    GameObject* o = e.CreateObject(std::move(name));
    o->transform().SetPosition(at);
    auto* x = o->AddComponent<Explosive>();
    x->HitPoints = 30;
    x->Damage = 100;
    x->Radius = 10;
    x->Effect = "Boom";
    x->Sound = hx::MakeClip("blast");
    return x;
  }
  CharacterDamage* Bystander(Vec3 at) {
    GameObject* o = e.CreateObject("Bystander");
    o->transform().SetPosition(at);
    auto* d = o->AddComponent<CharacterDamage>();
    // More than one full blast of 100, so a bystander survives and the exact loss can be read.
    d->HitPoints = 500;
    return d;
  }
  int Effects() {
    int n = 0;
    e.ForEachObject([&](GameObject& o) { n += o.name == "Boom(Clone)" && !o.destroyed(); });
    return n;
  }
};

TEST_F(Explosives, DetonatesOnceAtZeroHitPoints) {
  Explosive* x = Barrel({0, 0, 0});
  x->isMissionExplosive = true;
  std::vector<bool> blasts;
  GameObject* shooter = e.CreateObject("Shooter");
  x->onDetonate.Add([&](Explosive& b, GameObject* by) {
    blasts.push_back(b.isMissionExplosive);
    EXPECT_EQ(by, shooter);
  });
  Frames(1);
  // Negative damage must not heal: if it did, 30 would become 130 and the two hits of 20 below
  // would not set the barrel off.
  x->ApplyDamage(-100, shooter);
  x->ApplyDamage(20, shooter);
  EXPECT_TRUE(blasts.empty());
  x->ApplyDamage(20, shooter);
  x->ApplyDamage(20, shooter);  // the same frame, spent already
  x->Detonate(shooter);
  EXPECT_EQ(blasts, std::vector<bool>{true});
  EXPECT_EQ(Effects(), 1);
  Frames(1);
  EXPECT_EQ(e.Find("BarrelGameObject"), nullptr);  // gone at the end of the frame
}

TEST_F(Explosives, BlastFallsOffWithDistanceAndReachesTheShooterToo) {
  Explosive* x = Barrel({0, 0, 0});
  CharacterDamage* near = Bystander({2, 0, 0});
  CharacterDamage* edge = Bystander({0, 0, 9.5f});
  CharacterDamage* out = Bystander({11, 0, 0});
  hx::kits::FPSPlayer* p = Player({0, 0, -5});
  Frames(1);
  x->ApplyDamage(30, &p->gameObject());
  // Damage falls in a straight line to nothing at the radius: 100 * (1 - 2 / 10) = 80 here, 5 at a
  // distance of 9.5 and 50 at 5.
  EXPECT_EQ(near->HitPoints, 500 - 80);
  EXPECT_EQ(edge->HitPoints, 500 - 5);
  EXPECT_EQ(out->HitPoints, 500);
  EXPECT_EQ(p->HitPoints, 100 - 50);  // standing too close to what he shot
  EXPECT_EQ(near->LastAttacker.get(), &p->gameObject());
}

TEST_F(Explosives, BlastSetsOffNeighboursEachOnce) {
  Explosive* a = Barrel({0, 0, 0}, "A");
  Explosive* b = Barrel({3, 0, 0}, "B");
  Explosive* c = Barrel({8, 0, 0}, "C");
  int blasts = 0;
  for (Explosive* x : {a, b, c}) x->onDetonate.Add([&](Explosive&, GameObject*) { ++blasts; });
  Frames(1);
  a->Detonate(nullptr);
  EXPECT_TRUE(b->Detonated);
  EXPECT_TRUE(c->Detonated);  // through b: a's blast alone is 20 there, short of its 30
  // The blasts reach back to barrels already spent, so a count of three shows that none goes off
  // again. From a, b takes 70; from b, 5 units away, c takes 50.
  EXPECT_EQ(blasts, 3);
}

}  // namespace
