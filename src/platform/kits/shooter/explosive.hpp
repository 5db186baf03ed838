// Shooter kit: barrels, charges and anything else that blows up when shot enough.
#pragma once
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/kits/damageable.hpp"
#include "platform/kits/hooks.hpp"

namespace hx::kits {

// Detonates once, when its hit points reach 0: blast damage around it (full at the centre, nothing at
// Radius) into every Damageable but itself, the player and the one who set it off included; an effect,
// a sound, the hook; then the object goes after DestroyDelay. Explosives in the blast set each other off.
class Explosive : public Component, public Damageable {
  HX_COMPONENT(Explosive)
 public:
  int HitPoints = 50;
  int Damage = 150;  // at the centre of the blast
  float Radius = 6;
  bool isMissionExplosive = false;  // a flag the game's rules read
  bool Detonated = false;
  std::string Effect;    // a registered prefab copied at the blast, optional
  float EffectLife = 2;  // seconds the effect copy lives
  AudioClip Sound;
  float DestroyDelay = 0;  // seconds after the blast; < 0: the object stays

  Hook<Explosive&, GameObject* /*who set it off, or none*/> onDetonate;

  // Negative amounts and damage after the blast are ignored.
  void ApplyDamage(int damage, GameObject* killer) override;
  void Detonate(GameObject* killer);

  void Operations(Ops& ops) override;
  void Describe(Fields& f) override;

 private:
  void DetonateOp() { Detonate(nullptr); }
};

}  // namespace hx::kits
