#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.hpp"
#include "platform/kits/shooter/fade.hpp"
#include "platform/kits/shooter/pickup.hpp"

using hx::GameObject;
using hx::Vec3;
using hx::kits::DeathFade;
using hx::kits::FPSPickup;
using hx::kits::FPSPlayer;
using hx::kits::PickupKind;

namespace {

class PlayerKit : public shooter_test::ShooterWorld {
 protected:
  // A solid crate holding a pickup, at eye height 2 units ahead of a player at the origin.
  FPSPickup* Crate(PickupKind kind, int amount, Vec3 at = {0, 1.6f, 2}) {
    GameObject* o = e.CreateObject("Crate");
    o->transform().SetPosition(at);
    o->AddComponent<hx::Collider>()->shapes = {hx::Collider::Box({0.5f, 0.5f, 0.5f})};
    auto* p = o->AddComponent<FPSPickup>();
    p->Kind = kind;
    p->Amount = amount;
    p->WeaponIndex = 1;
    p->FullHealthSound = hx::MakeClip("fullhealth");
    p->PickupSound = hx::MakeClip("pickup");
    return p;
  }
  // A second, unowned weapon in the player's rack.
  hx::kits::FPSWeapon* Pistol(FPSPlayer* p) {
    GameObject* g = e.CreateObject("Pistol", &p->Weapons()->gameObject());
    auto* w = g->AddComponent<hx::kits::FPSWeapon>();
    p->Weapons()->Weapons.emplace_back(w);
    return w;
  }
  bool Played(const std::string& clip) {
    for (const auto& s : e.audio().played)
      if (s == clip) return true;
    return false;
  }
};

struct PickupCase {
  const char* what;
  PickupKind kind;
  int hitPoints;  // the player's, of 100
  bool taken;
  int hitPointsAfter;
};

class Pickups : public PlayerKit, public ::testing::WithParamInterface<PickupCase> {};

TEST_P(Pickups, KindsTakeOrRefuse) {
  const PickupCase c = GetParam();
  FPSPlayer* p = Player();
  hx::kits::FPSWeapon* pistol = Pistol(p);
  pistol->AmmoReserve = 0;
  FPSPickup* crate = Crate(c.kind, 30);
  int taken = 0;
  crate->onTaken.Add([&](FPSPickup&, FPSPlayer&) { ++taken; });
  Frames(2);
  p->HitPoints = c.hitPoints;
  EXPECT_EQ(p->Use(), true);  // the crate is aimed at, taken or not
  EXPECT_EQ(p->Use(), true);  // a second use in the same frame takes nothing more
  Frames(1);
  EXPECT_EQ(taken, c.taken ? 1 : 0) << c.what;
  EXPECT_EQ(p->HitPoints, c.hitPointsAfter) << c.what;
  EXPECT_EQ(Played("pickup"), c.taken) << c.what;
  EXPECT_EQ(e.Find("Crate") == nullptr, c.taken) << c.what;  // taken ones go at the end of the frame
  if (c.kind == PickupKind::Weapon) {
    EXPECT_TRUE(pistol->Owned);
    EXPECT_EQ(p->Weapons()->Current(), pistol);  // a new weapon is taken in hand
  }
  if (c.kind == PickupKind::Weapon || c.kind == PickupKind::Ammo) {
    EXPECT_EQ(pistol->AmmoReserve, 30) << c.what;
  }
  if (c.kind == PickupKind::Health && !c.taken) {
    EXPECT_TRUE(Played("fullhealth"));
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, Pickups,
                         ::testing::Values(PickupCase{"health when hurt", PickupKind::Health, 50, true, 80},
                                           PickupCase{"health tops up to the maximum", PickupKind::Health, 90, true,
                                                      100},
                                           PickupCase{"health at full", PickupKind::Health, 100, false, 100},
                                           PickupCase{"weapon", PickupKind::Weapon, 100, true, 100},
                                           PickupCase{"ammunition", PickupKind::Ammo, 100, true, 100},
                                           PickupCase{"item", PickupKind::Item, 100, true, 100}));

TEST_F(PlayerKit, GameRuleRefusesAndFlagsAreLeftToIt) {
  FPSPlayer* p = Player();
  FPSPickup* heli = Crate(PickupKind::Item, 0);
  heli->FlyHelicopter = true;
  heli->RemoveOnTake = false;
  bool allow = false;
  std::vector<std::string> boarded;
  heli->accept = [&](FPSPickup& k, FPSPlayer&) { return allow && k.FlyHelicopter; };
  heli->onTaken.Add([&](FPSPickup& k, FPSPlayer&) { boarded.push_back(k.gameObject().name); });
  Frames(2);
  EXPECT_FALSE(heli->Take(*p));
  allow = true;
  EXPECT_TRUE(heli->Take(*p));  // at full hit points: only health pickups mind those
  EXPECT_TRUE(heli->Take(*p));  // it stays, and can be used again
  Frames(1);
  EXPECT_EQ(boarded, (std::vector<std::string>{"Crate", "Crate"}));
  EXPECT_NE(e.Find("Crate"), nullptr);
}

TEST_F(PlayerKit, AimedUsableChangesRunTheGetInPromptHook) {
  FPSPlayer* p = Player();
  Crate(PickupKind::Item, 0, {0, 1.6f, 2});
  Crate(PickupKind::Item, 0, {2.5f, 1.6f, 0})->gameObject().name = "Other";
  Block("Wall", {-2, 1.6f, 0}, {0.5f, 3, 3});                             // solid, not usable
  Crate(PickupKind::Item, 0, {0, 1.6f, -10})->gameObject().name = "Far";  // beyond reach
  std::vector<std::string> prompts;
  p->onAimedUsableChanged.Add([&](FPSPlayer&, GameObject* u) { prompts.push_back(u ? u->name : std::string("none")); });
  Frames(2);
  p->Look()->AimAt({2.5f, 1.6f, 0});
  Frames(3);
  p->Look()->AimAt({-2, 1.6f, 0});
  Frames(1);
  p->Look()->AimAt({0, 1.6f, -10});
  Frames(1);
  EXPECT_EQ(prompts, (std::vector<std::string>{"Crate", "Other", "none"}));
  EXPECT_EQ(p->AimedUsable(), nullptr);
  EXPECT_FALSE(p->Use());
}

TEST_F(PlayerKit, TouchPickupsAreTakenByWalkingIntoThem) {
  FPSPlayer* p = Player();
  GameObject* o = e.CreateObject("Medkit");
  o->transform().SetPosition({0, 0.5f, 3});
  auto* c = o->AddComponent<hx::Collider>();
  c->shapes = {hx::Collider::Box({1, 1, 1})};
  c->isTrigger = true;
  auto* k = o->AddComponent<FPSPickup>();
  k->Kind = PickupKind::Health;
  k->Amount = 25;
  k->TakeOnTouch = true;
  Frames(2);
  p->HitPoints = 40;
  hx::kits::ShooterCommand walk;
  walk.move = {0, 1};
  for (int i = 0; i < 60; ++i) {
    p->Input()->Push(walk);
    Frames(1);
  }
  EXPECT_EQ(p->HitPoints, 65);
  EXPECT_EQ(e.Find("Medkit"), nullptr);
}

TEST_F(PlayerKit, DamageKillsOnceThenTheFadeRunsItsHookOnce) {
  GameObject* fo = e.CreateObject("Fade");
  auto* fade = fo->AddComponent<DeathFade>();
  fade->Duration = 1;
  FPSPlayer* p = Player();
  int deaths = 0, faded = 0;
  GameObject* killer = e.CreateObject("Enemy");
  p->onDeath.Add([&](FPSPlayer&, GameObject* by) {
    ++deaths;
    EXPECT_EQ(by, killer);
  });
  fade->onFaded.Add([&](DeathFade&) { ++faded; });
  Frames(2);
  auto* image = fo->GetComponent<hx::Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_FALSE(image->enabled());  // nothing over the screen while alive

  p->ApplyDamage(-50, killer);  // nonsense heals nobody
  EXPECT_EQ(p->HitPoints, 100);
  p->ApplyDamage(60, killer);
  EXPECT_FALSE(p->Dead);
  p->ApplyDamage(60, killer);
  p->ApplyDamage(60, killer);
  EXPECT_TRUE(p->Dead);
  EXPECT_EQ(p->HitPoints, 0);
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(p->Heal(50));

  Seconds(0.5);
  EXPECT_NEAR(fade->Alpha, 0.5f, 0.05f);
  EXPECT_NEAR(image->color.a, fade->Alpha, 1e-6f);
  e.SetTimeScale(0);  // paused: the fade waits
  Seconds(1);
  EXPECT_NEAR(fade->Alpha, 0.5f, 0.05f);
  EXPECT_EQ(faded, 0);
  e.SetTimeScale(1);
  Seconds(1);
  EXPECT_FLOAT_EQ(fade->Alpha, 1);
  EXPECT_EQ(faded, 1);
  fade->StartFade();  // finished: not again
  Seconds(1);
  EXPECT_EQ(faded, 1);
}

}  // namespace

// While the game is frozen behind a pause or end panel, the player's commands do nothing; they
// work again once it runs.
TEST_F(PlayerKit, AFrozenGameTakesNoCommands) {
  FPSPlayer* p = Player();
  Frames(2);
  hx::kits::FPSWeapon* rifle = p->Weapons()->Current();
  ASSERT_NE(rifle, nullptr);
  const int rounds = rifle->Ammo;
  hx::kits::ShooterCommand c;
  c.fire = true;
  c.look = {30, 0};
  c.move = {0, 1};
  e.SetTimeScale(0);
  for (int i = 0; i < 10; ++i) {
    p->Input()->Push(c);
    e.Step(shooter_test::kDt);
  }
  EXPECT_EQ(rifle->Ammo, rounds) << "fired while frozen";
  EXPECT_EQ(p->Look()->Yaw, 0) << "turned while frozen";
  // The click on the panel's Resume is still held as the game runs again, and the pointer's way
  // to that button arrives as a look: neither is a command.
  e.SetTimeScale(1);
  for (int i = 0; i < 3; ++i) {
    p->Input()->Push(c);
    e.Step(shooter_test::kDt);
  }
  EXPECT_EQ(rifle->Ammo, rounds) << "the click that resumed fired";
  const float yaw = p->Look()->Yaw;
  EXPECT_FLOAT_EQ(yaw, 30) << "only the look of the third frame turns it";
  e.Step(shooter_test::kDt);  // let go
  p->Input()->Push(c);
  e.Step(shooter_test::kDt);
  EXPECT_LT(rifle->Ammo, rounds);
  EXPECT_NE(p->Look()->Yaw, yaw);
}
