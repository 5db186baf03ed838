#include "flight/damage_manager.hpp"

#include <array>
#include <utility>

#include "flight/effects.hpp"
#include "flight/flight_on_dead.hpp"
#include "flight/pause_state.hpp"
#include "platform/audio/audio.hpp"
#include "platform/engine/physics_bridge.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/kits/flight_combat/flight_combat.hpp"
#include "progress/keys.hpp"

namespace heliops {

std::optional<int> Bounty(std::string_view objectName) {
  static constexpr std::array<std::pair<std::string_view, int>, 11> kBounties = {{
      {"FighterAI(Clone)", 1000},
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
  }};
  for (const auto& [name, cash] : kBounties)
    if (name == objectName) return cash;
  return std::nullopt;
}

void DamageManager::Start() { Target = hx::FindWithTag("Player"); }

void DamageManager::ApplyDamage(int damage, hx::GameObject* killer) {
  // Retaliation runs on every hit, the killing one and later ones included. A shot that falls
  // due at the very instant of the stop must not go off: repeated half seconds and a 3 s delay
  // round differently, so the stop is set a hair early.
  if (&gameObject() != Target.get() && gameObject().GetComponentInChildren<hx::kits::WeaponLauncher>()) {
    Invoke("stopAttack", 3.0f - 1e-4f);
    InvokeRepeating("attack", 0.0f, 0.5f);
  }
  // Already dead. A hit that leaves exactly 0 is a death too, so a second hit in the same frame
  // must not run the death sequence (and pay the bounty) again.
  if (HP < 0 || dead) return;
  if (!HitSound.empty() && hx::PlayerPrefs::GetInt(keys::kSound, 1) == 1) {
    const auto& clip = HitSound[static_cast<std::size_t>(hx::Random::Range(0, static_cast<int>(HitSound.size())))];
    // The hits the player takes are never crowded out by the noise around him.
    hx::SoundDesc d;
    d.priority = &gameObject() == Target.get() ? hx::kPriorityOwn : hx::kPriorityNormal;
    hx::PlayClipAtPoint(clip, transform().position(), d);
  }
  HP -= damage;
  if (HP > 0) return;
  dead = true;
  if (auto* hook = gameObject().GetComponent<FlightOnDead>()) hook->OnDead(killer);
  Dead();
}

void DamageManager::Dead() {
  if (hx::GameObject* fx = SpawnEffect(Effect, transform().position(), hx::Quat::identity(), 0)) {
    auto* mine = gameObject().GetComponent<hx::Rigidbody>();
    auto* theirs = fx->GetComponent<hx::Rigidbody>();
    if (mine && theirs) theirs->SetVelocity(mine->velocity());
  }
  if (auto bounty = Bounty(gameObject().name)) {
    hx::PlayerPrefs::SetInt(keys::kCash, hx::PlayerPrefs::GetInt(keys::kCash, 0) + *bounty);
    hx::Destroy(&gameObject());
    return;
  }
  if (CompareTag("Player")) {
    if (hx::GameObject* plane = hx::Find("Plane"))
      if (auto* pause = plane->GetComponent<GameOverScreen>()) pause->GameOver();
  }
  hx::Destroy(&gameObject());
}

void DamageManager::attack() {
  if (auto* launcher = gameObject().GetComponentInChildren<hx::kits::WeaponLauncher>()) launcher->Shoot();
}

void DamageManager::stopAttack() { CancelInvoke("attack"); }

void DamageManager::Operations(hx::Ops& ops) {
  ops.Add("ApplyDamage", &DamageManager::ApplyDamageOp);
  ops.Add("Dead", &DamageManager::Dead);
  ops.Add("attack", &DamageManager::attack);
  ops.Add("stopAttack", &DamageManager::stopAttack);
}

void DamageManager::Describe(hx::Fields& f) {
  f.List("HitSound", HitSound);
  f.Field("Effect", Effect);
  f.Field("HP", HP);
  f.Field("Target", Target);
  f.Field("dead", dead);
}

}  // namespace heliops
