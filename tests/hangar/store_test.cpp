/*
 * Exercises two store screens: the current one in its real scene through the hangar fixture, and
 * an older one on a small scene built here. Tests seed the key-value store with cash, ownership or
 * the chosen helicopter number, load the scene so the screen reads them, then browse with
 * ChangeHeli and buy or enter. They judge the result by labels, active objects and the button
 * sprite, together with the stored values. The current screen has two sets of labels, one on entry
 * and one while browsing, so the same model can show different prices and missile counts.
 */
#include "hangar/store_controller.hpp"
#include "hangar/store_controller2.hpp"
#include "hangar_fixture.hpp"
#include "platform/services/services.hpp"
#include "progress/keys.hpp"

namespace hangar_test {
namespace {

using heliops::MainMenuController;
using heliops::StoreController2;
namespace keys = heliops::keys;

class Store : public HangarTest {
 protected:
  StoreController2& store() { return *Obj("StoreController2")->GetComponent<StoreController2>(); }
  // Joins the names of the active showcases in a fixed order. A single name therefore proves that
  // no other listed model is showing, and an empty string that none is.
  std::string Shown() {
    std::string out;
    for (const char* n : {"Gunship", "Tiger", "Cobra", "havoc", "mi17showcase", "Chinook"})
      if (Active(n)) out += out.empty() ? n : std::string(",") + n;
    return out;
  }
  std::string Stats() { return TextOf("Life") + " | " + TextOf("Speed") + " | " + TextOf("MissileCpacity"); }
};

// On entry the chosen model gets the "play" sprite and the Upgrade button although no ownership is
// stored here; browsing to an unowned model shows "Purchs" and no Upgrade.
TEST_F(Store, EntryViewShowsTheChosenModelWithEntryLabelsAndDefaults) {
  struct Case {
    int heliNum;
    const char* shown;
    const char* price;
    bool priceTag;
    const char* stats;
  };
  const Case cases[] = {
      {1, "Gunship", "Price: ", false, "Life = 600 | speed = 60% | Missiles = 8"},
      {2, "Tiger", "Price: 35000$", true, "Life = 700 | speed = 65% | Missiles = 8"},
      {3, "Cobra", "Price: 60000$", true, "Life = 700 | speed = 70% | Missiles = 8"},
      {4, "havoc", "Price: 85000$", true, "Life = 1000 | speed = 80% | Missiles = 14"},
      {5, "mi17showcase", "Price: 100000$", true, "Life = 600 | speed = 40% | Missiles = 16"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // The number must be stored before the load, since the view is set up from it on entry.
    SetInt(keys::kHeliNum, c.heliNum);
    e.LoadScene("storeScene2");
    Frames(2);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(TextOf("Price"), c.price);
    EXPECT_EQ(Active("PriceTag"), c.priceTag);
    EXPECT_EQ(Stats(), c.stats);
    EXPECT_EQ(SpriteOf("purchse"), "play");
    EXPECT_TRUE(Active("Upgrade"));
    EXPECT_EQ(Int(keys::kRated), 1);
  }
}

TEST_F(Store, StoredStatsWinOverTheDisplayDefaults) {
  SetInt(keys::kHeliNum, 4);
  // Speed and hit points are stored but the missile count is not, so only the count differs
  // between the views: 14 on entry, 22 after ChangeHeli.
  SetInt(keys::kHavocTopSpeed, 93);
  SetInt(keys::kHavocHP, 1100);
  Open("storeScene2");
  EXPECT_EQ(Stats(), "Life = 1100 | speed = 93% | Missiles = 14");
  store().ChangeHeli("havoc");
  EXPECT_EQ(Stats(), "Life = 1100 | speed = 93% | Missiles = 22");
}

TEST_F(Store, AHeliNumOutsideTheCatalogueShowsNoModelAndKeepsThePriceLeadIn) {
  for (int n : {0, 6}) {
    SCOPED_TRACE(n);
    SetInt(keys::kHeliNum, n);
    e.LoadScene("storeScene2");
    Frames(2);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(TextOf("Price"), "Price: ");
    store().ChangeHeli("Cobra");
    EXPECT_EQ(TextOf("Price"), "Price: 60000$");
  }
}

TEST_F(Store, BrowsingShowsPriceStatsAndTheRightButtons) {
  SetInt(keys::kCobraStat, 1);
  Open("storeScene2");
  // ChangeHeli ignores names without an object, so the slot must exist. It starts inactive, and
  // the loop expects the call to switch it on.
  e.CreateObject("Text")->SetActive(false);  // an empty slot of the carousel
  struct Case {
    const char* name;
    const char* price;
    const char* stats;
    bool priceTag, purchse, upgrade, comingSoon;
    const char* sprite;
  };
  const Case cases[] = {
      {"Tiger", "Price: 35000$", "Life = 700 | speed = 65% | Missiles = 16", true, true, false, false, "Purchs"},
      {"Cobra", "Price: 60000$", "Life = 700 | speed = 70% | Missiles = 15", true, true, true, false, "play"},
      {"havoc", "Price: 100000$", "Life = 1000 | speed = 80% | Missiles = 22", true, true, false, false, "Purchs"},
      {"mi17showcase", "Price: 150000$", "Life = 600 | speed = 40% | Missiles = 25", true, true, false, false,
       "Purchs"},
      {"Gunship", "Price: ", "Life = 600 | speed = 60% | Missiles = 12", false, true, true, false, "play"},
      {"Chinook", "Price: 200000$+", "Life = n/a | speed = n/a | Missiles = n/a", false, false, false, true, "Purchs"},
      {"Text", "", " |  | ", false, false, false, false, "Purchs"},
  };
  // The scene is not reloaded between rows, so each row also checks that the previous model's
  // labels and buttons are replaced.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store().ChangeHeli(c.name);
    EXPECT_TRUE(Active(c.name));
    EXPECT_EQ(TextOf("Price"), c.price);
    EXPECT_EQ(Stats(), c.stats);
    EXPECT_EQ(Active("PriceTag"), c.priceTag);
    EXPECT_EQ(Active("purchse"), c.purchse);
    EXPECT_EQ(Active("Upgrade"), c.upgrade);
    EXPECT_EQ(SpriteOf("purchse"), c.sprite);
    if (c.name != std::string("Text")) {
      EXPECT_EQ(Active("CommingSoon"), c.comingSoon);
    }
  }
  // Exactly one showcase stays on show.
  store().ChangeHeli("Tiger");
  EXPECT_EQ(Shown(), "Tiger");
}

TEST_F(Store, ChangeHeliToAMissingObjectChangesNothing) {
  Open("storeScene2");
  hx::LogCapture log;
  store().ChangeHeli("Blackhawk");
  EXPECT_EQ(Shown(), "Gunship");
  EXPECT_TRUE(log.contains("StoreController2: no showcase object named 'Blackhawk'."));
}

TEST_F(Store, PurchaseNeedsMoreCashThanThePrice) {
  struct Case {
    const char* model;
    int cash;
    const char* message;
    int cashAfter;
    bool owned;
  };
  // The price must be exceeded, not just met: 35000 is refused for the Tiger, while 35001 leaves
  // 1. The Gunship counts as owned from the start, and the Chinook is refused even with 999999.
  const Case cases[] = {
      {"Tiger", 35000, "You dont have enough money", 35000, false},
      {"Tiger", 35001, "You got a new helicopter", 1, true},
      {"Cobra", 60001, "You got a new helicopter", 1, true},
      {"havoc", 100000, "You dont have enough money", 100000, false},
      {"havoc", 100001, "You got a new helicopter", 1, true},  // charged 100000, not the 85000 of the entry label
      {"mi17showcase", 200000, "You got a new helicopter", 50000, true},
      {"Gunship", 999999, "You already have this helicopter", 999999, true},
      {"Chinook", 999999, "cant get this in beginner level", 999999, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " with " + std::to_string(c.cash));
    // Purchases outlive the scene, so ownership bought in an earlier row is cleared before the
    // next. Models without a key have nothing to clear.
    for (const auto& m : keys::kModels)
      if (!m.ownershipKey.empty()) SetInt(m.ownershipKey, 0);
    SetInt(keys::kCash, c.cash);
    e.LoadScene("storeScene2");
    Frames(2);
    store().ChangeHeli(c.model);
    store().BuyHeli();
    EXPECT_EQ(TextOf("text"), c.message);
    EXPECT_EQ(Int(keys::kCash), c.cashAfter);
    EXPECT_EQ(TextOf("DollarText"), std::to_string(c.cashAfter));
    if (auto m = keys::ModelByShowcaseName(c.model); m && !m->ownershipKey.empty()) {
      EXPECT_EQ(Int(m->ownershipKey) == 1, c.owned);
    }
    // Checked for every row: after a refused purchase the button must not read "play".
    EXPECT_EQ(SpriteOf("purchse") == "play", c.owned);
    if (c.owned) {
      EXPECT_TRUE(Active("Upgrade"));
    }
  }
}

TEST_F(Store, ASecondPurchaseOfTheSameModelIsRefused) {
  SetInt(keys::kCash, 100000);
  Open("storeScene2");
  store().ChangeHeli("Tiger");
  store().BuyHeli();
  store().BuyHeli();
  EXPECT_EQ(TextOf("text"), "You already have this helicopter");
  // The 65000 left would still pay for a second Tiger, so ownership is what refuses it.
  EXPECT_EQ(Int(keys::kCash), 65000);
}

TEST_F(Store, EnterBuysANotOwnedModelThenEntersTheMissions) {
  SetInt(keys::kCash, 40000);
  Open("storeScene2");
  store().ChangeHeli("Tiger");
  const int clicks = Clicks();
  ASSERT_TRUE(Press("purchse"));
  EXPECT_EQ(Clicks(), clicks + 2);  // enter and the purchase it runs each click
  EXPECT_EQ(Int(keys::kTigerStat), 1);
  EXPECT_EQ(Int(keys::kCash), 5000);
  // Gives a scene change time to show, had the buying press also asked for one.
  Frames(2);
  EXPECT_EQ(e.activeSceneName(), "storeScene2");
  // Now that the model is owned, the same button stores its number, 2 for the Tiger, and opens the
  // missions.
  ASSERT_TRUE(Press("purchse"));
  EXPECT_EQ(Int(keys::kHeliNum), 2);
  EXPECT_TRUE(Until("Missions", 1));
}

TEST_F(Store, EnterWithoutEnoughCashStays) {
  SetInt(keys::kCash, 100);
  Open("storeScene2");
  store().ChangeHeli("Cobra");
  ASSERT_TRUE(Press("purchse"));
  ASSERT_TRUE(Press("purchse"));  // pressed twice: still only the message
  Frames(3);
  EXPECT_EQ(e.activeSceneName(), "storeScene2");
  EXPECT_EQ(TextOf("text"), "You dont have enough money");
  EXPECT_EQ(Int(keys::kCash), 100);
  // Cobra's number is 3; a refused press must not store it as the chosen helicopter.
  EXPECT_EQ(Int(keys::kHeliNum, 1), 1);
}

TEST_F(Store, UpgradeOpensTheShopAndMarksTheWayBack) {
  SetInt(keys::kMi17Stat, 1);
  Open("storeScene2");
  store().ChangeHeli("mi17showcase");
  ASSERT_TRUE(Press("Upgrade"));
  EXPECT_EQ(Int(keys::kHeliNum), 5);
  // PreviousScene is a static member, so it survives the scene change and can tell the shop where
  // to return.
  EXPECT_EQ(MainMenuController::PreviousScene, "store2");
  EXPECT_TRUE(Until("upgradescene", 1));
}

TEST_F(Store, MessagesClearThreeSecondsAfterTheFirstOne) {
  SetInt(keys::kCash, 10);
  Open("storeScene2");
  store().ChangeHeli("Tiger");
  store().BuyHeli();
  Frames(120);  // 2 s
  store().ChangeHeli("Gunship");
  store().BuyHeli();
  EXPECT_EQ(TextOf("text"), "You already have this helicopter");
  // 120 + 61 frames is just over 3 s after the first message. The second is only about 1 s old,
  // yet the first one's pending clear removes it.
  Frames(61);  // the first message's clear is due now
  EXPECT_EQ(TextOf("text"), "");
}

TEST_F(Store, BackKeyLeavesUnlessTheVideoDialogIsOpen) {
  Open("storeScene2");
  ASSERT_TRUE(Press("ShowVideoDialog"));
  EXPECT_TRUE(Active("Videodialog"));
  const int clicks = Clicks();
  Key("Escape");
  Frames(3);
  EXPECT_FALSE(Active("Videodialog"));
  EXPECT_EQ(e.activeSceneName(), "storeScene2");
  EXPECT_EQ(Clicks(), clicks + 1);
  Key("Escape");
  EXPECT_TRUE(Until("mainmenu", 1));
}

TEST_F(Store, RateOpensTheDetailsPageAndClosesTheDialog) {
  Open("storeScene2");
  Obj("RateUs")->SetActive(true);
  // Entry sets this flag to 1, so it is reset after the load; otherwise the check below would pass
  // without the press.
  SetInt(keys::kRated, 0);
  ASSERT_TRUE(Press("RateUs/rate"));
  EXPECT_EQ(Int(keys::kRated), 1);
  EXPECT_FALSE(Active("RateUs"));
  ASSERT_EQ(e.services().linksOpened.size(), 1u);
  EXPECT_EQ(e.services().linksOpened[0], "https://play.google.com/store/apps/details?id=com.heliops.game");
}

// The older store screen, on a small fixture scene of its own.
class OldStore : public ::testing::Test {
 protected:
  void SetUp() override {
    e.AddScene(0, "oldstore", [](hx::SceneBuild& b) {
      hx::Engine& en = b.engine;
      for (const char* n : {"Gunship", "Tiger", "Cobra", "Comanche"}) {
        hx::GameObject* o = en.CreateObject(n);
        // Only the Gunship starts active, and it alone has the "Player" tag; the first price label
        // on this screen is its price.
        if (std::string(n) == "Gunship")
          o->tag = "Player";
        else
          o->SetActive(false);
      }
      auto* c = en.CreateObject("StoreController")->AddComponent<heliops::StoreController>();
      c->text = en.CreateObject("text")->AddComponent<hx::Text>();
      c->DollarText = en.CreateObject("DollarText")->AddComponent<hx::Text>();
      auto* price = en.CreateObject("Price")->AddComponent<hx::Text>();
      // The trailing blank matters: labels are this text with the price appended, as in "Price
      // 220000$".
      price->text = "Price ";
      c->Price = price;
    });
    e.AddScene(1, "mainmenu", [](hx::SceneBuild&) {});
  }
  void Start(int cash) {
    // Cash goes in before the scene loads, because the dollar label is filled from it at the
    // start.
    e.store().SetInt(keys::kCash, cash);
    e.LoadFirstScene(0);
    e.Step(kDt);
    c = e.FindObjectOfType<heliops::StoreController>();
  }
  std::string Text(const char* n) { return e.Find(n)->GetComponent<hx::Text>()->text; }
  hx::Engine e;
  // Null until Start has loaded the scene, so no test may use it earlier.
  heliops::StoreController* c = nullptr;
};

TEST_F(OldStore, PricesAndLabels) {
  Start(7);
  EXPECT_EQ(Text("DollarText"), "7 $");
  EXPECT_EQ(Text("Price"), "Price 400000$");
  // Prices must not pile up over the four calls: each label is built from the same lead-in, not
  // from the previous label.
  for (auto [name, label] : {std::pair{"Tiger", "Price 220000$"},
                             {"Cobra", "Price 300000$"},
                             {"Gunship", "Price 400000$"},
                             {"Comanche", "Price 500000+ $"}}) {
    c->ChangeHeli(name);
    EXPECT_EQ(Text("Price"), label);
    EXPECT_NE(e.Find(name), nullptr);
  }
}

TEST_F(OldStore, PurchaseRules) {
  Start(220000);
  c->ChangeHeli("Tiger");
  c->BuyHeli();
  EXPECT_EQ(Text("text"), "You dont have enough money");
  // 520001 covers both purchases with 1 to spare: taking off 220000 leaves 300001, which just
  // exceeds the Cobra's 300000. The purchase reads cash from the store, so changing it mid-scene
  // takes effect.
  e.store().SetInt(keys::kCash, 520001);
  c->BuyHeli();
  EXPECT_EQ(Text("text"), "You get a new helicopter");
  EXPECT_EQ(e.store().GetInt(keys::kTigerStat), 1);
  EXPECT_EQ(Text("DollarText"), "300001 $");
  c->ChangeHeli("Cobra");
  c->BuyHeli();
  EXPECT_EQ(Text("text"), "You get a new helicopter");
  EXPECT_EQ(e.store().GetInt(keys::kCash), 1);
  c->BuyHeli();
  EXPECT_EQ(Text("text"), "You already have this helicopter");
  c->ChangeHeli("Gunship");
  c->BuyHeli();
  EXPECT_EQ(Text("text"), "You already have this helicopter");
  c->ChangeHeli("Comanche");
  c->BuyHeli();
  EXPECT_EQ(Text("text"), "cant get this in beginner level");
  EXPECT_TRUE(e.audio().played.empty());  // this screen never clicks
  // 181 frames are just over 3 s, by which time the message must have cleared.
  for (int i = 0; i < 181; ++i) e.Step(kDt);
  EXPECT_EQ(Text("text"), "");
  c->back();
  e.Step(kDt);
  e.Step(kDt);
  EXPECT_EQ(e.activeSceneName(), "mainmenu");
}

}  // namespace
}  // namespace hangar_test
