/*
 * Equips the mission with the helicopter chosen in the preferences. Awake turns the stored number
 * into a model, activates the matching scene object and overwrites its speed, hit points and
 * missile count with the stored stats. A stat that was never stored falls back to the scene's
 * value.
 */
#include "flight/current_heli_activation.hpp"

#include "flight/damage_manager.hpp"
#include "flight/heli_controller.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/kits/flight_combat/flight_combat.hpp"
#include "progress/keys.hpp"

namespace heliops {

void CurrentHeliActivation::Awake() {
  auto model = keys::ModelByNumber(hx::PlayerPrefs::GetInt(keys::kHeliNum, 1));
  if (!model) return;  // no such helicopter: the mission starts without one
  // Position is model number minus 1: number 1 takes Appache, 5 takes Mi17. A sixth model would
  // need a slot here.
  const hx::Ref<hx::GameObject>* slots[] = {&Appache, &Tiger, &Cobra, &Havoc, &Mi17};
  hx::GameObject* heli = slots[model->number - 1]->get();
  if (!heli) {
    hx::Debug("CurrentHeliActivation: no flyable object for " + std::string(model->name));
    return;
  }
  heli->SetActive(true);
  if (auto* flight = heli->GetComponent<HeliController>()) {
    // The integer key's default is the scene's speed truncated toward zero.
    int def = static_cast<int>(flight->speedmax);
    flight->speedmax =
        static_cast<float>(hx::PlayerPrefs::GetInt(keys::StatKey(model->model, keys::Stat::TopSpeed), def));
  }
  if (auto* damage = heli->GetComponent<DamageManager>())
    damage->HP = hx::PlayerPrefs::GetInt(keys::StatKey(model->model, keys::Stat::HP), damage->HP);
  if (auto* launcher = heli->GetComponentInChildren<hx::kits::WeaponLauncher>())
    launcher->Ammo = hx::PlayerPrefs::GetInt(keys::StatKey(model->model, keys::Stat::MissleCapacity), launcher->Ammo);
}

void CurrentHeliActivation::Describe(hx::Fields& f) {
  f.Field("Appache", Appache);
  f.Field("Tiger", Tiger);
  f.Field("Cobra", Cobra);
  f.Field("Havoc", Havoc);
  f.Field("Mi17", Mi17);
}

}  // namespace heliops
