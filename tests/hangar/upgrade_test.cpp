/*
 * Drives the helicopter upgrade shop through saved integers and checks what it shows, stores and
 * charges. A test writes the model number, levels and cash it needs, opens the shop scene, calls a
 * purchase method and then compares the stored values with the texts and sprites on screen. The
 * stored integers outlive a scene load, so they carry state between openings in one test, and each
 * case must reset whatever an earlier one changed. Levels are stored before the scene opens,
 * because its first marks and prices come from them.
 */
#include <array>

#include "hangar/upgradecontroller.hpp"
#include "hangar_fixture.hpp"
#include "progress/keys.hpp"

namespace hangar_test {
namespace {

using heliops::MainMenuController;
using heliops::upgradecontroller;
namespace keys = heliops::keys;
using keys::Model;
using keys::Stat;
using keys::Upgrade;

// These four arrays run in parallel: index 0 is speed, 1 is health and 2 is missiles. Buy uses the
// same numbers, so a change of order here must be made in all five places.
constexpr Upgrade kKinds[] = {Upgrade::speed, Upgrade::health, Upgrade::misile};
constexpr Stat kStats[] = {Stat::TopSpeed, Stat::HP, Stat::MissleCapacity};
const char* const kMarks[] = {"Speed", "health", "Missilecapacity"};
const char* const kLabels[] = {"speeddollarText", "healthdollarText", "missiledollarText"};

class UpgradeShop : public HangarTest {
 protected:
  // Looks the component up again on each call, because OpenFor loads the scene anew and a kept
  // reference could belong to the previous one. The result is dereferenced unchecked, so the shop
  // scene must be open.
  upgradecontroller& shop() { return *Obj("upgradecontroller")->GetComponent<upgradecontroller>(); }
  // The model number is stored before the load so that the new scene can read it, and two frames
  // let the load take effect. A failed ASSERT here returns from this helper only; the calling test
  // carries on.
  void OpenFor(int heliNum) {
    SetInt(keys::kHeliNum, heliNum);
    e.LoadScene("upgradescene");
    Frames(2);
    ASSERT_EQ(e.activeSceneName(), "upgradescene");
  }
  // Any kind outside 0 to 2 buys nothing and reports nothing.
  void Buy(int kind) {
    if (kind == 0) shop().speedUgrade();
    if (kind == 1) shop().healthUpgrade();
    if (kind == 2) shop().MissileUpgrade();
  }
  void SetUp() override {
    HangarTest::SetUp();
    Open("mainmenu");
  }
};

TEST_F(UpgradeShop, OpensOnTheChosenModelWithItsLevelMarksAndNextPrices) {
  // Each kind gets a different level, so a mix-up between kinds would show. Level n shows the n-th
  // mark and the price of the next step: level 1 gives 7000, level 2 gives 10000, and level 3 has
  // no next step, hence "n/a".
  SetInt(keys::kCobraSpeedUpgrade, 1);
  SetInt(keys::kCobraHealthUpgrade, 2);
  SetInt(keys::kCobraMisileUpgrade, 3);
  OpenFor(3);
  EXPECT_TRUE(Active("Cobra"));
  for (const char* other : {"Gunship", "Tiger", "havoc", "mi17showcase"}) EXPECT_FALSE(Active(other)) << other;
  EXPECT_EQ(SpriteOf("Speed"), "onepoint");
  EXPECT_EQ(TextOf("speeddollarText"), "7000$");
  EXPECT_EQ(SpriteOf("health"), "twopoint");
  EXPECT_EQ(TextOf("healthdollarText"), "10000$");
  EXPECT_EQ(SpriteOf("Missilecapacity"), "threepoint");
  EXPECT_EQ(TextOf("missiledollarText"), "n/a");

  OpenFor(2);  // nothing bought for the Tiger: the scene's own image, first price
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(SpriteOf(kMarks[k]), "");
    EXPECT_EQ(TextOf(kLabels[k]), "5000$");
  }
}

TEST_F(UpgradeShop, AHeliNumOutsideTheCatalogueShowsNothingAndSellsNothing) {
  // 50000 covers every price, so the refusal below comes from the model number and not from the
  // purse, even though the message speaks of cash. The numbers 0 and 6 lie just outside the valid
  // range of 1 to 5.
  SetInt(keys::kCash, 50000);
  for (int n : {0, 6}) {
    SCOPED_TRACE(n);
    OpenFor(n);
    for (const char* m : {"Gunship", "Tiger", "Cobra", "havoc", "mi17showcase"}) EXPECT_FALSE(Active(m)) << m;
    EXPECT_EQ(TextOf("speeddollarText"), "");
    shop().speedUgrade();
    EXPECT_EQ(TextOf("Info"), "You don't have enough cash");
    EXPECT_EQ(Int(keys::kCash), 50000);
  }
}

// Every model and kind climbs its own ladder of values at 5000, 7000 and 10000.
TEST_F(UpgradeShop, LadderWritesTheTableValuesAndCharges) {
  struct Ladder {
    int heliNum;
    Model model;
    std::array<std::array<int, 3>, 3> values;  // by kind, then level 1..3
  };
  const Ladder ladders[] = {
      {1, Model::Apache, {{{75, 78, 80}, {750, 780, 800}, {12, 14, 16}}}},
      {2, Model::Tiger, {{{75, 78, 80}, {750, 780, 800}, {12, 14, 16}}}},
      {3, Model::Cobra, {{{75, 78, 80}, {750, 780, 800}, {12, 14, 16}}}},
      {4, Model::Havoc, {{{87, 93, 98}, {1100, 1150, 1200}, {18, 22, 24}}}},
      {5, Model::Mi17, {{{50, 60, 67}, {700, 800, 850}, {20, 24, 27}}}},
  };
  const char* const marks[] = {"onepoint", "twopoint", "threepoint"};
  const char* const labels[] = {"7000$", "10000$", "n/a"};
  const int prices[] = {5000, 7000, 10000};
  for (const Ladder& l : ladders) {
    // The scene opens once per model, so one controller handles all three kinds in a row and must
    // refresh its marks and labels itself after each purchase.
    OpenFor(l.heliNum);
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(std::string(keys::Info(l.model).name) + " " + kMarks[k]);
      // 22000 is exactly 5000 + 7000 + 10000, so the third purchase must bring the cash to 0.
      SetInt(keys::kCash, 22000);
      for (int level = 1; level <= 3; ++level) {
        const int before = Int(keys::kCash);
        Buy(k);
        EXPECT_EQ(Int(keys::StatKey(l.model, kStats[k])),
                  l.values[static_cast<std::size_t>(k)][static_cast<std::size_t>(level - 1)]);
        EXPECT_EQ(Int(keys::UpgradeKey(l.model, kKinds[k])), level);
        EXPECT_EQ(Int(keys::kCash), before - prices[level - 1]);
        EXPECT_EQ(SpriteOf(kMarks[k]), marks[level - 1]);
        EXPECT_EQ(TextOf(kLabels[k]), labels[level - 1]);
      }
      EXPECT_EQ(Int(keys::kCash), 0);
      // 20000 is above the highest price, so only the finished ladder can be the reason for this
      // refusal.
      SetInt(keys::kCash, 20000);
      Buy(k);
      EXPECT_EQ(TextOf("Info"), "Fully Upgraded");
      EXPECT_EQ(Int(keys::kCash), 20000);
    }
  }
}

