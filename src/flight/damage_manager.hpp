// Hit points, hit sounds, death effect and bounty of everything destructible in a mission.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/kits/damageable.hpp"

namespace heliops {

// Cash paid for a destroyed object, by its exact name; none for any other name.
std::optional<int> Bounty(std::string_view objectName);

class DamageManager : public hx::Component, public hx::kits::Damageable {
  HX_COMPONENT(DamageManager)
 public:
  std::vector<hx::AudioClip> HitSound;
  std::string Effect;  // death effect template (a registered prefab name)
  int HP = 350;
  hx::Ref<hx::GameObject> Target;
  bool dead = false;  // the death sequence has run: the object goes at the end of the frame

  void Start() override;
  void ApplyDamage(int damage, hx::GameObject* killer) override;
  void Dead();
  void attack();
  void stopAttack();

  void Operations(hx::Ops& ops) override;
  void Describe(hx::Fields& f) override;

 private:
  void ApplyDamageOp(float damage) { ApplyDamage(static_cast<int>(damage), nullptr); }
};

}  // namespace heliops
