// The engine loop. One frame, in this order (Engine::Step):
//   1. a pending scene change completes (old objects destroyed, new ones get their creation steps)
//   2. the frame's input state is taken
//   3. time advances (delta time = dt x time scale)
//   4. first-frame steps of components due for one
//   5. physics: fixed 0.02 s steps of game time; each runs the physics steps, the world step, then contacts
//   6. per-frame steps
//   7. delayed invocations and routines that are due
//   8. after-all-updates steps
//   9. the GUI pass, then the render hook
//  10. end of frame: marked objects destroyed; a synchronous load requested this frame becomes pending
// Everything runs on one thread; nothing here takes a lock.
#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/routine.hpp"

namespace hx {

class Store;
class Engine;
class PhysicsBridge;
struct InputFeed;
struct InputState;
struct GuiState;
struct AudioState;
struct ServicesState;
namespace detail {
struct EngineAccess;
}

// Hands a scene builder its construction steps: a synchronous load runs them all at
// once; an asynchronous load spreads them over frames and reports the fraction done.
class SceneBuild {
 public:
  explicit SceneBuild(Engine& e) : engine(e) {}
  Engine& engine;
  void Step(std::function<void()> step) { steps_.push_back(std::move(step)); }

 private:
  friend class Engine;
  std::vector<std::function<void()>> steps_;
  std::size_t done_ = 0;
};
using SceneBuilder = std::function<void(SceneBuild&)>;

// Progress of an asynchronous load, shared with whoever started it.
struct AsyncLoad {
  float progress = 0;  // 0..1, fraction of the new scene constructed
  bool isDone = false;
};

// The objects carrying one tag: scene order once `ordered`, re-sorted on the next lookup otherwise.
struct TagBucket {
  std::vector<GameObject*> objects;
  bool ordered = true;
};

struct FrameProfile {
  enum Stage { SceneChange, Input, Time, Start, Physics, Update, Invoke, LateUpdate, Gui, EndOfFrame, kCount };
  std::array<double, kCount> seconds{};
  static const char* Name(int stage);
};

// The engine's public face is four facades a reader can take one at a time; Engine is all of
// them plus the frame and the platform modules. Their state lives in them where only they use it.

// Time and invocations: the frame's clocks (one frame in `Engine::Step`) and operations by name.
class Clock {
 public:
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : static_cast<float>(deltaTime_); }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  uint64_t frameCount() const { return frame_; }
  static constexpr float kFixedDeltaTime = 0.02f;
  // The operations a component's class can be invoked by name with.
  const Ops& OpsOf(Component& c);

 protected:
  Clock() = default;
  ~Clock() = default;
  uint64_t frame_ = 0;
  double time_ = 0, unscaledTime_ = 0, deltaTime_ = 0, unscaledDelta_ = 0, fixedAccumulator_ = 0;
  float timeScale_ = 1;
  bool inFixedStep_ = false;
  std::unordered_map<std::type_index, std::unique_ptr<Ops>> ops_;
};

// Scenes and loading: the build list, and loads by name or index.
class SceneLoading {
 public:
  void AddScene(int buildIndex, std::string name, SceneBuilder builder);
  std::optional<int> SceneIndex(std::string_view name) const;
  const std::string* SceneName(int buildIndex) const;
  // The build indices that hold a scene, in order.
  std::vector<int> SceneIndices() const;
  int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex);
  const std::string& activeSceneName() const { return sceneName_; }
  int activeSceneIndex() const { return sceneIndex_; }
  bool loadPending() const { return pending_.has_value() || requested_.has_value(); }
  bool asyncLoadPending() const;  // an asynchronous load asked for or under construction
  // True while a scene's objects are destroyed because the scene goes (a load, or the engine's end),
  // so destroyed callbacks can tell that from a destruction during play.
  bool unloadingScene() const { return unloading_; }
  // The first scene: it loads at step 1 of the first frame advanced, before anything else runs.
  void LoadFirstScene(int buildIndex);
  // Construction steps an asynchronous load runs each frame: a quarter of the scene, at least one.
  static constexpr std::size_t kAsyncParts = 4;

 protected:
  SceneLoading() = default;
  ~SceneLoading() = default;
  struct PendingLoad {
    int index;
    std::shared_ptr<AsyncLoad> async;
  };
  struct SceneEntry {
    std::string name;
    SceneBuilder build;
  };
  std::vector<SceneEntry> buildList_;
  std::string sceneName_;
  int sceneIndex_ = -1;
  std::optional<PendingLoad> pending_;    // completes at step 1 of the next frame
  std::optional<PendingLoad> requested_;  // synchronous request made this frame
  bool unloading_ = false;                // destroying a scene that goes

 private:
  Engine& self();
};

