/*
 * Turns hits into hurt, death and an optional hidden body, and keeps the list of combatants that
 * can be looked up. A hit enters through ApplyDamage, which hands over to Kill once no points are
 * left; Kill then runs the sound, colliders, hooks and marker in a fixed order. Sides are found by
 * walking up the parents, so a hit on a limb counts for its owner.
 */
#include "platform/kits/shooter/damage.hpp"

#include <algorithm>

#include "platform/audio/audio.hpp"
#include "platform/engine/physics_bridge.hpp"
#include "platform/kits/map/minimap.hpp"

namespace hx::kits {

// `spatial` counts only when the source is made here; an existing source keeps its own setting.
void PlayOneShotOn(GameObject& o, const AudioClip& clip, bool spatial) {
  if (clip.empty()) return;
  auto* src = o.GetComponent<AudioSource>();
  if (!src) {
    src = o.AddComponent<AudioSource>();
    src->spatial = spatial;
  }
  src->PlayOneShot(clip);
}

const Combatant* CombatantOf(GameObject* o) {
  for (GameObject* p = o; p; p = p->parent())
    for (const auto& c : p->components())
      if (const Combatant* who = hx::ComponentCast<Combatant>(c.get()); who && c->handleGeneration() != 0) return who;
  return nullptr;
}

// False when either object has no combatant, so two plain objects are not on one side.
bool SameSide(GameObject* a, GameObject* b) {
  const Combatant* x = CombatantOf(a);
  const Combatant* y = x ? CombatantOf(b) : nullptr;
  return y && x->CombatSide() == y->CombatSide();
}

// --- CombatRoster ----------------------------------------------------------------------

std::vector<CombatRoster::Entry>& CombatRoster::Entries() {
  // The engine's: an entry of another engine's scene would point at an object long gone.
  static PerEngine<std::vector<Entry>> entries;
  return *entries;
}

void CombatRoster::Add(Component& c, Combatant& who) {
  auto& v = Entries();
  for (const Entry& e : v)
    if (e.component.get() == &c) return;
  v.push_back({Ref<Component>(&c), &who});
}

void CombatRoster::Remove(Component& c) {
  auto& v = Entries();
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (v[i].component.get() == &c) {
      v[i] = v.back();  // order does not matter: every look takes the nearest
      v.pop_back();
      return;
    }
  }
}

// Returns the live list, not a copy: an Add or Remove while looping over it invalidates the loop.
const std::vector<CombatRoster::Entry>& CombatRoster::All() {
  auto& v = Entries();
  v.erase(std::remove_if(v.begin(), v.end(), [](const Entry& e) { return !e.component; }), v.end());
  return v;
}

void CombatRoster::Clear() { Entries().clear(); }

// --- CharacterDamage -------------------------------------------------------------------

void CharacterDamage::Start() {
  if (MaxHitPoints < HitPoints) MaxHitPoints = HitPoints;
}

void CharacterDamage::ApplyDamage(int damage, GameObject* killer) {
  if (Dead || damage <= 0) return;
  // With 30 points left, a hit of 50 leaves 0, yet onDamaged still receives 50.
  HitPoints = std::max(0, HitPoints - damage);
  LastAttacker = killer;
  LastDamageTime = Time::time();
  onDamaged(*this, damage, killer);
  // Read after the hook, so points changed in onDamaged decide between death and the hurt sound.
  if (HitPoints == 0) {
    Kill(killer);
  } else {
    PlayOneShotOn(gameObject(), HurtSound);
  }
}

void CharacterDamage::Kill(GameObject* killer) {
  if (Dead) return;
  // Set before the hooks, so damage or a second Kill from inside them returns at once.
  Dead = true;
  HitPoints = 0;
  PlayOneShotOn(gameObject(), DieSound);
  if (DisableCollidersOnDeath)
    for (Collider* c : gameObject().GetComponentsInChildren<Collider>(false)) c->setEnabled(false);
  Ref<GameObject> self = gameObject().ref();
  onDeath(*this, killer);
  // An onDeath hook may destroy this object; nothing of it may be touched after that.
  if (!self) return;
  if (auto* marker = gameObject().GetComponentInChildren<MinimapMarker>(true)) marker->HideEnemy();
  if (HideBodyAfter == 0)
    HideBody();
  else if (HideBodyAfter > 0)
    Invoke("HideBody", HideBodyAfter);
}

void CharacterDamage::HideBody() { gameObject().SetActive(false); }

// Keep this name the same as the one Kill passes to Invoke.
void CharacterDamage::Operations(Ops& ops) { ops.Add("HideBody", &CharacterDamage::HideBody); }

void CharacterDamage::Describe(Fields& f) {
  f.Field("HitPoints", HitPoints);
  f.Field("MaxHitPoints", MaxHitPoints);
  f.Field("Dead", Dead);
  f.Field("HideBodyAfter", HideBodyAfter);
  f.Field("HurtSound", HurtSound);
  f.Field("DieSound", DieSound);
}

}  // namespace hx::kits
