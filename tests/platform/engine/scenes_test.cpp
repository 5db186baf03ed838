#include <gtest/gtest.h>

#include "common/recorder.hpp"
#include "platform/engine/engine.hpp"

using namespace testing_support;
using hx::Engine;
using hx::GameObject;
using hx::SceneBuild;

namespace {
constexpr double kDt = 1.0 / 60.0;

struct Counter : hx::Component {
  HX_COMPONENT(Counter)
 public:
  static int loads;  // class-wide: survives every load
  void Awake() override { ++loads; }
};
int Counter::loads = 0;

class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    Journal().clear();
    Counter::loads = 0;
    e.AddScene(0, "first", [](SceneBuild& b) {
      auto* o = b.engine.CreateObject("FirstThing");
      o->AddComponent<Recorder>()->label = "first";
      o->AddComponent<Counter>();
    });
    e.AddScene(3, "big", [](SceneBuild& b) {
      for (int i = 0; i < 10; ++i)
        b.Step([&e = b.engine, i] {
          auto* o = e.CreateObject("Part" + std::to_string(i));
          o->AddComponent<Recorder>()->label = "big" + std::to_string(i);
        });
    });
    e.LoadFirstScene(0);
    e.Step(kDt);
  }
  Engine e;
};
}  // namespace

TEST_F(Scenes, BuildListNamesAndIndices) {
  EXPECT_EQ(e.SceneIndex("big"), 3);
  EXPECT_EQ(*e.SceneName(0), "first");
  EXPECT_EQ(e.SceneName(1), nullptr);  // a gap in the list
  EXPECT_EQ(e.activeSceneName(), "first");
  EXPECT_EQ(e.activeSceneIndex(), 0);
}

TEST_F(Scenes, SynchronousLoadCompletesAtTheStartOfTheNextFrame) {
  Journal().clear();
  e.LoadScene("big");
  EXPECT_EQ(e.activeSceneName(), "first");
  e.Step(kDt);  // the request becomes pending at the end of this frame
  EXPECT_EQ(e.activeSceneName(), "first");
  EXPECT_NE(e.Find("FirstThing"), nullptr);
  e.Step(kDt);
  EXPECT_EQ(e.activeSceneName(), "big");
  EXPECT_EQ(e.activeSceneIndex(), 3);
  EXPECT_EQ(e.Find("FirstThing"), nullptr);
  EXPECT_NE(e.Find("Part9"), nullptr);
  // The old scene's destroyed callbacks, then every creation step before any first-frame step.
  auto j = Journal();
  auto firstDestroy = std::find(j.begin(), j.end(), "first.OnDestroy");
  auto lastAwake = std::find(j.begin(), j.end(), "big9.Awake");
  auto firstStart = std::find(j.begin(), j.end(), "big0.Start");
  ASSERT_NE(firstDestroy, j.end());
  EXPECT_LT(firstDestroy, lastAwake);
  EXPECT_LT(lastAwake, firstStart);
}

TEST_F(Scenes, AsynchronousLoadReportsProgressWhileTheOldSceneRuns) {
  auto op = e.LoadSceneAsync("big");
  std::vector<float> seen;
  int frames = 0;
  while (!op->isDone && frames < 20) {
    e.Step(kDt);
    ++frames;
    seen.push_back(op->progress);
    if (!op->isDone) {
      EXPECT_EQ(e.activeSceneName(), "first");
      EXPECT_NE(e.Find("FirstThing"), nullptr);  // still running
      EXPECT_EQ(e.Find("Part0"), nullptr);       // under construction: not visible
    }
  }
  ASSERT_TRUE(op->isDone);
  EXPECT_EQ(e.activeSceneName(), "big");
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float p) { return p > 0 && p < 1; }));
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_TRUE(Only("big0.Awake").empty() == false);
}

TEST_F(Scenes, ConstructedObjectsGetNoCallbacksBeforeTheLoadCompletes) {
  Journal().clear();
  auto op = e.LoadSceneAsync("big");
  e.Step(kDt);
  for (const auto& s : Journal()) EXPECT_EQ(s.rfind("big", 0), std::string::npos) << s;
}

TEST_F(Scenes, UnknownSceneLogsAndChangesNothing) {
  hx::LogCapture cap;
  e.LoadScene("nowhere");
  e.LoadScene(7);
  auto op = e.LoadSceneAsync("nowhere");
  e.Step(kDt);
  e.Step(kDt);
  EXPECT_EQ(e.activeSceneName(), "first");
  EXPECT_NE(e.Find("FirstThing"), nullptr);
  EXPECT_FALSE(op->isDone);
  EXPECT_TRUE(cap.contains(
      "Scene 'nowhere' couldn't be loaded because it has not been added to the build settings."));
  EXPECT_TRUE(cap.contains(
      "Scene with build index 7 couldn't be loaded because it has not been added to the build settings."));
}

TEST_F(Scenes, KeptObjectsAndClassWideFieldsSurviveLoads) {
  GameObject* keeper = e.CreateObject("Keeper");
  auto* child = e.CreateObject("KeeperChild", keeper);
  e.DontDestroyOnLoad(child);  // keeps its whole tree
  hx::Ref<GameObject> k = keeper->ref();
  EXPECT_EQ(Counter::loads, 1);
  e.LoadScene(0);  // reload the same scene
  e.Step(kDt);
  e.Step(kDt);
  EXPECT_TRUE(k);
  EXPECT_NE(e.Find("KeeperChild"), nullptr);
  EXPECT_EQ(Counter::loads, 2);
  e.LoadScene("big");
  e.Step(kDt);
  e.Step(kDt);
  EXPECT_TRUE(k);
}

TEST_F(Scenes, AKeptObjectsDelayedDestructionSurvivesTheLoad) {
  GameObject* click = e.CreateObject("Click");
  e.DontDestroyOnLoad(click);
  hx::Ref<GameObject> c = click->ref();
  e.Destroy(click, 0.5f);
  e.LoadScene("big");
  for (int i = 0; i < 10; ++i) e.Step(kDt);
  EXPECT_TRUE(c);
  for (int i = 0; i < 30; ++i) e.Step(kDt);
  EXPECT_FALSE(c);
}

TEST_F(Scenes, TheNewestLoadWinsOverAnAsynchronousOneStillBeingBuilt) {
  auto op = e.LoadSceneAsync("big");
  e.Step(kDt);
  ASSERT_FALSE(op->isDone);
  e.LoadScene("first");
  for (int i = 0; i < 10; ++i) e.Step(kDt);
  EXPECT_EQ(e.activeSceneName(), "first");
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(e.Find("Part0"), nullptr);
  EXPECT_EQ(e.AllObjects().size(), 1u);  // the abandoned scene's objects are gone
}