// Queries: lookup by name, path, tag and type (active objects only, scene order), and walks.
class Queries {
 public:
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType() const;
  template <class T>
  std::vector<T*> FindObjectsOfType() const;
  // Every loaded object (active or not) in scene order: roots in creation order, depth first.
  void ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive = true) const;
  std::vector<GameObject*> AllObjects() const;
  std::vector<GameObject*> roots() const;

 protected:
  Queries() = default;
  ~Queries() = default;
  template <class Fn>
  static void Walk(const GameObject* o, bool includeInactive, Fn& fn);
  // The tag index.
  void IndexTag(GameObject& o);
  void UnindexTag(GameObject& o);
  void DirtyTags(GameObject& subtree);
  const TagBucket* TagObjects(std::string_view tag) const;
  static bool Findable(const GameObject& o);

  struct TagHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // A base's members outlive the engine's own, objects among them: objects point at the buckets,
  // which are never removed.
  mutable std::unordered_map<std::string, std::unique_ptr<TagBucket>, TagHash, std::equal_to<>> tagIndex_;
  std::vector<GameObject*> roots_;

 private:
  friend class Tag;
  void Retag(GameObject& o);
};

// Objects and components: creation, templates and copies, destruction.
class Objects {
 public:
  // A new object in the current scene (or in the one a builder is constructing).
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Destroys at the end of this frame, or after `delay` seconds of game time.
  void Destroy(GameObject* o, float delay = 0);
  void Destroy(Component* c);
  void DontDestroyOnLoad(GameObject* o);
  // Templates: prefabs registered by name, built by a function on demand.
  using PrefabBuilder = std::function<GameObject*(Engine&)>;
  void RegisterPrefab(std::string name, PrefabBuilder build);
  bool HasPrefab(std::string_view name) const;
  GameObject* Instantiate(std::string_view prefab, Vec3 position, Quat rotation, GameObject* parent = nullptr);
  GameObject* Instantiate(std::string_view prefab) { return Instantiate(prefab, {}, {}, nullptr); }
  GameObject* Instantiate(GameObject* original, Vec3 position, Quat rotation, GameObject* parent = nullptr);

 protected:
  Objects() = default;
  ~Objects() = default;
  std::unordered_map<std::string, PrefabBuilder> prefabs_;

 private:
  Engine& self();
};

class Engine : public Clock, public SceneLoading, public Queries, public Objects {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  static Engine& current();
  static Engine* currentOrNull();
  // This engine's place among the engines the process made: the handles it gives out carry it.
  uint32_t serial() const { return serial_; }

  // --- the frame ------------------------------------------------------------------------
  void Step(double dt);
  const FrameProfile& profile() const { return profile_; }
  std::function<void()> onRender;  // called at the end of step 9
  // The application lost (true) or regained (false) focus; delivered at the next frame.
  void ApplicationPause(bool paused);

  // --- platform modules ----------------------------------------------------------------
  Store& store();
  void SetStore(std::unique_ptr<Store> s);
  InputFeed& inputFeed();
  InputState& input();
  GuiState& gui();
  AudioState& audio();
  ServicesState& services();
  PhysicsBridge& physics();

 private:
  // The engine's own types reach its bookkeeping; game code goes through the facades.
  friend class Component;
  friend class GameObject;
  friend class Transform;
  friend class SceneLoading;
  friend class Objects;
  friend struct detail::EngineAccess;

