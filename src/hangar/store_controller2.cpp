/*
 * Shows one helicopter at a time with its price and stats, sells it for cash and leads on to
 * missions or upgrades. Start shows the model stored in the preferences; ChangeHeli swaps the
 * display and sets the panel for a model on sale, the Apache, an empty slot or an announced one.
 * The sprite on the purchse button carries state: enter goes to the missions when it is play and
 * calls BuyHeli otherwise. Ownership, cash and the chosen model live in the preferences, which is
 * how other screens share them.
 */
#include "hangar/store_controller2.hpp"

#include <array>

#include "hangar/hangar_util.hpp"
#include "hangar/main_menu_controller.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/input/input.hpp"
#include "platform/services/services.hpp"
#include "progress/heli_catalogue.hpp"
#include "progress/keys.hpp"
#include "progress/links.hpp"
#include "progress/scene_catalogue.hpp"

namespace heliops {

namespace {
struct Stats {
  int life, speed, missiles;
};
// Shown while a stat key is absent, by model number - 1. The entry view shows lower missile
// counts than browsing.
constexpr std::array<Stats, 5> kEntryDefaults = {
    {{600, 60, 8}, {700, 65, 8}, {700, 70, 8}, {1000, 80, 14}, {600, 40, 16}}};
// With no stored count, the Tiger shows 8 missiles on entry and 16 once it is browsed to.
constexpr std::array<Stats, 5> kBrowseDefaults = {
    {{600, 60, 12}, {700, 65, 16}, {700, 70, 15}, {1000, 80, 22}, {600, 40, 25}}};

std::string Label(int32_t dollars) { return std::to_string(dollars) + "$"; }

}  // namespace

// Reads each stat from the preferences and falls back to the table that entry selects. The model
// number must be 1 to 5, because it indexes that table directly.
void StoreController2::ShowStats(const keys::HeliModel& m, bool entry) {
  const Stats& d = (entry ? kEntryDefaults : kBrowseDefaults)[static_cast<std::size_t>(m.number - 1)];
  auto stat = [&m](keys::Stat s, int def) {
    return std::to_string(hx::PlayerPrefs::GetInt(keys::StatKey(m.model, s), def));
  };
  hangar::SetText(Life, "Life = " + stat(keys::Stat::HP, d.life));
  hangar::SetText(Speed, "speed = " + stat(keys::Stat::TopSpeed, d.speed) + "%");
  hangar::SetText(MissileCpacity, "Missiles = " + stat(keys::Stat::MissleCapacity, d.missiles));
}

hx::Ref<hx::GameObject> StoreController2::ShowcaseOf(int modelNumber) const {
  return hangar::ByModelNumber(modelNumber, Appache, Tiger, Cobra, Havoc, Mi17);
}

void StoreController2::Start() {
  hx::PlayerPrefs::SetInt(keys::kRated, 1);
  // Captured whatever "HeliNum" holds, so later browsing keeps the lead-in.
  if (auto* p = Price.get()) tex = p->text;
  // An unknown number skips this block, so the price, the stats and CurrentHeli keep what they
  // already held.
  if (auto m = keys::ModelByNumber(hx::PlayerPrefs::GetInt(keys::kHeliNum, 1))) {
    CurrentHeli = ShowcaseOf(m->number);
    // A price has three separate figures: entryLabel shown here, browseLabel shown by ChangeHeli,
    // and charged, the amount BuyHeli takes.
    if (const auto price = catalogue::StorePrice(m->model)) {
      hangar::SetText(Price, tex + Label(price->entryLabel));
    } else {  // the Apache is not for sale
      hangar::SetText(Price, tex);
      hangar::SetActive(PriceTag, false);
    }
    ShowStats(*m, true);
  }
  hangar::SetActive(CurrentHeli, true);
  hangar::SetText(DollarText, hangar::CashText());
  hangar::SetSprite(purchse, play);
  hangar::SetActive(hangar::ObjectOf(Upgrade), true);
}

void StoreController2::Update() {
  if (hx::Input::GetKeyDown("Escape")) {
    hangar::Click(click);
    // With the video dialog open, Escape only closes it; a second press leaves the store.
    if (!hangar::IsActive(Videodialog))
      hx::SceneManager::LoadScene(scenes::kMainMenu);
    else
      CloseVideoDialog();
  }
  hangar::SetText(DollarText, hangar::CashText());
}

hx::GameObject* StoreController2::Resolve(const std::string& name) const {
  // The five handles are tried first, so a model found there needs no search of the scene;
  // FindLoaded serves the other entries, such as empty slots and announced helicopters.
  for (const auto* r : {&Appache, &Tiger, &Cobra, &Havoc, &Mi17})
    if (auto* g = r->get(); g && g->name == name) return g;
  return hangar::FindLoaded(name);
}

void StoreController2::ChangeHeli(const std::string& name) {
  hangar::Click(click);
  hx::GameObject* heli = Resolve(name);
  // Settled before anything is hidden, so that a wrong name leaves the current helicopter on show.
  if (!heli) {
    hx::Debug("StoreController2: no showcase object named '" + name + "'.");
    return;
  }
  // Hide first, then show: when the helicopter already on display is picked again, the opposite
  // order would leave it inactive.
  hangar::SetActive(CurrentHeli, false);
  heli->SetActive(true);
  CurrentHeli = heli->ref();
  DisableText();
  // The panel starts out as for a model on sale and not yet owned; the cases below then change
  // what differs.
  hangar::SetSprite(purchse, Purchs);
  hangar::SetActive(hangar::ObjectOf(Upgrade), false);
  hangar::SetActive(hangar::ObjectOf(purchse), true);
  hangar::SetActive(PriceTag, true);

  const auto m = keys::ModelByShowcaseName(heli->name);
  // Two empty results mean different things: no model is an empty slot or an announced helicopter,
  // while a model without a price is the Apache.
  const auto price = m ? catalogue::StorePrice(m->model) : std::nullopt;
  if (price) {
    hangar::SetActive(CommingSoon, false);
    hangar::SetText(Price, tex + Label(price->browseLabel));
    ShowStats(*m, false);
    if (hangar::Owned(*m)) {
      hangar::SetSprite(purchse, play);
      hangar::SetActive(hangar::ObjectOf(Upgrade), true);
    }
  } else if (m) {  // the Apache: owned from the start, not for sale
    hangar::SetActive(CommingSoon, false);
    hangar::SetText(Price, tex);
    hangar::SetSprite(purchse, play);
    hangar::SetActive(hangar::ObjectOf(Upgrade), true);
    ShowStats(*m, false);
    hangar::SetActive(PriceTag, false);
  } else if (heli->name == "Text") {  // an empty slot
    for (const auto* t : {&Price, &Life, &Speed, &MissileCpacity}) hangar::SetText(*t, "");
    hangar::SetActive(hangar::ObjectOf(Upgrade), false);
    hangar::SetActive(hangar::ObjectOf(purchse), false);
    hangar::SetActive(PriceTag, false);
  } else {  // announced, not for sale
    hangar::SetText(Price, tex + "200000$+");
    hangar::SetText(Life, "Life = n/a");
    hangar::SetText(Speed, "speed = n/a");
    hangar::SetText(MissileCpacity, "Missiles = n/a");
    hangar::SetActive(hangar::ObjectOf(Upgrade), false);
    hangar::SetActive(hangar::ObjectOf(purchse), false);
    hangar::SetActive(PriceTag, false);
    hangar::SetActive(CommingSoon, true);
  }
}

void StoreController2::Message(std::string m) {
  hangar::SetText(text, std::move(m));
  Invoke("DisableText", 3);  // an earlier pending clear may wipe this one sooner
}

// Checks the model, then ownership, then cash. Each failure shows its message and returns, so
// nothing is stored until all three have passed.
void StoreController2::BuyHeli() {
  hangar::Click(click);
  hx::GameObject* shown = CurrentHeli.get();
  const auto m = shown ? keys::ModelByShowcaseName(shown->name) : std::nullopt;
  if (!m) {
    Message("cant get this in beginner level");
    return;
  }
  const auto offer = catalogue::StorePrice(m->model);
  // Returning when there is no offer also protects the read of offer->charged below.
  if (!offer || hangar::Owned(*m)) {  // the Apache is always owned
    Message("You already have this helicopter");
    return;
  }
  const int price = offer->charged;
  const int cash = hx::PlayerPrefs::GetInt(keys::kCash, 0);
  // With a charge of 5000, cash of 5000 is refused, while 5001 buys and leaves 1.
  if (cash <= price) {  // the exact price is not enough
    Message("You dont have enough money");
    return;
  }
  Message("You got a new helicopter");
  hx::PlayerPrefs::SetInt(m->ownershipKey, 1);
  hx::PlayerPrefs::SetInt(keys::kCash, cash - price);
  hangar::SetText(DollarText, hangar::CashText());
  // From here on, a press that reaches enter starts the missions instead of buying again.
  hangar::SetSprite(purchse, play);
  hangar::SetActive(hangar::ObjectOf(Upgrade), true);
}

// An empty slot or an announced helicopter matches no model and leaves the stored number as it
// was.
void StoreController2::WriteHeliNum() const {
  if (auto* shown = CurrentHeli.get())
    if (auto m = keys::ModelByShowcaseName(shown->name)) hx::PlayerPrefs::SetInt(keys::kHeliNum, m->number);
}

void StoreController2::enter() {
  hangar::Click(click);
  // The sprite stands for ownership here, so code that repaints purchse must keep it in line with
  // what Owned reports.
  if (hangar::SpriteOf(purchse) != play) {
    BuyHeli();
    return;
  }
  WriteHeliNum();
  hx::SceneManager::LoadScene(scenes::kMissionSelect);
}

void StoreController2::Upgrde() {
  hangar::Click(click);
  WriteHeliNum();
  // Kept in a static of the main menu's class, so it survives the scene change.
  MainMenuController::PreviousScene = "store2";
  hx::SceneManager::LoadScene(scenes::kUpgradeScene);
}

void StoreController2::back() {
  hangar::Click(click);
  hx::SceneManager::LoadScene(scenes::kMainMenu);
}

void StoreController2::rate() {
  hx::Application::OpenURL(links::DetailsPage());
  // Records the press itself, whatever the player then does on the page.
  hx::PlayerPrefs::SetInt(keys::kRated, 1);
  DissmisRate();
}

void StoreController2::DissmisRate() { hangar::SetActive(RateUs, false); }
void StoreController2::ShowVideoDialog() { hangar::SetActive(Videodialog, true); }
void StoreController2::CloseVideoDialog() { hangar::SetActive(Videodialog, false); }
void StoreController2::DisableText() { hangar::SetText(text, ""); }

void StoreController2::Operations(hx::Ops& ops) {
  ops.Add("ChangeHeli", &StoreController2::ChangeHeli);
  // Registered on its own as well as reached through enter, which is why BuyHeli tests ownership
  // itself and does not rely on the sprite.
  ops.Add("BuyHeli", &StoreController2::BuyHeli);
  ops.Add("enter", &StoreController2::enter);
  ops.Add("Upgrde", &StoreController2::Upgrde);
  ops.Add("back", &StoreController2::back);
  ops.Add("rate", &StoreController2::rate);
  ops.Add("DissmisRate", &StoreController2::DissmisRate);
  ops.Add("ShowVideoDialog", &StoreController2::ShowVideoDialog);
  ops.Add("CloseVideoDialog", &StoreController2::CloseVideoDialog);
  ops.Add("DisableText", &StoreController2::DisableText);
}

void StoreController2::Describe(hx::Fields& f) {
  f.Field("CurrentHeli", CurrentHeli);
  f.Field("Appache", Appache);
  f.Field("Tiger", Tiger);
  f.Field("Cobra", Cobra);
  f.Field("Havoc", Havoc);
  f.Field("Mi17", Mi17);
  f.Field("Price", Price);
  // Start replaces this value with the text found in Price, when that handle has an object.
  f.Field("tex", tex);
  f.Field("Life", Life);
  f.Field("Speed", Speed);
  f.Field("MissileCpacity", MissileCpacity);
  f.Field("text", text);
  f.Field("DollarText", DollarText);
  f.Field("purchse", purchse);
  f.Field("play", play);
  f.Field("Purchs", Purchs);
  f.Field("Upgrade", Upgrade);
  f.Field("PriceTag", PriceTag);
  f.Field("CommingSoon", CommingSoon);
  f.Field("RateUs", RateUs);
  f.Field("Videodialog", Videodialog);
  f.Field("click", click);
}

}  // namespace heliops
