/*
 * Checks the order in which an Engine calls its components back, and the moment at which objects
 * wake, start, hide and go. Recorder components note labelled entries in one journal; a test
 * registers a scene, loads it, steps the engine, and compares Journal() or a subset from Only()
 * with the order it expects. Frames advance only through Step(), so whether a check stands before
 * or after that call is part of what is tested.
 */
#include <gtest/gtest.h>

#include "common/recorder.hpp"
#include "platform/engine/engine.hpp"

using namespace testing_support;
using hx::Engine;
using hx::GameObject;
using hx::SceneBuild;

namespace {
constexpr double kDt = 1.0 / 60.0;

class Lifecycle : public ::testing::Test {
 protected:
  // The journal is not a member of the fixture, so entries of a test run earlier in the same
  // process would otherwise head this one's.
  void SetUp() override { Journal().clear(); }
  Engine e;
};

// The label is set only after AddComponent returns. In a scene builder that is early enough, as
// creation callbacks wait for the build to end; in a running scene Awake and OnEnable are already
// noted under the default label "r".
Recorder* AddRecorder(Engine& e, const std::string& name, const std::string& label, GameObject* parent = nullptr) {
  GameObject* o = e.CreateObject(name, parent);
  auto* r = o->AddComponent<Recorder>();
  r->label = label;
  return r;
}
struct Probe : Recorder {
  HX_COMPONENT(Probe)
 public:
  hx::Routine Waiting() {
    co_await hx::NextFrame{};
    Note("Routine");
  }
  // Replaces the recorder's own Start, so a Probe notes none. With steps of 0.02 s both the
  // delayed call and the routine come due in the next frame, where their order can be compared.
  void Start() override {
    Invoke("Ping", 0.02f);
    StartCoroutine(Waiting());
  }
  // Invoke takes a name, and this entry ties it to the method: the string must match the one used
  // in Start.
  void Operations(hx::Ops& ops) override { ops.Add("Ping", &Probe::Ping); }
};

struct Looper : Recorder {
  HX_COMPONENT(Looper)
 public:
  // Never returns by itself. It notes before it waits, so the first tick falls at the start and
  // not 0.1 s later.
  hx::Routine Loop() {
    for (;;) {
      Note("tick");
      co_await hx::WaitForSeconds(0.1);
    }
  }
  void Start() override { StartCoroutine(Loop()); }
};
}  // namespace

TEST_F(Lifecycle, EveryCreationStepOfASceneRunsBeforeAnyFirstFrameStep) {
  e.AddScene(0, "two", [](SceneBuild& b) {
    AddRecorder(b.engine, "A", "a");
    AddRecorder(b.engine, "B", "b");
  });
  e.LoadFirstScene(0);
  e.Step(kDt);
  // Awake and OnEnable run as a pair for each object; every later phase goes through all objects
  // before the next begins. FixedUpdate is absent because a frame of about 0.0167 s is shorter
  // than the 0.02 s physics step.
  std::vector<std::string> want = {"a.Awake",  "a.OnEnable", "b.Awake",      "b.OnEnable",   "a.Start", "b.Start",
                                   "a.Update", "b.Update",   "a.LateUpdate", "b.LateUpdate", "a.OnGUI", "b.OnGUI"};
  EXPECT_EQ(Journal(), want);
}

TEST_F(Lifecycle, FrameOrderPhysicsUpdateInvokeRoutineLateGuiDestroy) {
  e.AddScene(0, "s", [](SceneBuild& b) { b.engine.CreateObject("P")->AddComponent<Probe>()->label = "p"; });
  e.LoadFirstScene(0);
  e.Step(0.02);  // one physics step; Start schedules Ping for the next frame
  Journal().clear();
  e.Step(0.02);  // one physics step again
  std::vector<std::string> want = {"p.FixedUpdate", "p.Update", "p.Ping", "p.Routine", "p.LateUpdate", "p.OnGUI"};
  EXPECT_EQ(Journal(), want);
  Journal().clear();
  e.Destroy(e.Find("P"));
  e.Step(kDt);
  EXPECT_EQ(Journal().back(), "p.OnDestroy");
}

TEST_F(Lifecycle, InactiveObjectsAndDisabledComponentsGetNoCallbacksUntilActivated) {
  Recorder* child = nullptr;
  e.AddScene(0, "s", [&](SceneBuild& b) {
    Recorder* parent = AddRecorder(b.engine, "Parent", "p");
    child = AddRecorder(b.engine, "Child", "c", &parent->gameObject());
    // Hidden while the scene is still being built, so neither recorder has woken yet. The child
    // keeps its own active flag and is held back by its parent alone.
    parent->gameObject().SetActive(false);
  });
  e.LoadFirstScene(0);
  e.Step(kDt);
  e.Step(kDt);
  EXPECT_TRUE(Journal().empty());
  EXPECT_FALSE(child->gameObject().activeInHierarchy());
  EXPECT_TRUE(child->gameObject().activeSelf());

  e.Find("Parent");  // inactive: not found
  EXPECT_EQ(e.Find("Parent"), nullptr);
  hx::Ref<GameObject> parent = child->gameObject().parent()->ref();
  parent->SetActive(true);
  std::vector<std::string> want = {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"};
  EXPECT_EQ(Journal(), want);
  Journal().clear();
  // Disabled before any step has run since it woke: the child has had Awake and OnEnable but still
  // owes its Start.
  child->setEnabled(false);
  e.Step(kDt);
  EXPECT_EQ(Only(".Update"), (std::vector<std::string>{"p.Update"}));
  EXPECT_EQ(Journal().front(), "c.OnDisable");
  Journal().clear();
  child->setEnabled(true);  // first-frame step still owed, before its first per-frame step
  e.Step(kDt);
  EXPECT_EQ(Journal().front(), "c.OnEnable");
  EXPECT_EQ(Journal()[1], "c.Start");
}

TEST_F(Lifecycle, ComponentAddedAtRunTimeWakesAtOnceAndStartsNextFrame) {
  e.AddScene(0, "s", [](SceneBuild& b) { b.engine.CreateObject("Holder"); });
  e.LoadFirstScene(0);
  e.Step(kDt);
  auto* r = e.Find("Holder")->AddComponent<Recorder>();
  r->label = "late";
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));  // label set after creation
  Journal().clear();
  e.Step(kDt);
  EXPECT_EQ(Journal().front(), "late.Start");
}