TEST_F(UpgradeShop, CashAtAndJustBelowThePrices) {
  struct Case {
    int heliNum;
    Model model;
    int kind, level, cash;
    const char* message;  // empty: bought
    int cashAfter;
  };
  // Each row gives the level held before the purchase, which picks the price: level 0 costs 5000,
  // level 1 costs 7000 and level 2 costs 10000. The Mi17 row with 8000 would cover the level 1
  // price but not the 10000 due at level 2, so it is refused.
  const Case cases[] = {
      {2, Model::Tiger, 0, 0, 5000, "", 0},
      {2, Model::Tiger, 0, 0, 4999, "You don't have enough cash", 4999},
      {2, Model::Tiger, 0, 3, 4999, "You don't have enough cash", 4999},  // even when fully upgraded
      {2, Model::Tiger, 1, 1, 7000, "", 0},
      {2, Model::Tiger, 1, 1, 6999, "You don't have enough cash", 6999},
      {5, Model::Mi17, 1, 2, 8000, "You don't have enough cash", 8000},
      {5, Model::Mi17, 1, 2, 10000, "", 0},
      {4, Model::Havoc, 2, 3, 20000, "Fully Upgraded", 20000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(keys::Info(c.model).name) + " kind " + std::to_string(c.kind) + " level " +
                 std::to_string(c.level) + " cash " + std::to_string(c.cash));
    const auto levelKey = keys::UpgradeKey(c.model, kKinds[c.kind]);
    const auto statKey = keys::StatKey(c.model, kStats[c.kind]);
    // Level, stat and cash are all written again for each row, since a successful purchase leaves
    // its results behind. The first row, for example, raises the Tiger's speed level to 1, and the
    // second needs it back at 0.
    SetInt(levelKey, c.level);
    SetInt(statKey, -1);  // marks "not written by this purchase"
    SetInt(keys::kCash, c.cash);
    OpenFor(c.heliNum);
    Buy(c.kind);
    EXPECT_EQ(Int(keys::kCash), c.cashAfter);
    EXPECT_EQ(TextOf("Info"), c.message);
    // An empty message means the text starts with its terminator. From this one flag follow both
    // checks below: the level rises by one and the stat loses its -1 exactly when the purchase
    // went through.
    const bool bought = *c.message == 0;
    EXPECT_EQ(Int(levelKey), bought ? c.level + 1 : c.level);
    EXPECT_EQ(Int(statKey) != -1, bought);
  }
}

