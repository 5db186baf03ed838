/*
 * Browsing swaps the active showcase object, and a purchase is decided by the name of the object
 * then on show. Start has to run before browsing, because it captures the lead-in to which later
 * prices are appended. Ownership and cash are kept in the preferences and read again at each
 * purchase.
 */
#include "hangar/store_controller.hpp"

#include "hangar/hangar_util.hpp"
#include "platform/engine/prefs.hpp"
#include "progress/heli_catalogue.hpp"
#include "progress/keys.hpp"
#include "progress/scene_catalogue.hpp"

namespace heliops {

namespace {
std::string CashLine() { return hangar::CashText() + " $"; }
}  // namespace

void StoreController::Start() {
  CurrentHeli = hx::FindWithTag("Player");
  hangar::SetText(DollarText, CashLine());
  // Captured before the next line overwrites the text; read afterwards, it would already contain a
  // price.
  if (auto* p = Price.get()) tex = p->text;
  hangar::SetText(Price, tex + "400000$");
}

void StoreController::ChangeHeli(const std::string& name) {
  hx::GameObject* heli = hangar::FindLoaded(name);
  if (!heli) {
    hx::Debug("StoreController: no showcase object named '" + name + "'.");
    return;
  }
  // Off first, then on, so choosing the object already on show leaves it visible.
  hangar::SetActive(CurrentHeli, false);
  heli->SetActive(true);
  CurrentHeli = heli->ref();
  DisableText();
  // Display text only: the amount charged comes from the catalogue constants in BuyHeli.
  std::string label = "500000+ $";
  if (name == "Tiger")
    label = "220000$";
  else if (name == "Gunship")
    label = "400000$";
  else if (name == "Cobra")
    label = "300000$";
  hangar::SetText(Price, tex + label);
}

void StoreController::Message(std::string m) {
  hangar::SetText(text, std::move(m));
  Invoke("DisableText", 3);
}

void StoreController::BuyHeli() {
  hx::GameObject* shown = CurrentHeli.get();
  // With nothing on show the name is empty and ends in the beginner level refusal below.
  const std::string name = shown ? shown->name : std::string();
  if (name == "Gunship") {
    Message("You already have this helicopter");
    return;
  }
  std::string_view key;
  int price = 0;
  if (name == "Tiger") {
    key = keys::kTigerStat;
    price = catalogue::kOldStoreTigerPrice;
  } else if (name == "Cobra") {
    key = keys::kCobraStat;
    price = catalogue::kOldStoreCobraPrice;
  } else {
    Message("cant get this in beginner level");
    return;
  }
  if (hx::PlayerPrefs::GetInt(key, 0) == 1) {
    Message("You already have this helicopter");
    return;
  }
  const int cash = hx::PlayerPrefs::GetInt(keys::kCash, 0);
  // Cash equal to the price is refused too, so a purchase leaves at least 1.
  if (cash <= price) {
    Message("You dont have enough money");
    return;
  }
  Message("You get a new helicopter");
  hx::PlayerPrefs::SetInt(key, 1);
  hx::PlayerPrefs::SetInt(keys::kCash, cash - price);
  hangar::SetText(DollarText, CashLine());
}

void StoreController::back() { hx::SceneManager::LoadScene(scenes::kMainMenu); }

void StoreController::DisableText() { hangar::SetText(text, ""); }

void StoreController::Operations(hx::Ops& ops) {
  ops.Add("ChangeHeli", &StoreController::ChangeHeli);
  ops.Add("BuyHeli", &StoreController::BuyHeli);
  ops.Add("back", &StoreController::back);
  ops.Add("DisableText", &StoreController::DisableText);
}

void StoreController::Describe(hx::Fields& f) {
  f.Field("CurrentHeli", CurrentHeli);
  f.Field("text", text);
  f.Field("DollarText", DollarText);
  f.Field("Price", Price);
  f.Field("tex", tex);
}

}  // namespace heliops
