/*
 * Checks the level selection screen on an engine with a scene at every build index the screen can
 * load. Open builds the screen's scene with two components on one object: one turns named actions
 * into scene loads, the other hides covers from the wins kept in the store. The tests then invoke
 * actions, queue keys or write store values, and step frames before they look, because a scene
 * change needs frames to take effect. Store values meant for the opening state have to be written
 * before Open.
 */
#include <gtest/gtest.h>

#include <string>

#include "commando/leveklselection.hpp"
#include "commando/levelselection.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/input/input.hpp"
#include "platform/services/services.hpp"

using heliops::leveklselection;
using heliops::levelselection;

namespace {

constexpr double kDt = 1.0 / 60.0;

// A screen with the two components, and a stand-in scene at every build index it may load.
class LevelSelect : public ::testing::Test {
 protected:
  hx::Engine e;
  // Both pointers are set while the scene is built and replaced by each Open, so they are valid
  // only as long as that scene is loaded.
  leveklselection* screen = nullptr;
  levelselection* covers = nullptr;

  void SetUp() override {
    // Index 23 is left free for the screen itself, which is added below.
    for (int i = 0; i <= 27; ++i)
      if (i != 23) e.AddScene(i, "Stand" + std::to_string(i), [](hx::SceneBuild&) {});
    e.AddScene(23, "LevelSelect", [this](hx::SceneBuild& b) {
      hx::GameObject* o = b.engine.CreateObject("leveklselection");
      screen = o->AddComponent<leveklselection>();
      // Created active, so a notice that is hidden after Open was hidden by the component.
      screen->loading = b.engine.CreateObject("loading", o);
      screen->crash1 = hx::MakeClip("click", 0.3f);
      covers = o->AddComponent<levelselection>();
      // The array pairs the fields with the names in order: n starts at 2, so the first field gets
      // "Level2" and the seventh "Level8". A field out of order would be tied to the wrong win.
      hx::Ref<hx::GameObject>* refs[] = {&covers->Level2, &covers->Level3, &covers->Level4, &covers->Level5,
                                         &covers->Level6, &covers->Level7, &covers->Level8};
      int n = 2;
      for (auto* r : refs) *r = b.engine.CreateObject("Level" + std::to_string(n++), o);
    });
  }
  void Open() {
    e.LoadFirstScene(23);
    e.Step(kDt);
    e.Step(kDt);
  }
};

TEST_F(LevelSelect, EachActionLoadsItsBuildIndexBehindTheLoadingNoticeButLevel2) {
  struct Case {
    const char* action;
    int index;
    bool loading;
  };
  // The cases sit at the ends of the ranges where the offset between level and index changes: 3
  // for level 8 (11), 5 for levels 9 and 16 (14 and 21), 7 for levels 17 and 20 (24 and 27).
  const Case cases[] = {{"level1", 4, true},   {"level2", 5, false},  {"level8", 11, true},  {"level9", 14, true},
                        {"level16", 21, true}, {"level17", 24, true}, {"level20", 27, true}, {"gotomenu", 0, false}};
  for (const Case& c : cases) {
    Open();
    ASSERT_FALSE(screen->loading->activeSelf()) << "hidden on the first frame";
    // The services belong to the engine and outlast a scene, so the indicator is reset for each
    // case; otherwise the one left on by "level20" would fail "gotomenu".
    e.services().activityIndicator = false;
    e.services().activityIndicatorStyle = hx::ActivityIndicatorStyle::Small;
    ASSERT_TRUE(screen->InvokeNow(c.action));
    EXPECT_EQ(screen->loading->activeSelf(), c.loading) << c.action;
    const bool level = std::string(c.action) != "gotomenu";
    EXPECT_EQ(e.services().activityIndicator, level) << c.action;
    if (level) {
      EXPECT_EQ(e.services().activityIndicatorStyle, hx::ActivityIndicatorStyle::Large) << c.action;
    }
    e.Step(kDt);
    e.Step(kDt);
    EXPECT_EQ(e.activeSceneIndex(), c.index) << c.action;
    EXPECT_NE(e.Find("One shot audio"), nullptr) << c.action << ": the click is heard through the load";
  }
}

TEST_F(LevelSelect, TheBackKeyReturnsToTheCommandoMenu) {
  Open();
  e.inputFeed().keyTaps.push_back("Escape");
  e.Step(kDt);
  e.Step(kDt);
  EXPECT_EQ(e.activeSceneIndex(), 0);
}

TEST_F(LevelSelect, ACoverGoesOnlyWhenTheLevelBeforeItIsWon) {
  // A win stored under one number opens the cover of the next: "level3" opens Level4, while the 2
  // under "level5" leaves Level6 covered.
  e.store().SetInt("level3", 1);
  e.store().SetInt("level5", 2);  // only exactly 1 counts
  Open();
  const std::string open[] = {"Level4"};
  for (int n = 2; n <= 8; ++n) {
    const std::string name = "Level" + std::to_string(n);
    hx::GameObject* cover = nullptr;
    // Find by name passes over inactive objects and would miss the very cover that was opened, so
    // all objects are walked.
    e.ForEachObject([&](hx::GameObject& g) {
      if (g.name == name) cover = &g;
    });
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->activeSelf(), name != open[0]) << name;
  }
  e.store().SetInt("level1", 1);
  e.Step(kDt);
  EXPECT_FALSE(covers->Level2->activeSelf()) << "a win while the screen is up opens the cover at once";
}

}  // namespace