TEST_F(Lifecycle, DestructionHappensAtTheEndOfTheFrameAndHandlesReadNone) {
  e.AddScene(0, "s", [](SceneBuild& b) {
    Recorder* a = AddRecorder(b.engine, "A", "a");
    AddRecorder(b.engine, "Kid", "k", &a->gameObject());
  });
  e.LoadFirstScene(0);
  e.Step(kDt);
  GameObject* a = e.Find("A");
  hx::Ref<GameObject> ra = a->ref();
  hx::Ref<Recorder> rc = a->GetComponent<Recorder>()->ref<Recorder>();
  hx::Ref<GameObject> kid = e.Find("Kid")->ref();
  e.Destroy(a);
  EXPECT_TRUE(ra);  // still there until the end of the frame
  Journal().clear();
  e.Step(kDt);
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rc);
  EXPECT_FALSE(kid);
  EXPECT_EQ(rc.get(), nullptr);
  // Destroying the parent takes the child with it, parent first.
  EXPECT_EQ(Only("OnDestroy"), (std::vector<std::string>{"a.OnDestroy", "k.OnDestroy"}));
  EXPECT_EQ(Only(".Update"), (std::vector<std::string>{"a.Update", "k.Update"}));  // the frame itself ran
  // A new object may reuse the slot; the old handle must not see it.
  GameObject* fresh = e.CreateObject("Fresh");
  EXPECT_FALSE(ra);
  EXPECT_NE(ra.get(), fresh);
}

TEST_F(Lifecycle, DelayedDestructionCountsGameTime) {
  e.AddScene(0, "s", [](SceneBuild& b) { b.engine.CreateObject("Temp"); });
  e.LoadFirstScene(0);
  e.Step(kDt);
  hx::Ref<GameObject> t = e.Find("Temp")->ref();
  // Half a second is 30 frames. The first 20 use up 0.33 s, the next 60 add nothing at time scale
  // 0, and the last 12 bring the total to 0.53 s.
  e.Destroy(t.get(), 0.5f);
  for (int i = 0; i < 20; ++i) e.Step(kDt);
  EXPECT_TRUE(t);
  e.SetTimeScale(0);
  for (int i = 0; i < 60; ++i) e.Step(kDt);
  EXPECT_TRUE(t);
  e.SetTimeScale(1);
  for (int i = 0; i < 12; ++i) e.Step(kDt);
  EXPECT_FALSE(t);
}

TEST_F(Lifecycle, DeactivatingEndsRoutinesAndTheyDoNotResume) {
  e.AddScene(0, "s", [](SceneBuild& b) { b.engine.CreateObject("L")->AddComponent<Looper>()->label = "l"; });
  e.LoadFirstScene(0);
  for (int i = 0; i < 30; ++i) e.Step(kDt);  // 0.5 s: started, then every 0.1 s
  auto ticks = Only("tick").size();
  // One tick at the start and one about every six frames make five in 30 frames; the bounds leave
  // room for a tick that slips by a frame.
  EXPECT_GE(ticks, 4u);
  EXPECT_LE(ticks, 6u);
  e.Find("L")->SetActive(false);
  for (int i = 0; i < 30; ++i) e.Step(kDt);
  EXPECT_EQ(Only("tick").size(), ticks);
}

namespace {
struct FocusWatcher : hx::Component {
  HX_COMPONENT(FocusWatcher)
 public:
  std::vector<bool> seen;
  void OnApplicationPause(bool paused) override { seen.push_back(paused); }
};
struct SelfHider : Recorder {
  HX_COMPONENT(SelfHider)
 public:
  void Awake() override {
    Note("Awake");
    gameObject().SetActive(false);
  }
};
}  // namespace

TEST_F(Lifecycle, FocusChangesReachLiveComponentsAtTheNextFrame) {
  e.AddScene(0, "s", [](SceneBuild& b) {
    b.engine.CreateObject("W")->AddComponent<FocusWatcher>();
    auto* off = b.engine.CreateObject("Off");
    off->AddComponent<FocusWatcher>();
    off->SetActive(false);
  });
  e.LoadFirstScene(0);
  e.Step(kDt);
  auto* w = e.Find("W")->GetComponent<FocusWatcher>();
  // Only remembered here; the watcher hears of it inside the next step.
  e.ApplicationPause(true);
  EXPECT_TRUE(w->seen.empty());
  e.Step(kDt);
  e.ApplicationPause(false);
  e.Step(kDt);
  EXPECT_EQ(w->seen, (std::vector<bool>{true, false}));
}

TEST_F(Lifecycle, ACreationStepThatHidesItsObjectStopsThere) {
  e.AddScene(0, "s", [](SceneBuild& b) {
    auto* o = b.engine.CreateObject("Shy");
    o->AddComponent<SelfHider>()->label = "shy";
    o->AddComponent<Recorder>()->label = "second";
  });
  e.LoadFirstScene(0);
  e.Step(kDt);
  e.Step(kDt);
  // Hiding itself in Awake costs the object its OnEnable, and the second component on it is not
  // even woken.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"shy.Awake"}));
}
