/*
 * Runs the shooter kit's weapons inside a small simulated world and checks what comes out of them.
 * A test sets the weapon's numbers, pushes commands into the player's input frame by frame, and
 * then reads ammo, hit points, the clips played and which objects are shown. The weapon tests act
 * through the trigger as a player would, while the rack tests look at which owned weapon is held.
 * Weapon fields are set before the trigger is pulled, because the expected counts are worked out
 * from them.
 */
#include "platform/kits/shooter/weapons.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fixture.hpp"
#include "platform/audio/audio.hpp"

using hx::GameObject;
using hx::Vec3;
using hx::kits::CharacterDamage;
using hx::kits::FPSPlayer;
using hx::kits::FPSWeapon;
using hx::kits::PlayerWeapons;
using hx::kits::ShooterCommand;

namespace {

class Weapons : public shooter_test::ShooterWorld {
 protected:
  // A dummy standing 10 units ahead of the player, its body a box at chest height.
  CharacterDamage* Dummy(Vec3 at = {0, 0, 10}) {
    // The box is centred 0.9 above the feet, so the tests' aim points at height 1.2 fall inside
    // it.
    GameObject* o = e.CreateObject("Dummy");
    o->transform().SetPosition(at);
    o->AddComponent<hx::Collider>()->shapes = {hx::Collider::Box({1, 1.8f, 1}, {0, 0.9f, 0})};
    auto* d = o->AddComponent<CharacterDamage>();
    // Large enough to outlast every test here: the most damage dealt is 11 hits of 10, so the
    // dummy never dies and its hit points count the hits exactly.
    d->HitPoints = 1000;
    return d;
  }
  // Feeds the same command for a stretch of time. The command is pushed again before every step,
  // so the trigger counts as held throughout. Adding 0.5 before the cast rounds to the nearest
  // frame; without it a quotient such as 5.9999 would lose a frame.
  void Hold(FPSPlayer* p, ShooterCommand c, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / shooter_test::kDt + 0.5); ++i) {
      p->Input()->Push(c);
      e.Step(shooter_test::kDt);
    }
  }
  FPSWeapon* Rifle(FPSPlayer* p) { return p->Weapons()->Current(); }
  // Counts over the whole played list, so the result covers everything since the test began, not
  // just the last frame.
  int Played(const std::string& clip) {
    int n = 0;
    for (const auto& s : e.audio().played) n += s == clip;
    return n;
  }
};

ShooterCommand Fire() {
  ShooterCommand c;
  c.fire = true;
  return c;
}

TEST_F(Weapons, HeldTriggerFiresAtTheFireRateAndHitsWhatItAimsAt) {
  FPSPlayer* p = Player();
  CharacterDamage* d = Dummy();
  Frames(2);
  p->Look()->AimAt({0, 1.2f, 10});
  FPSWeapon* w = Rifle(p);
  w->FireRate = 0.1f;
  w->Damage = 10;
  Hold(p, Fire(), 1.0);
  // 0, 0.1 ... 0.9 (the frame clock may land one shot either side)
  const int shots = w->MagazineSize - w->Ammo;
  EXPECT_GE(shots, 9);
  EXPECT_LE(shots, 11);
  // Worked out from the shots really fired, so the one-shot tolerance above does not loosen it: 10
  // shots must leave exactly 900.
  EXPECT_EQ(d->HitPoints, 1000 - 10 * shots);
  EXPECT_EQ(d->LastAttacker.get(), &p->gameObject());
  EXPECT_EQ(Played("rifle"), shots);
  EXPECT_EQ(p->HitPoints, p->MaxHitPoints);  // its own shots never hurt the shooter
}

