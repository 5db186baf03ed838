/*
 * Checks how the engine replaces one scene by another: when a load takes effect, what an
 * asynchronous load shows while it builds, which objects and fields outlive it, and which request
 * wins when two overlap. The fixture starts in a small scene and registers a ten-part one to load.
 * Recorder labels tell the scenes apart in the journal, and the operation returned by
 * LoadSceneAsync tells whether a build was finished or dropped.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "common/recorder.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/physics_bridge.hpp"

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
    // The count belongs to the class, so without this a test would begin with the loads of the one
    // before.
    Counter::loads = 0;
    e.AddScene(0, "first", [](SceneBuild& b) {
      auto* o = b.engine.CreateObject("FirstThing");
      o->AddComponent<Recorder>()->label = "first";
      o->AddComponent<Counter>();
    });
    e.AddScene(3, "big", [](SceneBuild& b) {
      // Separate steps let an asynchronous load spread the parts over several frames. Each step
      // takes its own copy of i, because it may run after the loop has ended.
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
  // The second step swaps the scenes and then runs a frame of the new one, which is why the
  // journal already holds big0.Start. All ten parts are there at once.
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
  // The frame limit turns a load that never finishes into a failed assertion instead of an endless
  // loop.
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
  // A value strictly between 0 and 1 shows that the build took more than one frame, and the sorted
  // check that progress never went back.
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float p) { return p > 0 && p < 1; }));
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_TRUE(Only("big0.Awake").empty() == false);
}

TEST_F(Scenes, ConstructedObjectsGetNoCallbacksBeforeTheLoadCompletes) {
  Journal().clear();
  auto op = e.LoadSceneAsync("big");
  e.Step(kDt);
  // A prefix test: rfind from position 0 finds "big" only at the start of an entry, and the labels
  // of the scene under construction all begin that way.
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
  // An unknown scene still yields an operation, but one that does not complete, so code waiting
  // for isDone needs another way out.
  EXPECT_FALSE(op->isDone);
  EXPECT_TRUE(cap.contains("Scene 'nowhere' couldn't be loaded because it has not been added to the build settings."));
  EXPECT_TRUE(
      cap.contains("Scene with build index 7 couldn't be loaded because it has not been added to the build settings."));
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
  // The reload built FirstThing anew, and its Awake raised the count from 1 to 2.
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
  // Due after 30 frames. The load happens within the first ten, and 40 frames in all make 0.67 s,
  // so the timer must neither be lost with the old scene nor fire early.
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
  // Replaces the build in progress even though it names the scene already active. The dropped
  // operation stays unfinished.
  e.LoadScene("first");
  for (int i = 0; i < 10; ++i) e.Step(kDt);
  EXPECT_EQ(e.activeSceneName(), "first");
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(e.Find("Part0"), nullptr);
  EXPECT_EQ(e.AllObjects().size(), 1u);  // the abandoned scene's objects are gone
}

namespace {
// Asks for the "pair" scene again from one kind of callback, once armed: the second request
// replaces the build staged by the first while the engine is walking its components.
struct Reloader : hx::Component {
  HX_COMPONENT(Reloader)
 public:
  std::string from;
  // Makes the request a single one, since most of these callbacks come again frame after frame.
  bool armed = false;
  std::shared_ptr<hx::AsyncLoad> op;
  void Update() override { Maybe("Update"); }
  void LateUpdate() override { Maybe("LateUpdate"); }
  void FixedUpdate() override { Maybe("FixedUpdate"); }
  void OnGUI() override { Maybe("OnGUI"); }
  void OnTriggerStay(GameObject&) override { Maybe("Trigger"); }
  void Reload() { Maybe("Invoke"); }
  hx::Routine Waiting() {
    for (;;) {
      // A zero wait brings the routine back again and again, so it is still running when the test
      // arms the reloader.
      co_await hx::WaitForSeconds(0);
      Maybe("Routine");
    }
  }
  void Start() override {
    StartCoroutine(Waiting());
    // The interval is far shorter than a frame, so a call is due whenever the test arms it.
    InvokeRepeating("Reload", 0, 0.001f);
  }
  void Operations(hx::Ops& ops) override { ops.Add("Reload", &Reloader::Reload); }
  void Maybe(const char* kind) {
    if (!armed || from != kind) return;
    armed = false;
    op = hx::Engine::current().LoadSceneAsync("pair");
  }
};
}  // namespace

TEST_F(Scenes, AnAsynchronousLoadAskedForDuringAWalkWaitsForTheEndOfTheFrame) {
  e.AddScene(5, "pair", [](SceneBuild& b) {
    for (int i = 0; i < 2; ++i)
      b.Step([&e = b.engine, i] { e.CreateObject("Pair" + std::to_string(i))->AddComponent<Recorder>(); });
  });
  for (const char* from : {"Update", "LateUpdate", "FixedUpdate", "OnGUI", "Trigger", "Invoke", "Routine"}) {
    SCOPED_TRACE(from);
    // The rounds share one engine; this load clears away the objects left by the round before.
    e.LoadScene("first");
    e.Step(kDt);
    e.Step(kDt);
    GameObject* zone = e.CreateObject("Zone");
    // Zone and mover both stay at the origin, so they overlap and OnTriggerStay keeps coming.
    zone->AddComponent<hx::Collider>()->isTrigger = true;
    GameObject* mover = e.CreateObject("Mover");
    mover->AddComponent<hx::Collider>();
    mover->AddComponent<hx::Rigidbody>()->isKinematic = true;
    auto* reloader = mover->AddComponent<Reloader>();
    reloader->from = from;
    auto first = e.LoadSceneAsync("pair");
    e.Step(kDt);  // one part is staged
    ASSERT_GT(first->progress, 0);
    ASSERT_FALSE(first->isDone);
    // Walked after the reloader and the staged part: the list must not shift under it.
    e.CreateObject("Later")->AddComponent<Recorder>()->label = "later";
    reloader->armed = true;
    // A frame of 1/60 s is shorter than a physics step of 0.02 s, so FixedUpdate and the trigger
    // callback may skip a frame; up to three are tried.
    for (int i = 0; i < 3 && !reloader->op; ++i) {
      Journal().clear();
      e.Step(kDt);
      // If the list moved during the walk, the later recorder would be skipped or visited twice;
      // exactly one entry per phase rules out both.
      for (const char* step : {"later.Update", "later.LateUpdate", "later.OnGUI"})
        EXPECT_EQ(std::count(Journal().begin(), Journal().end(), step), 1) << step;
    }
    ASSERT_TRUE(reloader->op);
    auto second = reloader->op;
    for (int i = 0; i < 10 && !second->isDone; ++i) e.Step(kDt);
    EXPECT_TRUE(second->isDone);
    EXPECT_FALSE(first->isDone);
    EXPECT_EQ(e.activeSceneName(), "pair");
    EXPECT_EQ(e.AllObjects().size(), 2u);  // one set of parts: the replaced build is gone
  }
}
