// The older store screen: sells the Tiger and the Cobra only, shows no stats and leads
// nowhere but back to the main menu.
#pragma once
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/ui/ui.hpp"

namespace heliops {

class StoreController : public hx::Component {
  HX_COMPONENT(StoreController)
 public:
  hx::Ref<hx::Text> text;
  hx::Ref<hx::Text> DollarText;
  hx::Ref<hx::Text> Price;

  void Start() override;
  void ChangeHeli(const std::string& heli);  // the showcase object's name
  void BuyHeli();
  void back();
  void DisableText();

  void Operations(hx::Ops& ops) override;
  void Describe(hx::Fields& f) override;

 private:
  hx::Ref<hx::GameObject> CurrentHeli;
  std::string tex;
  void Message(std::string m);
};

}  // namespace heliops