TEST_F(Weapons, EmptyMagazineReloadsFromTheReserveAndStopsWhenAllIsSpent) {
  FPSPlayer* p = Player();
  Frames(2);
  FPSWeapon* w = Rifle(p);
  w->FireRate = 0.05f;
  w->MagazineSize = 5;
  w->Ammo = 5;
  w->AmmoReserve = 7;
  w->ReloadTime = 0.5f;
  w->EmptySound = hx::MakeClip("click");
  // Five rounds at 0.05 s apart are gone after about 0.2 s. Even a reload begun straight after
  // takes 0.5 s, so the magazine still reads 0 at 0.4 s.
  Hold(p, Fire(), 0.4);  // the magazine empties
  EXPECT_EQ(w->Ammo, 0);
  Hold(p, Fire(), 0.1);  // pulling on empty starts the reload
  EXPECT_TRUE(w->Reloading);
  Hold(p, {}, 0.6);
  EXPECT_FALSE(w->Reloading);
  // With the trigger released nothing is fired after the reload, so the full transfer shows: 5
  // rounds moved, 7 - 5 = 2 left in reserve.
  EXPECT_EQ(w->Ammo, 5);
  EXPECT_EQ(w->AmmoReserve, 2);
  Hold(p, Fire(), 2.0);  // five more, a reload of the last two, two more
  EXPECT_EQ(w->Ammo, 0);
  EXPECT_EQ(w->AmmoReserve, 0);
  EXPECT_GT(Played("click"), 0);
  // With the reserve at 0 a reload has nothing to load and reports that by returning false.
  EXPECT_FALSE(w->Reload());
}

TEST_F(Weapons, SemiAutomaticFiresOncePerPull) {
  FPSPlayer* p = Player();
  Frames(2);
  FPSWeapon* w = Rifle(p);
  w->Automatic = false;
  // No wait between shots, so only the need to release the trigger can hold the weapon to one
  // round in half a second.
  w->FireRate = 0;
  const int before = w->Ammo;
  Hold(p, Fire(), 0.5);
  EXPECT_EQ(w->Ammo, before - 1);
  // The released frames matter: without them the next fire command would continue the same pull
  // and cost no round.
  Hold(p, {}, 0.05);
  Hold(p, Fire(), 0.05);
  EXPECT_EQ(w->Ammo, before - 2);
}

// A blade has a magazine of one and no reserve on paper: it still strikes on every pull, for good.
TEST_F(Weapons, AMeleeWeaponStrikesAtItsRateWithoutRounds) {
  FPSPlayer* p = Player();
  CharacterDamage* d = Dummy({0, 0, 1.5f});
  Frames(2);
  p->Look()->AimAt({0, 1.2f, 1.5f});
  FPSWeapon* w = Rifle(p);
  w->Melee = true;
  w->Automatic = false;
  w->Range = 2.2f;
  w->FireRate = 0.5f;
  w->Damage = 10;
  w->MagazineSize = w->Ammo = 1;
  w->AmmoReserve = 0;
  w->EmptySound = hx::MakeClip("click");
  // One pull and its pause last 0.6 s, longer than the 0.5 s rate, so none of the six strikes is
  // lost to the wait.
  for (int pull = 0; pull < 6; ++pull) {
    Hold(p, Fire(), 0.1);
    Hold(p, {}, 0.5);
  }
  EXPECT_EQ(d->HitPoints, 1000 - 6 * 10);
  EXPECT_EQ(w->Ammo, 1);
  EXPECT_FALSE(w->Reloading);
  EXPECT_FALSE(w->Reload());
  EXPECT_EQ(Played("click"), 0);
  w->Automatic = true;    // held, it strikes at its rate
  Hold(p, Fire(), 2.25);  // 0, 0.5 ... 2.0
  // Five strikes come on top of the first six, so 11 in all and 890 hit points left.
  EXPECT_EQ(d->HitPoints, 1000 - 11 * 10);
}

TEST_F(Weapons, MuzzleFlashShowsForAMomentAfterEachShot) {
  FPSPlayer* p = Player();
  FPSWeapon* w = p->Weapons()->At(0);
  GameObject* flash = e.CreateObject("Flash", &w->gameObject());
  // Starts hidden, so only the weapon can be what shows it after the shot.
  flash->SetActive(false);
  w->MuzzleFlash = flash;
  w->FlashTime = 0.05f;
  Frames(2);
  Hold(p, Fire(), 1.0 / 60);
  EXPECT_TRUE(flash->activeSelf());
  Hold(p, {}, 0.1);
  EXPECT_FALSE(flash->activeSelf());
}

