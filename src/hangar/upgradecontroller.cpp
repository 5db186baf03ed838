/*
 * Sells level steps for the model whose number was saved before the scene opened. A kind of 0, 1
 * or 2 stands for speed, health or missiles, and that one index picks the stat, the level key, the
 * mark and the label. Buy checks cash and level, stores the new stat and level, charges through
 * transaction and has ShowLevel redraw the row.
 */
#include "hangar/upgradecontroller.hpp"

#include <array>

#include "hangar/hangar_util.hpp"
#include "hangar/main_menu_controller.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/input/input.hpp"
#include "progress/heli_catalogue.hpp"
#include "progress/keys.hpp"
#include "progress/scene_catalogue.hpp"

namespace heliops {

namespace {
// Entry n prices the step from level n to n + 1, so level 1 shows 7000$; level 3 has no further
// step.
constexpr std::array<std::string_view, 4> kLabels = {"5000$", "7000$", "10000$", "n/a"};  // by current level

// These two arrays run in parallel by kind, and their order must match the marks and labels in
// ShowLevel and the numbers passed to Buy.
constexpr keys::Stat kStats[] = {keys::Stat::TopSpeed, keys::Stat::HP, keys::Stat::MissleCapacity};
constexpr keys::Upgrade kUpgrades[] = {keys::Upgrade::speed, keys::Upgrade::health, keys::Upgrade::misile};
}  // namespace

void upgradecontroller::Awake() {
  const auto m = keys::ModelByNumber(hx::PlayerPrefs::GetInt(keys::kHeliNum, 1));
  // An unknown model number ends here: no showcase is picked and no levels are drawn.
  if (!m) return;
  const hx::Ref<hx::GameObject>* showcases[] = {&Appache, &Tiger, &Cobra, &Havoc, &Mi17};
  CurrentHeli = *showcases[m->number - 1];
  hangar::SetActive(CurrentHeli, true);
  for (int kind = 0; kind < 3; ++kind)
    ShowLevel(kind, hx::PlayerPrefs::GetInt(keys::UpgradeKey(m->model, kUpgrades[kind]), 0));
}

void upgradecontroller::ShowLevel(int kind, int level) {
  if (level < 0 || level > 3) return;  // no mark for a level that was never written
  const hx::Ref<hx::Image>* marks[] = {&Speed, &health, &Missilecapacity};
  const hx::Ref<hx::Text>* labels[] = {&speeddollarText, &healthdollarText, &missiledollarText};
  const hx::Sprite* sprites[] = {nullptr, &onepoint, &twopoint, &threepoint};
  hangar::SetText(*labels[kind], std::string(kLabels[static_cast<std::size_t>(level)]));
  // Level 0 gets a label but no mark, which also keeps the null first entry of sprites from being
  // dereferenced.
  if (level > 0) hangar::SetSprite(*marks[kind], *sprites[level]);
}

// Cash is read again at every fixed step, so a purchase needs no redraw of its own.
void upgradecontroller::FixedUpdate() { hangar::SetText(dollars, hangar::CashText()); }

void upgradecontroller::Update() {
  if (hx::Input::GetKeyDown("Escape")) back();
}

void upgradecontroller::back() {
  hangar::Click(click);
  // Only these two values lead to a scene; with another one the shop stays open.
  const std::string& from = MainMenuController::PreviousScene;
  if (from == "MainMenu")
    hx::SceneManager::LoadScene(scenes::kMainMenu);
  else if (from == "store2")
    hx::SceneManager::LoadScene(scenes::kStoreScene);
}

void upgradecontroller::Message(std::string m) {
  hangar::SetText(Info, std::move(m));
  Invoke("dismiss", 3);  // an earlier pending dismiss may clear this one sooner
}

void upgradecontroller::Buy(int kind) {
  hangar::Click(click);
  hx::GameObject* shown = CurrentHeli.get();
  const auto m = shown ? keys::ModelByShowcaseName(shown->name) : std::nullopt;
  const int cash = hx::PlayerPrefs::GetInt(keys::kCash, 0);
  if (!m || cash < catalogue::kUpgradeCost[0]) {
    Message("You don't have enough cash");
    return;
  }
  const std::string_view levelKey = keys::UpgradeKey(m->model, kUpgrades[kind]);
  const int level = hx::PlayerPrefs::GetInt(levelKey, 0);
  // The range is tested first so that the cost table is indexed only with 0 to 2. Level 3
  // therefore fails here and gets its own message.
  const bool affordable = level >= 0 && level <= 2 && cash >= catalogue::kUpgradeCost[static_cast<std::size_t>(level)];
  if (!affordable) {
    Message(level == 3 ? "Fully Upgraded" : "You don't have enough cash");
    return;
  }
  // next is 1 to 3 here, and the dereference below relies on the catalogue having a value for this
  // model, stat and level.
  const int next = level + 1;
  hx::PlayerPrefs::SetInt(keys::StatKey(m->model, kStats[kind]),
                          *catalogue::UpgradeValue(m->model, kStats[kind], next));
  hx::PlayerPrefs::SetInt(levelKey, next);
  // Indexed by the old level: going from 1 to 2 costs kUpgradeCost[1]. The check above already
  // found enough cash for it.
  transaction(catalogue::kUpgradeCost[static_cast<std::size_t>(level)]);
  ShowLevel(kind, next);
}

void upgradecontroller::speedUgrade() { Buy(0); }
void upgradecontroller::healthUpgrade() { Buy(1); }
void upgradecontroller::MissileUpgrade() { Buy(2); }

void upgradecontroller::dismiss() { hangar::SetText(Info, ""); }

// Cash is read afresh, and spending all of it is allowed: with 5000, an amount of 5000 leaves 0
// and 5001 is refused.
void upgradecontroller::transaction(int Amount) {
  const int cash = hx::PlayerPrefs::GetInt(keys::kCash, 0);
  // Cash never goes below zero, whoever binds this.
  if (Amount < 0 || Amount > cash) {
    hx::Debug("upgradecontroller: transaction of " + std::to_string(Amount) + " refused with cash " +
              std::to_string(cash) + ".");
    return;
  }
  hx::PlayerPrefs::SetInt(keys::kCash, cash - Amount);
}

void upgradecontroller::Operations(hx::Ops& ops) {
  ops.Add("speedUgrade", &upgradecontroller::speedUgrade);
  ops.Add("healthUpgrade", &upgradecontroller::healthUpgrade);
  ops.Add("MissileUpgrade", &upgradecontroller::MissileUpgrade);
  ops.Add("back", &upgradecontroller::back);
  ops.Add("dismiss", &upgradecontroller::dismiss);
  ops.Add("transaction", &upgradecontroller::transaction);
}

void upgradecontroller::Describe(hx::Fields& f) {
  f.Field("CurrentHeli", CurrentHeli);
  f.Field("Appache", Appache);
  f.Field("Tiger", Tiger);
  f.Field("Cobra", Cobra);
  f.Field("Havoc", Havoc);
  f.Field("Mi17", Mi17);
  f.Field("Speed", Speed);
  f.Field("health", health);
  f.Field("Missilecapacity", Missilecapacity);
  f.Field("onepoint", onepoint);
  f.Field("twopoint", twopoint);
  f.Field("threepoint", threepoint);
  f.Field("speeddollarText", speeddollarText);
  f.Field("healthdollarText", healthdollarText);
  f.Field("missiledollarText", missiledollarText);
  f.Field("Info", Info);
  f.Field("dollars", dollars);
  f.Field("click", click);
}

}  // namespace heliops
