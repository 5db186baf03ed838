/*
 * Checks what a hit does: hit points lost, a sound, death with its bounty and effect, and return
 * fire. Victim creates a named target and steps its first frame; the tests then call ApplyDamage,
 * or reach it through the kit's impact, and read hit points, stored cash, played sounds and
 * spawned objects. The name matters because the bounty is looked up by it. Payment and the death
 * hook are seen at once, while removal of the object is checked after another frame.
 */
#include "flight/damage_manager.hpp"

#include "flight/flight_on_dead.hpp"
#include "flight_fixture.hpp"
#include "missions/pause.hpp"
#include "platform/engine/log.hpp"
#include "platform/kits/damageable.hpp"
#include "progress/keys.hpp"

using namespace flight_test;
using heliops::DamageManager;
using hx::GameObject;

namespace {

// Counts its calls so that a second death would show, and keeps the killer in a Ref, which goes
// empty if that object is destroyed.
struct DeathHook : heliops::FlightOnDead {
  HX_COMPONENT(DeathHook)
 public:
  int calls = 0;
  hx::Ref<GameObject> killer;
  void OnDead(GameObject* k) override {
    ++calls;
    killer = k;
  }
};

class Damage : public MissionPieces {
 protected:
  // The name decides the bounty. The returned pointer belongs to the engine's object and must not
  // be used once a death and a further step have removed it; tests that look that far keep a Ref
  // instead.
  DamageManager* Victim(const std::string& name, int hp) {
    GameObject* o = e.CreateObject(name);
    auto* dm = o->AddComponent<DamageManager>();
    dm->HP = hp;
    dm->HitSound = {hx::MakeClip("hit")};
    e.Step(kDt);  // first frame
    return dm;
  }
  int Cash() { return hx::PlayerPrefs::GetInt(heliops::keys::kCash, 0); }
};

}  // namespace

// The "(Clone)" suffix counts in both directions: "FighterAI(Clone)" pays 1000 but "FighterAI"
// nothing, while "Mi24" pays 800 but "Mi24(Clone)" nothing.
TEST(Bounty, ExactNamesOnly) {
  struct Case {
    const char* name;
    int cash;  // 0: pays nothing
  } cases[] = {{"FighterAI(Clone)", 1000},
               {"Mi24", 800},
               {"turretsmisile", 500},
               {"turretsrocket", 250},
               {"minijeep", 250},
               {"APC", 250},
               {"AntiAircraftGun", 250},
               {"Tents", 100},
               {"OilTank", 100},
               {"VEHICLE_SUV", 100},
               {"WoodenWatchTower1", 100},
               {"Mi24(Clone)", 0},
               {"FighterAI", 0},
               {"apc", 0},
               {"", 0},
               {"Appache", 0}};
  for (const Case& c : cases) EXPECT_EQ(heliops::Bounty(c.name).value_or(0), c.cash) << c.name;
}

TEST_F(Damage, ZeroHitPointsIsDeath) {
  DamageManager* survivor = Victim("APC", 350);
  survivor->ApplyDamage(349, nullptr);
  EXPECT_EQ(survivor->HP, 1);
  DamageManager* dead = Victim("APC", 350);
  // Taken while the object is alive, because after the step only the Ref can tell that it is gone.
  hx::Ref<GameObject> deadRef = &dead->gameObject();
  dead->ApplyDamage(350, nullptr);
  e.Step(kDt);
  EXPECT_FALSE(deadRef);
  EXPECT_EQ(Cash(), 250);  // exactly one APC bounty
}

TEST_F(Damage, AlreadyDeadIgnoresFurtherHitsEvenAtExactlyZero) {
  // Below zero: no sound, no damage, no second death.
  DamageManager* gone = Victim("Tents", 10);
  gone->ApplyDamage(20, nullptr);
  EXPECT_EQ(gone->HP, -10);
  std::size_t sounds = e.audio().played.size();
  gone->ApplyDamage(5, nullptr);
  EXPECT_EQ(gone->HP, -10);
  EXPECT_EQ(e.audio().played.size(), sounds);
  // No frame has passed since the hit, so the bounty is paid inside ApplyDamage and not on
  // removal.
  EXPECT_EQ(Cash(), 100);
  e.Step(kDt);

  // Left at exactly 0 and hit again before its removal: dead already, paid once.
  DamageManager* zero = Victim("OilTank", 10);
  auto* hook = zero->gameObject().AddComponent<DeathHook>();
  zero->ApplyDamage(10, nullptr);
  EXPECT_EQ(zero->HP, 0);
  sounds = e.audio().played.size();
  zero->ApplyDamage(1, nullptr);
  EXPECT_EQ(zero->HP, 0);
  EXPECT_EQ(e.audio().played.size(), sounds);
  EXPECT_EQ(hook->calls, 1);
  // 100 for the Tents plus 100 for the OilTank; a second payment for the hit at zero would make it
  // 300.
  EXPECT_EQ(Cash(), 200);
}

TEST_F(Damage, CopiesOfPlacedTargetsPayNothing) {
  DamageManager* copy = Victim("Mi24(Clone)", 10);
  copy->ApplyDamage(50, nullptr);
  e.Step(kDt);
  EXPECT_EQ(Cash(), 0);
  EXPECT_EQ(Count("Mi24(Clone)"), 0);
}

TEST_F(Damage, DeathHookHearsTheKiller) {
  DamageManager* dm = Victim("minijeep", 5);
  auto* hook = dm->gameObject().AddComponent<DeathHook>();
  GameObject* killer = e.CreateObject("Shooter");
  // 5 hit points less 3 leaves 2, so the hook stays silent; the next 3 gives -1 and calls it once.
  dm->ApplyDamage(3, killer);
  EXPECT_EQ(hook->calls, 0);
  dm->ApplyDamage(3, killer);
  EXPECT_EQ(hook->calls, 1);
  EXPECT_EQ(hook->killer.get(), killer);
}