TEST_F(Weapons, RackHoldsTheFirstWeaponWhenOwnedAndOnlyOwnedOnesCanBeSelected) {
  struct Case {
    std::vector<bool> owned;
    int first;
    int held;
  };
  const Case cases[] = {
      {{true, true, true}, 2, 2},
      {{true, false, true}, 1, 0},   // not owned: the first owned one
      {{false, false, true}, 7, 2},  // no such index
      {{false, false, false}, 0, -1},
  };
  for (const Case& c : cases) {
    GameObject* holder = e.CreateObject("FPSWeapons");
    for (std::size_t i = 0; i < c.owned.size(); ++i) {
      GameObject* g = e.CreateObject("Gun " + std::to_string(i), holder);
      g->AddComponent<FPSWeapon>()->Owned = c.owned[i];
    }
    // Added after its guns, with FirstWeapon set before the first frame, since the choice is
    // checked once that frame has run. A held index of -1 means no gun is owned.
    auto* rack = holder->AddComponent<PlayerWeapons>();
    rack->FirstWeapon = c.first;
    Frames(1);
    EXPECT_EQ(rack->CurrentWeapon, c.held) << "first " << c.first;
    for (std::size_t i = 0; i < c.owned.size(); ++i)  // only the held one is shown
      EXPECT_EQ(holder->children()[i]->activeSelf(), static_cast<int>(i) == c.held);
    // Both kinds of refusal are tried: the row that owns gun 1 asks for index 99, which does not
    // exist, and the others ask for the unowned gun 1. The held weapon must not change.
    EXPECT_FALSE(rack->Select(c.owned[1] ? 99 : 1));
    EXPECT_EQ(rack->CurrentWeapon, c.held);
  }
}

TEST_F(Weapons, NextWeaponCyclesThroughOwnedWeaponsOnly) {
  FPSPlayer* p = Player();
  PlayerWeapons* rack = p->Weapons();
  for (bool owned : {false, true, false, true}) {
    auto* w = e.CreateObject("Gun", &rack->gameObject())->AddComponent<FPSWeapon>();
    w->Owned = owned;
    // The player's own rifle is index 0, so these four become 1 to 4, and only 2 and 4 are owned.
    // Cycling from 0 therefore gives 2, 4, back to 0, then 2.
    rack->Weapons.emplace_back(w);
  }
  Frames(2);
  ShooterCommand next;
  next.nextWeapon = true;
  std::vector<int> held;
  for (int i = 0; i < 4; ++i) {
    Hold(p, next, 1.0 / 60);
    held.push_back(rack->CurrentWeapon);
  }
  EXPECT_EQ(held, (std::vector<int>{2, 4, 0, 2}));
}

TEST_F(Weapons, SpreadStaysInsideItsConeAndRepeatsWithTheSeed) {
  const Vec3 ahead{0, 0, 1};
  float widest = 0;
  for (int i = 0; i < 500; ++i) {
    const Vec3 d = hx::kits::SpreadDirection(ahead, 5);
    EXPECT_NEAR(d.magnitude(), 1, 1e-4f);
    // Rounding can push the dot product of two unit vectors just above 1, where acos gives NaN,
    // hence the cap.
    widest = std::max(widest, std::acos(std::min(1.0f, hx::Dot(d, ahead))) * hx::kRad2Deg);
  }
  EXPECT_LE(widest, 5.01f);
  // A lower limit too, so that a spread bunched around the centre would fail: 500 samples must
  // reach beyond 3.5 of the 5 degrees.
  EXPECT_GT(widest, 3.5f);
  EXPECT_EQ(hx::kits::SpreadDirection(ahead, 0), ahead);
  hx::Random::InitState(3);
  const Vec3 a = hx::kits::SpreadDirection(ahead, 5);
  hx::Random::InitState(3);
  EXPECT_EQ(hx::kits::SpreadDirection(ahead, 5), a);
}

}  // namespace