TEST_F(UpgradeShop, TigerSpeedWithExactlyFiveThousand) {
  SetInt(keys::kCash, 5000);
  OpenFor(2);
  shop().speedUgrade();
  EXPECT_EQ(Int(keys::kTigerTopSpeed), 75);
  EXPECT_EQ(Int(keys::kTigerSpeedUpgrade), 1);
  EXPECT_EQ(Int(keys::kCash), 0);
  EXPECT_EQ(TextOf("speeddollarText"), "7000$");
  EXPECT_EQ(SpriteOf("Speed"), "onepoint");
  Frames(2);  // the display follows within a physics step
  EXPECT_EQ(TextOf("dollars"), "0");
}

TEST_F(UpgradeShop, MessagesClearAfterThreeSeconds) {
  SetInt(keys::kCash, 10);
  OpenFor(1);
  shop().healthUpgrade();
  EXPECT_EQ(TextOf("Info"), "You don't have enough cash");
  // 179 and then 2 more frames bracket frame 180, which is three seconds at 60 frames a second.
  // The message must still stand just before that point and be gone just after it.
  Frames(179);
  EXPECT_EQ(TextOf("Info"), "You don't have enough cash");
  Frames(2);
  EXPECT_EQ(TextOf("Info"), "");
}

TEST_F(UpgradeShop, BackFollowsThePreviousSceneMarker) {
  struct Case {
    const char* marker;
    const char* scene;
  };
  // The match is exact, including upper and lower case: "MainMenu" leads back, while "Mainmenu"
  // and an empty marker leave the shop open.
  for (const Case c : {Case{"MainMenu", "mainmenu"}, Case{"store2", "storeScene2"}, Case{"", "upgradescene"},
                       Case{"Mainmenu", "upgradescene"}}) {
    SCOPED_TRACE(std::string("marker '") + c.marker + "'");
    // The marker is a static member shared by all scenes, so each case sets its own before the
    // shop opens.
    MainMenuController::PreviousScene = c.marker;
    OpenFor(1);
    const int clicks = Clicks();
    Key("Escape");
    Frames(3);
    EXPECT_EQ(e.activeSceneName(), c.scene);
    // The click counts even when the marker leads nowhere.
    EXPECT_EQ(Clicks(), clicks + 1);
    // Where the key led nowhere, the on-screen button is pressed too and must leave the shop open
    // in the same way.
    if (e.activeSceneName() == "upgradescene") {
      ASSERT_TRUE(Press("Canvas/back"));
      Frames(3);
      EXPECT_EQ(e.activeSceneName(), "upgradescene");
    }
  }
}

TEST_F(UpgradeShop, TransactionNeverTakesCashBelowZero) {
  SetInt(keys::kCash, 3000);
  OpenFor(1);
  hx::LogCapture log;
  // Calls transaction directly, without the price checks of the purchase methods, to test its own
  // limit. One more than the cash is refused and logged with the cash untouched; exactly the cash
  // is accepted and leaves 0.
  shop().transaction(3001);
  EXPECT_EQ(Int(keys::kCash), 3000);
  EXPECT_TRUE(log.contains("upgradecontroller: transaction of 3001 refused with cash 3000."));
  shop().transaction(3000);
  EXPECT_EQ(Int(keys::kCash), 0);
}

}  // namespace
}  // namespace hangar_test