TEST_F(Damage, HitSoundsFollowTheSoundSetting) {
  DamageManager* dm = Victim("APC", 1000);
  dm->ApplyDamage(10, nullptr);
  EXPECT_EQ(e.audio().played.back(), "hit");
  // Changed between two hits on the same target, so the setting has to be read at each hit. Damage
  // goes on regardless: 1000 - 10 - 10 = 980.
  hx::PlayerPrefs::SetInt(heliops::keys::kSound, 0);
  std::size_t before = e.audio().played.size();
  dm->ApplyDamage(10, nullptr);
  EXPECT_EQ(e.audio().played.size(), before);
  EXPECT_EQ(dm->HP, 980);
}

TEST_F(Damage, PlayerDeathOpensGameOverAndPaysNothing) {
  GameObject* plane = e.CreateObject("Plane");
  auto* pause = plane->AddComponent<heliops::Pause>();
  GameObject* dialog = e.CreateObject("GameOverDialog");
  // Hidden first, so that finding it active later proves the death opened it. The test hands the
  // DamageManager no link to the Pause or the dialog.
  dialog->SetActive(false);
  pause->GameOverDialog = dialog;
  GameObject* heli = e.CreateObject("Appache");
  heli->tag = "Player";
  auto* dm = heli->AddComponent<DamageManager>();
  dm->HP = 100;
  hx::Ref<GameObject> heliRef = heli;
  e.Step(kDt);
  hx::LogCapture log;
  dm->ApplyDamage(100, nullptr);
  e.Step(kDt);
  EXPECT_TRUE(heliops::Pause::Gameover);
  EXPECT_TRUE(dialog->activeSelf());
  EXPECT_TRUE(log.contains("level fail/ game over"));
  EXPECT_FALSE(heliRef);
  EXPECT_EQ(Cash(), 0);
}

TEST_F(Damage, DeathEffectKeepsTheVictimsMomentum) {
  e.RegisterPrefab("wreck", [](hx::Engine& en) {
    GameObject* o = en.CreateObject("wreck");
    o->AddComponent<hx::Rigidbody>();
    return o;
  });
  DamageManager* dm = Victim("VEHICLE_SUV", 1);
  dm->Effect = "wreck";
  dm->transform().SetPosition({5, 6, 7});
  dm->gameObject().AddComponent<hx::Rigidbody>()->SetVelocity({0, 0, 30});
  dm->ApplyDamage(5, nullptr);
  // Looked up before any further step, since gravity and the inherited speed would move the wreck
  // off the exact values compared below.
  GameObject* fx = e.Find("wreck(Clone)");
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->transform().position(), (hx::Vec3{5, 6, 7}));
  EXPECT_EQ(fx->GetComponent<hx::Rigidbody>()->velocity(), (hx::Vec3{0, 0, 30}));
}

TEST_F(Damage, RetaliationShootsEveryHalfSecondUntilTheFirstStopComesDue) {
  DamageManager* dm = Victim("APC", 100000);
  // This launcher has no fire interval and endless ammunition, so the shot times show the pace of
  // the retaliation, not of the weapon.
  Gun(&dm->gameObject());
  e.Step(kDt);
  const double t0 = hx::Time::time();
  dm->ApplyDamage(1, nullptr);
  Seconds(2.0);
  dm->ApplyDamage(1, nullptr);  // a second series joins the first
  Seconds(4.0);
  // Counts shots from a up to but not including b, in seconds after the first hit. Both edges sit
  // 1e-6 early, so a shot due at 2.0 that rounds to just below it still falls in the later window
  // and is not counted twice.
  auto in = [&](double a, double b) {
    int n = 0;
    for (double t : ShotLog::Times()) n += t - t0 >= a - 1e-6 && t - t0 < b - 1e-6;
    return n;
  };
  EXPECT_EQ(in(0, 2), 4);   // 0, 0.5, 1, 1.5
  // The first series fires at 2 and 2.5, and so does the one begun by the hit at 2 s.
  EXPECT_EQ(in(2, 3), 4);   // two series, twice each
  EXPECT_EQ(in(3, 10), 0);  // the first stop cancels both; the second finds nothing left
}

TEST_F(Damage, ThePlayerAndUnarmedTargetsDoNotRetaliate) {
  DamageManager* unarmed = Victim("Tents", 1000);
  unarmed->ApplyDamage(1, nullptr);
  EXPECT_FALSE(unarmed->IsInvoking("attack"));

  GameObject* heli = e.CreateObject("Appache");
  heli->tag = "Player";
  auto* dm = heli->AddComponent<DamageManager>();
  Gun(heli);
  e.Step(kDt);
  dm->ApplyDamage(1, nullptr);
  // Long enough for an armed target to have fired at 0 and 0.5 s, so an empty log means the player
  // did not shoot back.
  Seconds(1);
  EXPECT_TRUE(ShotLog::Times().empty());
}

TEST_F(Damage, KitDamageReachesTheDamageManager) {
  DamageManager* dm = Victim("APC", 100);
  // The hatch has no DamageManager of its own, so the impact has to find the one on its parent:
  // 100 - 40 = 60.
  GameObject* part = e.CreateObject("Hatch", &dm->gameObject());
  hx::kits::DeliverImpact(part, dm->transform().position(), 40, 0, nullptr);
  EXPECT_EQ(dm->HP, 60);
  EXPECT_TRUE(dm->InvokeNow("ApplyDamage", hx::Arg{10.0f}));  // what the script's `damage` does
  EXPECT_EQ(dm->HP, 50);
}