  void ScheduleInvoke(Component& c, std::string_view op, double delay, double rate);
  void CancelInvokes(Component& c, std::string_view op, bool all);
  bool HasInvoke(const Component& c, std::string_view op) const;
  void StartRoutine(Component& c, Routine r);
  void StopRoutines(Component& c);
  void SetActive(GameObject& o, bool on);
  void SetEnabled(Component& c, bool on);
  void ComponentAttached(Component& c);
  void Reparent(GameObject& o, GameObject* newParent);
  GameObject* ResolveObject(uint32_t index, uint32_t gen) const;
  Component* ResolveComponent(uint32_t index, uint32_t gen) const;

  struct Invocation {
    double due;
    uint64_t seq;
    uint32_t slot, gen;
    std::string op;
    double rate;  // < 0: once
    bool cancelled = false;
  };
  struct InvocationLater {
    bool operator()(const Invocation& a, const Invocation& b) const {
      return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
  };
  struct RoutineSlot {
    Routine::Handle h;
    uint32_t slot, gen;  // the component that started it
    double due = 0;
    bool realtime = false;
    uint64_t frame = 0;  // for frame waits: resume in a later frame than this
    bool byFrame = false;
    bool running = false;    // inside its resume right now
    bool stopLater = false;  // stopped from inside: destroyed once it suspends
  };
  struct DelayedDestroy {
    double due;
    uint32_t slot, gen;
  };

  // frame stages
  void CompleteSceneChange();
  void TakeInput();
  void AdvanceTime(double dt);
  void RunStarts();
  void RunPhysics();
  void RunUpdates(uint32_t bit);
  void RunInvocationsAndRoutines();
  void RunGui();
  void EndOfFrame();
  void AdvanceAsyncBuild();
  void CancelAsyncBuild();
  void BeginAsyncBuild(const PendingLoad& load);
  // Held while a stage walks the component lists or calls components: lists are pruned and
  // asynchronous loads begin only once the outermost walk is over, so no walk loses its place.
  struct WalkScope {
    explicit WalkScope(Engine& en) : e(en) { ++e.walking_; }
    ~WalkScope();
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;
    Engine& e;
  };

  void Build(SceneBuild& b);
  void DestroyComponentNow(Component& c);
  void DestroyNow(GameObject* o);
  void DestroyTree(GameObject* o);
  void Refresh(GameObject& o, bool parentActive);
  void SetLive(Component& c, bool on);
  void Unregister(Component& c);
  void AwakeTree(GameObject& root);
  GameObject* CloneTree(GameObject* src, GameObject* parent, std::vector<std::pair<RefBase, RefBase>>& map);
  void RemapRefs(GameObject* root, const std::vector<std::pair<RefBase, RefBase>>& map);
  bool CallOp(Component& c, std::string_view op, const Arg& arg);
  void PruneLists();
  // Class-wide state kept per engine (see per_engine.hpp): made on first use, gone with the engine.
  void* Local(const void* key, void* (*make)(), void (*drop)(void*));

  static Engine* current_;

  struct ObjSlot {
    std::unique_ptr<GameObject> obj;
    uint32_t gen = 1;
  };
  struct CompSlot {
    Component* comp = nullptr;
    uint32_t gen = 1;
  };
  struct LocalSlot {
    void* value;
    void (*drop)(void*);
  };
  uint32_t serial_;
  std::unordered_map<const void*, LocalSlot> locals_;  // dropped after every object has gone
  uint64_t siblingSerial_ = 0;
  std::vector<ObjSlot> objSlots_{1};  // slot 0 is never used
  std::vector<uint32_t> freeObj_;
  std::vector<CompSlot> compSlots_{1};
  std::vector<uint32_t> freeComp_;
  std::vector<GameObject*> doomed_;
  std::vector<Ref<Component>> doomedComponents_;
  std::vector<std::unique_ptr<GameObject>> dead_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  std::vector<DelayedDestroy> delayedDestroy_;
  std::array<std::vector<Component*>, 4> lists_;  // update, late, fixed, gui (registration order)
  std::vector<Component*> startQueue_;
  bool constructing_ = false;  // building a scene or a copy: no callbacks yet
  bool staging_ = false;       // constructing an asynchronous load
  int walking_ = 0;            // depth of WalkScopes
  bool pruneDue_ = false;      // a prune asked for during a walk

