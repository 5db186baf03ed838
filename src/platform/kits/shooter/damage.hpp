// Shooter kit: who fights whom, and the hit points of the characters the player does not control.
#pragma once
#include <cstddef>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/kits/damageable.hpp"
#include "platform/kits/hooks.hpp"

namespace hx::kits {

// Plays a clip once on the object's own audio source (made the first time), so frequent sounds such as
// shots and hurts make no new objects.
void PlayOneShotOn(GameObject& o, const AudioClip& clip, bool spatial = true);

// Sides of a fight: the player and his squad against the enemy soldiers.
enum class Side { Player = 0, Enemy = 1 };

// Something soldiers can see and shoot at. The player and every soldier are one.
class Combatant {
 public:
  virtual ~Combatant() = default;
  virtual Side CombatSide() const = 0;
  virtual bool Alive() const = 0;
  // Where shots aim (the chest) and where a look is taken from (the eyes).
  virtual Vec3 AimPoint() const = 0;
  virtual Vec3 EyePoint() const = 0;
};

// The combatant an object belongs to (its own or its nearest ancestor's), or none.
const Combatant* CombatantOf(GameObject* o);
// Whether both objects belong to combatants of one side: a round between them does no harm.
bool SameSide(GameObject* a, GameObject* b);

// The combatants of the loaded scene, kept up by their components as they are enabled and disabled,
// so soldiers look for targets without searching the object tree.
class CombatRoster {
 public:
  struct Entry {
    Ref<Component> component;
    Combatant* combatant = nullptr;  // valid while `component` resolves
  };
  static void Add(Component& c, Combatant& who);
  static void Remove(Component& c);
  // Entries whose component is gone are dropped here; the list keeps no one twice.
  static const std::vector<Entry>& All();
  static void Clear();

 private:
  static std::vector<Entry>& Entries();
};

// Hit points of a soldier (or of anything else that dies): damage, death once, the body left or hidden.
// On death it runs onDeath, then the kill hook of a minimap marker on the object or its descendants.
class CharacterDamage : public Component, public Damageable {
  HX_COMPONENT(CharacterDamage)
 public:
  int HitPoints = 100;
  int MaxHitPoints = 100;  // raised to HitPoints on the first frame
  bool Dead = false;
  float HideBodyAfter = -1;             // seconds after death the object is hidden; < 0: the body stays
  bool DisableCollidersOnDeath = true;  // shots pass through the body
  AudioClip HurtSound, DieSound;

  // Who hurt it last and when (game time); soldiers turn to face an attacker.
  Ref<GameObject> LastAttacker;
  double LastDamageTime = -1;

  Hook<CharacterDamage&, int /*damage*/, GameObject* /*by*/> onDamaged;
  Hook<CharacterDamage&, GameObject* /*killer*/> onDeath;

  // Negative amounts and damage to the dead are ignored.
  void ApplyDamage(int damage, GameObject* killer) override;
  void Kill(GameObject* killer);

  void Start() override;
  void Operations(Ops& ops) override;
  void Describe(Fields& f) override;

 private:
  void HideBody();
};

}  // namespace hx::kits
