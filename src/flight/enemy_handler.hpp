// A trigger volume that switches a group of enemies on while the player's helicopter is inside.
#pragma once
#include "platform/engine/engine.hpp"

namespace heliops {

class EnemyHandler : public hx::Component {
  HX_COMPONENT(EnemyHandler)
 public:
  hx::Ref<hx::GameObject> Enemies;

  void OnTriggerEnter(hx::GameObject& other) override;
  void OnTriggerStay(hx::GameObject& other) override;
  void OnTriggerExit(hx::GameObject& other) override;
  void Describe(hx::Fields& f) override { f.Field("Enemies", Enemies); }

 private:
  void Show(bool on);
};

}  // namespace heliops
