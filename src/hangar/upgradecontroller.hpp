// The upgrade shop: three levels each of speed, armour and missile capacity for the model
// that was on show when the shop was opened.
#pragma once
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/ui/ui.hpp"

namespace heliops {

class upgradecontroller : public hx::Component {
  HX_COMPONENT(upgradecontroller)
 public:
  hx::Ref<hx::GameObject> Appache, Tiger, Cobra, Havoc, Mi17;
  hx::Ref<hx::Image> Speed, health, Missilecapacity;  // level marks
  hx::Sprite onepoint, twopoint, threepoint;
  hx::Ref<hx::Text> speeddollarText, healthdollarText, missiledollarText;
  hx::Ref<hx::Text> Info;
  hx::Ref<hx::Text> dollars;
  hx::AudioClip click;

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;

  void speedUgrade();
  void healthUpgrade();
  void MissileUpgrade();
  void back();
  void dismiss();
  void transaction(int Amount);

  void Operations(hx::Ops& ops) override;
  void Describe(hx::Fields& f) override;

 private:
  hx::Ref<hx::GameObject> CurrentHeli;
  void Buy(int kind);
  void ShowLevel(int kind, int level);
  void Message(std::string m);
};

}  // namespace heliops