  int sceneSerial_ = 0;
  std::optional<PendingLoad> asyncBuilding_;
  std::optional<PendingLoad> asyncRequested_;  // asked for during a walk: begins at the end of the frame
  std::unique_ptr<SceneBuild> asyncBuild_;
  std::vector<GameObject*> staged_;

  std::vector<Invocation> invokes_;  // a heap ordered by InvocationLater
  uint64_t invokeSeq_ = 0;
  std::vector<RoutineSlot> routines_;

  std::vector<bool> appPauseEvents_;
  FrameProfile profile_;

  std::unique_ptr<Store> store_;
  std::unique_ptr<InputFeed> inputFeed_;
  std::unique_ptr<InputState> input_;
  std::unique_ptr<GuiState> gui_;
  std::unique_ptr<AudioState> audio_;
  std::unique_ptr<ServicesState> services_;
  std::unique_ptr<PhysicsBridge> physics_;
};

// Unity-style static access for components.
struct Time {
  static float deltaTime() { return Engine::current().deltaTime(); }
  static float unscaledDeltaTime() { return Engine::current().unscaledDeltaTime(); }
  static double time() { return Engine::current().time(); }
  static double unscaledTime() { return Engine::current().unscaledTime(); }
  static float timeScale() { return Engine::current().timeScale(); }
  static void SetTimeScale(float s) { Engine::current().SetTimeScale(s); }
  static float fixedDeltaTime() { return Clock::kFixedDeltaTime; }
  static uint64_t frameCount() { return Engine::current().frameCount(); }
  // Whether `seconds` of game time have passed since `since`. Frame times add up with rounding
  // (24 frames of 1/60 s come to 0.39999...), so a period lands on the frame it names.
  static bool Passed(double since, double seconds) { return time() >= since + seconds - kTolerance; }
  static constexpr double kTolerance = 1e-6;  // far below any frame time
};

struct SceneManager {
  static void LoadScene(std::string_view name) { Engine::current().LoadScene(name); }
  static void LoadScene(int index) { Engine::current().LoadScene(index); }
  static std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name) {
    return Engine::current().LoadSceneAsync(name);
  }
  static const std::string& activeSceneName() { return Engine::current().activeSceneName(); }
  static int activeSceneIndex() { return Engine::current().activeSceneIndex(); }
};

// Free helpers in the engine's vocabulary.
inline GameObject* Find(std::string_view name) { return Engine::current().Find(name); }
inline GameObject* FindWithTag(std::string_view tag) { return Engine::current().FindWithTag(tag); }
inline std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
  return Engine::current().FindGameObjectsWithTag(tag);
}
inline void Destroy(GameObject* o, float delay = 0) { Engine::current().Destroy(o, delay); }
inline void Destroy(const Ref<GameObject>& o, float delay = 0) { Engine::current().Destroy(o.get(), delay); }
inline GameObject* Instantiate(std::string_view prefab, Vec3 pos, Quat rot) {
  return Engine::current().Instantiate(prefab, pos, rot);
}
inline GameObject* Instantiate(GameObject* original, Vec3 pos, Quat rot) {
  return Engine::current().Instantiate(original, pos, rot);
}
void Debug(std::string_view line);  // one diagnostic line

template <class Fn>
void Queries::Walk(const GameObject* o, bool includeInactive, Fn& fn) {
  if (!includeInactive && !o->activeInHierarchy_) return;
  fn(const_cast<GameObject&>(*o));
  for (const GameObject* c : o->children_) Walk(c, includeInactive, fn);
}

template <class T>
T* Queries::FindObjectOfType() const {
  for (GameObject* r : roots_) {
    if (r->staged_) continue;
    if (T* t = r->GetComponentInChildren<T>(false)) {
      if (t->enabled()) return t;
      for (T* u : r->GetComponentsInChildren<T>(false))
        if (u->enabled()) return u;
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> Queries::FindObjectsOfType() const {
  std::vector<T*> out;
  for (GameObject* r : roots_) {
    if (r->staged_) continue;
    for (T* t : r->GetComponentsInChildren<T>(false))
      if (t->enabled()) out.push_back(t);
  }
  return out;
}

}  // namespace hx
