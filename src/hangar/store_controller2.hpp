// The helicopter store: browse every model with its price and stats, buy the ones not yet
// owned, and go on to the upgrade shop or the mission select with an owned one.
#pragma once
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/ui/ui.hpp"
#include "progress/keys.hpp"

namespace heliops {

class StoreController2 : public hx::Component {
  HX_COMPONENT(StoreController2)
 public:
  hx::Ref<hx::GameObject> Appache, Tiger, Cobra, Havoc, Mi17;
  hx::Ref<hx::Text> Price;
  hx::Ref<hx::Text> Life, Speed, MissileCpacity;
  hx::Ref<hx::Text> text;
  hx::Ref<hx::Text> DollarText;
  hx::Ref<hx::Button> purchse;
  hx::Sprite play, Purchs;
  hx::Ref<hx::Button> Upgrade;
  hx::Ref<hx::GameObject> PriceTag;
  hx::Ref<hx::GameObject> CommingSoon;
  hx::Ref<hx::GameObject> RateUs;
  hx::Ref<hx::GameObject> Videodialog;
  hx::AudioClip click;

  void Start() override;
  void Update() override;

  // The argument names the showcase object to display.
  void ChangeHeli(const std::string& heli);
  void BuyHeli();
  void enter();
  void Upgrde();
  void back();
  void rate();
  void DissmisRate();
  void ShowVideoDialog();
  void CloseVideoDialog();
  void DisableText();

  void Operations(hx::Ops& ops) override;
  void Describe(hx::Fields& f) override;

 private:
  hx::Ref<hx::GameObject> CurrentHeli;
  std::string tex;  // the lead-in of Price

  hx::Ref<hx::GameObject> ShowcaseOf(int modelNumber) const;
  hx::GameObject* Resolve(const std::string& name) const;
  void Message(std::string m);
  void WriteHeliNum() const;
  // The three stat lines, with the entry view's or the browsing view's display defaults.
  void ShowStats(const keys::HeliModel& m, bool entry);
};

}  // namespace heliops
