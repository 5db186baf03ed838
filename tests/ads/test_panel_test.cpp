/*
 * Presses the test panel's buttons by calling its methods, and checks the placement counters and
 * scene changes that follow. The panel must also work where no advertising object exists.
 */
#include "ads/test.hpp"

#include <gtest/gtest.h>

#include "ads_fixture.hpp"

using namespace ads_testing;
using N = heliops::AdNetwork;

namespace {
heliops::TEST* Panel(hx::Engine& e) {
  hx::GameObject* o = e.CreateObject("TEST");
  return o->AddComponent<heliops::TEST>();
}
}  // namespace

TEST_F(Ads, PanelButtonsAskForTheirPlacements) {
  configure = [](adsfather& a) {
    for (int i = 0; i < 4; ++i) a.adSequences.push_back(Seq({N::EMPTY, N::EMPTY, N::EMPTY}, N::EMPTY, false));
  };
  Begin();
  heliops::TEST* t = Panel(e);
  t->showadmob();
  t->showafb();
  t->showafb();
  t->showvidora();
  t->showgen();
  t->showgen();
  t->showgen();
  // One, two, one and three presses on lists of three networks; the third press on the last
  // placement wraps its counter to 0.
  const int counts[] = {1, 2, 1, 0};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(A().adSequences[static_cast<std::size_t>(i)].Count(), counts[i]) << i;
}

TEST_F(Ads, PanelSceneChangesHappenWithoutAnAdvertisementOrASingleton) {
  Begin(2);  // no advertising object anywhere
  ASSERT_EQ(adsfather::Instance(), nullptr);
  heliops::TEST* t = Panel(e);
  // The banner calls come first to prove that they tolerate a missing singleton.
  t->showadmobbaner();
  t->hindebanneradmob();
  t->next();
  e.Step(kDt);
  e.Step(kDt);
  EXPECT_EQ(e.activeSceneIndex(), 1);

  // The singleton of scene 1 has no placements 4 and 5: the loads still happen.
  t = Panel(e);
  t->back();
  e.Step(kDt);
  e.Step(kDt);
  EXPECT_EQ(e.activeSceneIndex(), 0);
}

TEST_F(Ads, BannerButtonsDoNothingWithoutAConfiguredBanner) {
  Begin();
  heliops::TEST* t = Panel(e);
  t->showadmobbaner();
  Run(1.1);
  EXPECT_EQ(Object("AdMobBanner"), nullptr);
}
