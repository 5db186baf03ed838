/*
 * Runs the game loop and owns the objects and components it drives. Step takes a frame through a
 * fixed order, from scene change and input through time, starts, physics and updates to GUI and
 * clean-up. Objects and components sit in slots addressed by index and generation, so a handle to
 * something destroyed resolves to null. Destroy and scene load requests are queued: EndOfFrame
 * carries out the destruction, and a new scene comes in at the start of a later Step. Walks over
 * the component lists hold a WalkScope, which puts off removing entries until the outermost walk
 * ends.
 */
#include "platform/engine/engine.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/audio/audio.hpp"
#include "platform/engine/physics_bridge.hpp"
#include "platform/input/input.hpp"
#include "platform/services/services.hpp"
#include "platform/store/store.hpp"
#include "platform/ui/gui.hpp"

namespace hx {

// Set by the constructor and cleared as the last act of the destructor. Handle lookups go through
// it.
Engine* Engine::current_ = nullptr;

namespace {
// Engines of one process are told apart by a serial that never repeats (0 is no engine).
uint32_t nextEngineSerial = 1;
}  // namespace

namespace detail {
// Gives the free functions below their way into the running engine. For() also compares serials,
// so a handle left from an earlier engine cannot hit a slot of this one that happens to share its
// index and generation.
struct EngineAccess {
  static Engine* For(uint32_t engine) {
    Engine* e = Engine::current_;
    return e && engine != 0 && e->serial_ == engine ? e : nullptr;
  }
  static GameObject* Object(uint32_t engine, uint32_t index, uint32_t gen) {
    Engine* e = For(engine);
    return e ? e->ResolveObject(index, gen) : nullptr;
  }
  static Component* Comp(uint32_t engine, uint32_t index, uint32_t gen) {
    Engine* e = For(engine);
    return e ? e->ResolveComponent(index, gen) : nullptr;
  }
  static void* Local(const void* key, void* (*make)(), void (*drop)(void*)) {
    Engine* e = Engine::current_;
    return e ? e->Local(key, make, drop) : nullptr;
  }
};

GameObject* ResolveObject(uint32_t engine, uint32_t index, uint32_t generation) {
  return EngineAccess::Object(engine, index, generation);
}
Component* ResolveComponent(uint32_t engine, uint32_t index, uint32_t generation) {
  return EngineAccess::Comp(engine, index, generation);
}
void* EngineLocal(const void* key, void* (*make)(), void (*drop)(void*)) {
  return EngineAccess::Local(key, make, drop);
}
// Goes through ref(), so a destroyed object yields generation 0. Null leaves the reference
// untouched.
void FillObjectRef(RefBase& r, const GameObject* o) {
  if (!o) return;
  RefBase k = o->ref();
  r.engine = k.engine;
  r.index = k.index;
  r.generation = k.generation;
}
}  // namespace detail

void Debug(std::string_view line) { Log::Write(line); }

const char* FrameProfile::Name(int stage) {
  // The order must follow the FrameProfile stage values, which index this array.
  static const char* names[] = {"scene change", "input",           "time",        "start", "physics",
                                "update",       "invoke+routines", "late update", "gui",   "end of frame"};
  return stage >= 0 && stage < kCount ? names[stage] : "?";
}

// ---------------------------------------------------------------------------------------
// Construction and access

Engine::Engine()
    : store_(Store::InMemory()),
      inputFeed_(std::make_unique<InputFeed>()),
      input_(std::make_unique<InputState>()),
      gui_(std::make_unique<GuiState>()),
      audio_(std::make_unique<AudioState>()),
      services_(std::make_unique<ServicesState>()) {
  assert(current_ == nullptr && "one engine at a time");
  serial_ = nextEngineSerial++;
  current_ = this;
  // Made after current_ is set, so code its constructor runs can already call Engine::current().
  physics_ = std::make_unique<PhysicsBridge>();
}

Engine::~Engine() {
  // Everything goes, kept objects too: destroyed callbacks run while the engine still exists.
  unloading_ = true;
  // Walks a copy, because DestroyTree erases from roots_.
  for (GameObject* r : std::vector<GameObject*>(roots_)) DestroyTree(r);
  PruneLists();
  for (auto& s : objSlots_) s.obj.reset();
  for (auto& r : routines_)
    if (r.h) r.h.destroy();
  routines_.clear();
  if (store_) store_->Flush();
  physics_.reset();
  // Per-engine values are dropped while current_ is still set, so their drop functions can still
  // reach the engine.
  for (auto& [key, local] : locals_) local.drop(local.value);
  locals_.clear();
  current_ = nullptr;
}

// Calls make on the first request for a key and hands out the same value until the engine is
// destroyed, which passes it to drop.
void* Engine::Local(const void* key, void* (*make)(), void (*drop)(void*)) {
  auto it = locals_.find(key);
  if (it == locals_.end()) it = locals_.emplace(key, LocalSlot{make(), drop}).first;
  return it->second.value;
}

Engine& Engine::current() {
  assert(current_ && "no engine");
  return *current_;
}
Engine* Engine::currentOrNull() { return current_; }

Store& Engine::store() { return *store_; }
void Engine::SetStore(std::unique_ptr<Store> s) {
  // The outgoing store is flushed before the assignment below frees it.
  if (store_) store_->Flush();
  store_ = std::move(s);
}
InputFeed& Engine::inputFeed() { return *inputFeed_; }
InputState& Engine::input() { return *input_; }
GuiState& Engine::gui() { return *gui_; }
AudioState& Engine::audio() { return *audio_; }
ServicesState& Engine::services() { return *services_; }
PhysicsBridge& Engine::physics() { return *physics_; }

// Index 0 stands for no object. A generation that differs means the object was destroyed, and its
// slot may hold another by now.
GameObject* Engine::ResolveObject(uint32_t index, uint32_t gen) const {
  if (index == 0 || index >= objSlots_.size()) return nullptr;
  const ObjSlot& s = objSlots_[index];
  return s.gen == gen ? s.obj.get() : nullptr;
}

Component* Engine::ResolveComponent(uint32_t index, uint32_t gen) const {
  if (index == 0 || index >= compSlots_.size()) return nullptr;
  const CompSlot& s = compSlots_[index];
  return s.gen == gen ? s.comp : nullptr;
}

// ---------------------------------------------------------------------------------------
// The frame

void Engine::Step(double dt) {
  using Clock = std::chrono::steady_clock;
  auto t0 = Clock::now();
  // Records the time since the previous mark and restarts the clock, so each call must directly
  // follow the stage it names.
  auto mark = [&](int stage) {
    auto t1 = Clock::now();
    profile_.seconds[static_cast<std::size_t>(stage)] = std::chrono::duration<double>(t1 - t0).count();
    t0 = t1;
  };
  ++frame_;
  // A scene is swapped before the frame's walks begin, so its objects get Start and their first
  // Update within this same frame.
  CompleteSceneChange();
  mark(FrameProfile::SceneChange);
  TakeInput();
  mark(FrameProfile::Input);
  AdvanceTime(dt);
  mark(FrameProfile::Time);
  // Comes before physics and updates, because RunUpdates skips components whose Start has not run.
  RunStarts();
  mark(FrameProfile::Start);
  RunPhysics();
  mark(FrameProfile::Physics);
  RunUpdates(kCbUpdate);
  mark(FrameProfile::Update);
  RunInvocationsAndRoutines();
  mark(FrameProfile::Invoke);
  RunUpdates(kCbLateUpdate);
  mark(FrameProfile::LateUpdate);
  RunGui();
  mark(FrameProfile::Gui);
  EndOfFrame();
  mark(FrameProfile::EndOfFrame);
}

// Only queued here; TakeInput delivers it to the components in the next frame.
void Engine::ApplicationPause(bool paused) { appPauseEvents_.push_back(paused); }

void Engine::CompleteSceneChange() {
  if (!pending_) return;
  // Taken out and cleared before callbacks run, so a LoadFirstScene call from one of them is not
  // wiped afterwards.
  PendingLoad load = std::move(*pending_);
  pending_.reset();
  if (store_) store_->Flush();

  // The old scene goes, except what is kept alive and what an asynchronous load built.
  unloading_ = true;
  // A scene_ of -1 marks a tree kept by DontDestroyOnLoad. The copy is needed because DestroyTree
  // edits roots_.
  for (GameObject* r : std::vector<GameObject*>(roots_))
    if (r->scene_ != -1 && !r->staged_) DestroyTree(r);
  unloading_ = false;
  PruneLists();
  // Delayed destruction of kept objects stays due; the rest went with the old scene.
  delayedDestroy_.erase(std::remove_if(delayedDestroy_.begin(), delayedDestroy_.end(),
                                       [this](const DelayedDestroy& d) { return !ResolveObject(d.slot, d.gen); }),
                        delayedDestroy_.end());

  // The load functions checked the index when the scene was requested, and the list does not
  // shrink, so it is used directly.
  const SceneEntry& entry = buildList_[static_cast<std::size_t>(load.index)];
  sceneName_ = entry.name;
  sceneIndex_ = load.index;
  // Raised before the build, since CreateObject stamps the current serial on new objects.
  ++sceneSerial_;

  std::vector<GameObject*> fresh;
  // The objects of an asynchronous load exist already. They lose their staged mark and take the
  // new serial, so the next scene change removes them like others.
  if (load.async && asyncBuild_) {
    for (GameObject* o : staged_) {
      o->staged_ = false;
      o->scene_ = sceneSerial_;
    }
    staged_.clear();
    asyncBuild_.reset();
    asyncBuilding_.reset();
    for (GameObject* r : roots_)
      if (r->scene_ == sceneSerial_) fresh.push_back(r);
  } else {
    // New roots are appended, so those from this position on belong to the new scene.
    std::size_t before = roots_.size();
    // While this is set, new objects stay inactive and attached components get no Awake. The first
    // Awake thus finds the whole scene built.
    constructing_ = true;
    SceneBuild build(*this);
    if (entry.build) entry.build(build);
    Build(build);
    constructing_ = false;
    fresh.assign(roots_.begin() + static_cast<std::ptrdiff_t>(before), roots_.end());
  }
  // Every creation step of the new scene runs before any first-frame step (step 4).
  WalkScope walk(*this);
  for (GameObject* r : fresh)
    if (!r->destroyed_) AwakeTree(*r);
  // The caller's load object reports done only after the creation steps above have run.
  if (load.async) {
    load.async->progress = 1;
    load.async->isDone = true;
  }
}

void Engine::TakeInput() {
  // Input is taken before the pause callbacks, so they already see this frame's state.
  input_->Take(*inputFeed_);
  WalkScope walk(*this);
  for (bool paused : appPauseEvents_) {
    for (GameObject* o : AllObjects())
      for (const auto& c : o->components_)
        if (c->live_) c->OnApplicationPause(paused);
  }
  appPauseEvents_.clear();
}

void Engine::AdvanceTime(double dt) {
  // The negated test also catches NaN. A bad dt becomes 0 and the frame still runs.
  if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
  unscaledDelta_ = dt;
  unscaledTime_ += dt;
  // With dt 0.02 and a time scale of 0.5, game time and the physics accumulator gain 0.01 while
  // unscaled time gains 0.02.
  deltaTime_ = dt * timeScale_;
  time_ += deltaTime_;
  fixedAccumulator_ += deltaTime_;
  // Audio runs on unscaled time, so slow motion does not slow it down; a paused listener stops its
  // clock.
  if (!audio_->listenerPaused) audio_->clock += dt;
}

void Engine::RunStarts() {
  WalkScope walk(*this);
  std::vector<Component*> waiting;
  // The size is read afresh each round, so components that become live during a Start get theirs
  // in this same walk.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    if (!c || c->destroyed_) continue;
    // Disabled or inactive before its first Start: it stays queued. startQueued_ stays set too, so
    // SetLive does not queue it twice.
    if (!c->live_) {
      waiting.push_back(c);
      continue;
    }
    c->started_ = true;
    c->startQueued_ = false;
    c->Start();
  }
  startQueue_.swap(waiting);
}

void Engine::RunPhysics() {
  constexpr double kStep = kFixedDeltaTime;
  int steps = 0;
  WalkScope walk(*this);  // the physics steps and the contact callbacks
  // Time left over carries to the next frame: with 2.5 steps accumulated, two run and half a step
  // remains. The small tolerance keeps rounding from pushing a due step into the next frame.
  while (fixedAccumulator_ >= kStep - 1e-9 && steps < 8) {
    fixedAccumulator_ -= kStep;
    ++steps;
    inFixedStep_ = true;
    RunUpdates(kCbFixedUpdate);
    physics_->Step(kFixedDeltaTime);
    inFixedStep_ = false;
  }
  if (steps == 8) fixedAccumulator_ = 0;  // a long stall: drop the backlog rather than spiral
}

void Engine::RunUpdates(uint32_t bit) {
  // The list index is the bit's position in CallbackBits, the same mapping ComponentAttached uses
  // to fill the lists.
  std::size_t li = bit == kCbUpdate ? 0 : bit == kCbLateUpdate ? 1 : bit == kCbFixedUpdate ? 2 : 3;
  // Index access: callbacks may add components, which may grow the list; it never shrinks meanwhile.
  WalkScope walk(*this);
  // The count is fixed up front, so components added by a callback wait for the next pass.
  const std::size_t n = lists_[li].size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = lists_[li][i];
    // Checked for each entry, since an earlier callback in this walk may have disabled or
    // destroyed the component.
    if (!c || !c->live_ || !c->started_) continue;
    switch (li) {
      case 0:
        c->Update();
        break;
      case 1:
        c->LateUpdate();
        break;
      case 2:
        c->FixedUpdate();
        break;
      default:
        c->OnGUI();
        break;
    }
  }
}

void Engine::RunInvocationsAndRoutines() {
  // Delayed invocations, earliest first; those made during this walk wait for a later frame.
  WalkScope walk(*this);
  // Repeats keep their original number, so they pass this test and can catch up: at rate 0.01, a
  // frame of 0.035 fires three times.
  const uint64_t cutoff = invokeSeq_;
  int guard = 0;
  while (!invokes_.empty() && invokes_.front().due <= time_ + 1e-9 && invokes_.front().seq < cutoff &&
         guard++ < 100000) {
    std::pop_heap(invokes_.begin(), invokes_.end(), InvocationLater{});
    Invocation inv = std::move(invokes_.back());
    invokes_.pop_back();
    if (inv.cancelled) continue;
    Component* c = ResolveComponent(inv.slot, inv.gen);
    if (!c || c->destroyed_) continue;  // its component is gone
    if (inv.rate >= 0) {
      // Requeued before the call, so an operation that calls CancelInvoke finds its own next round
      // and stops it. Adding the rate to the old due time, not to the current time, keeps the
      // rhythm from drifting.
      Invocation next = inv;
      next.due += inv.rate;
      invokes_.push_back(std::move(next));
      std::push_heap(invokes_.begin(), invokes_.end(), InvocationLater{});
    }
    // Neither enabled nor active state is checked, so delayed invocations also reach disabled
    // components and inactive objects.
    CallOp(*c, inv.op, {});
  }

  // Routines that are due.
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A copy, because resuming may start routines and reallocate the vector. Copying the handle
    // does not copy the routine.
    RoutineSlot r = routines_[i];
    if (!r.h) continue;
    Component* c = ResolveComponent(r.slot, r.gen);
    // Only the object's activity counts here; disabling the component alone does not end its
    // routines.
    if (!c || c->destroyed_ || !c->owner_->activeInHierarchy_) {
      routines_[i].h.destroy();
      routines_[i].h = {};
      continue;
    }
    bool due = r.byFrame ? frame_ > r.frame : (r.realtime ? unscaledTime_ : time_) >= r.due - 1e-9;
    if (!due) continue;
    auto& p = r.h.promise();
    // Clears the wait just served, so what is read after the resume is what the routine asked for
    // this time. If it sets no wait, it continues next frame.
    p.waitFrame = false;
    p.waitSeconds = -1;
    // Tells StopRoutines not to destroy the frame that is executing; it sets stopLater, which is
    // honoured after the resume.
    routines_[i].running = true;
    r.h.resume();
    RoutineSlot& slot = routines_[i];  // re-read: the resume may have started routines
    slot.running = false;
    if (slot.stopLater || slot.h.done()) {
      slot.h.destroy();
      slot.h = {};
      continue;
    }
    slot.byFrame = p.waitFrame || p.waitSeconds < 0;
    slot.frame = frame_;
    slot.realtime = p.realtime;
    slot.due = (p.realtime ? unscaledTime_ : time_) + std::max(0.0, p.waitSeconds);
  }
  // Emptied slots go only after the walk, since removing one earlier would shift the indexes in
  // use.
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineSlot& r) { return !r.h; }),
                  routines_.end());
}

void Engine::RunGui() {
  GuiState& g = *gui_;
  g.drawList.clear();
  g.alignment = TextAnchor::UpperLeft;
  g.skin.clear();
  // Presses gathered since the last GUI pass are offered to this one. Whatever is still in
  // pressing after the callbacks ends up in unmatched.
  g.pressing = std::move(g.presses);
  g.presses.clear();
  RunUpdates(kCbGui);
  g.unmatched = std::move(g.pressing);
  g.pressing.clear();
  // Comes last, when the GUI callbacks have filled the draw list.
  if (onRender) onRender();
}

void Engine::EndOfFrame() {
  // Delayed destruction that is due joins this frame's.
  for (std::size_t i = 0; i < delayedDestroy_.size();) {
    if (time_ >= delayedDestroy_[i].due - 1e-9) {
      // Only queues the object in doomed_, which is emptied further down in this same call.
      if (GameObject* o = ResolveObject(delayedDestroy_[i].slot, delayedDestroy_[i].gen)) Destroy(o);
      // The last entry fills the gap, so i stays put and that entry is tested next.
      delayedDestroy_[i] = delayedDestroy_.back();
      delayedDestroy_.pop_back();
    } else {
      ++i;
    }
  }
  if (!doomedComponents_.empty()) {
    // Moved to a local list, so an OnDestroy that queues further components does not change the
    // list being walked. Queued handles whose component has gone resolve to null.
    auto doomed = std::move(doomedComponents_);
    doomedComponents_.clear();
    for (const auto& r : doomed)
      if (Component* c = r.get()) DestroyComponentNow(*c);
  }
  if (!doomed_.empty()) {
    std::vector<GameObject*> doomed;
    doomed.swap(doomed_);
    // An object may already have gone with its parent earlier in this loop. Its memory is still
    // held by dead_, so DestroyNow can read destroyed_ and skip it.
    for (GameObject* o : doomed) DestroyNow(o);
  }
  // Objects and components destroyed during the frame are freed here, with no walk left that could
  // hold a pointer to them.
  dead_.clear();
  deadComponents_.clear();
  // Takes up an asynchronous load that was requested during a walk.
  if (asyncRequested_) {
    PendingLoad load = std::move(*asyncRequested_);
    asyncRequested_.reset();
    BeginAsyncBuild(load);
  }
  if (requested_) {
    // The newest request wins: a synchronous load drops an asynchronous one still pending.
    CancelAsyncBuild();
    // CompleteSceneChange picks this up at the start of the next Step.
    pending_ = std::move(requested_);
    requested_.reset();
  } else {
    AdvanceAsyncBuild();
  }
  if (store_) store_->Tick();
}

// ---------------------------------------------------------------------------------------
// Scenes

Engine& SceneLoading::self() { return static_cast<Engine&>(*this); }

// Covers both a build under way and a request still waiting for the end of the frame.
bool SceneLoading::asyncLoadPending() const {
  const Engine& e = static_cast<const Engine&>(*this);
  return e.asyncBuilding_.has_value() || e.asyncRequested_.has_value();
}

// Indexes may arrive in any order: adding 3 first leaves 0 to 2 with empty names, which the
// lookups treat as absent. Adding an index again replaces its entry.
void SceneLoading::AddScene(int buildIndex, std::string name, SceneBuilder builder) {
  assert(buildIndex >= 0);
  if (static_cast<std::size_t>(buildIndex) >= buildList_.size())
    buildList_.resize(static_cast<std::size_t>(buildIndex) + 1);
  buildList_[static_cast<std::size_t>(buildIndex)] = SceneEntry{std::move(name), std::move(builder)};
}

std::optional<int> SceneLoading::SceneIndex(std::string_view name) const {
  for (std::size_t i = 0; i < buildList_.size(); ++i)
    if (!buildList_[i].name.empty() && buildList_[i].name == name) return static_cast<int>(i);
  return std::nullopt;
}

// Also serves the load functions as the test for a valid index. The pointer leads into buildList_,
// so a later AddScene may invalidate it.
const std::string* SceneLoading::SceneName(int buildIndex) const {
  if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= buildList_.size()) return nullptr;
  const std::string& n = buildList_[static_cast<std::size_t>(buildIndex)].name;
  return n.empty() ? nullptr : &n;
}

std::vector<int> SceneLoading::SceneIndices() const {
  std::vector<int> out;
  for (std::size_t i = 0; i < buildList_.size(); ++i)
    if (!buildList_[i].name.empty()) out.push_back(static_cast<int>(i));
  return out;
}

// Only notes the request, so the current scene lives on until the frame ends and a later call in
// the same frame replaces this one.
void SceneLoading::LoadScene(std::string_view name) {
  auto i = SceneIndex(name);
  if (!i) {
    Debug("Scene '" + std::string(name) + "' couldn't be loaded because it has not been added to the build settings.");
    return;
  }
  requested_ = PendingLoad{*i, nullptr};
}

void SceneLoading::LoadScene(int index) {
  if (!SceneName(index)) {
    Debug("Scene with build index " + std::to_string(index) +
          " couldn't be loaded because it has not been added to the build settings.");
    return;
  }
  requested_ = PendingLoad{index, nullptr};
}

std::shared_ptr<AsyncLoad> SceneLoading::LoadSceneAsync(std::string_view name) {
  auto i = SceneIndex(name);
  if (!i) {
    Debug("Scene '" + std::string(name) + "' couldn't be loaded because it has not been added to the build settings.");
    return std::make_shared<AsyncLoad>();  // never progresses
  }
  return LoadSceneAsync(*i);
}

std::shared_ptr<AsyncLoad> SceneLoading::LoadSceneAsync(int index) {
  auto progress = std::make_shared<AsyncLoad>();
  if (!SceneName(index)) {
    Debug("Scene with build index " + std::to_string(index) +
          " couldn't be loaded because it has not been added to the build settings.");
    // The returned load stays at its initial state, because no build is tied to it.
    return progress;
  }
  // Asked for by a component: the staged build it may replace is still in the lists being walked.
  Engine& e = self();
  if (e.walking_ > 0) {
    e.asyncRequested_ = PendingLoad{index, progress};
    return progress;
  }
  e.BeginAsyncBuild(PendingLoad{index, progress});
  return progress;
}

// Lets the scene's builder fill a SceneBuild with steps; AdvanceAsyncBuild then runs them in
// portions over the following frames.
void Engine::BeginAsyncBuild(const PendingLoad& load) {
  // A newer asynchronous load replaces one still under construction.
  CancelAsyncBuild();
  asyncBuilding_ = load;
  asyncBuild_ = std::make_unique<SceneBuild>(*this);
  bool wasConstructing = constructing_;
  // Staging makes CreateObject mark new objects as staged, which keeps them inactive and spared by
  // CompleteSceneChange until their scene takes over.
  constructing_ = staging_ = true;
  const SceneEntry& entry = buildList_[static_cast<std::size_t>(load.index)];
  if (entry.build) entry.build(*asyncBuild_);
  constructing_ = wasConstructing;
  staging_ = false;
}

// Walks nest, for example RunUpdates inside RunPhysics. Only the outermost one may prune, since an
// outer walk still relies on its positions.
Engine::WalkScope::~WalkScope() {
  if (--e.walking_ == 0 && e.pruneDue_) e.PruneLists();
}

// Writes pending_ directly, so the very next Step brings the scene in. LoadScene has to pass
// through EndOfFrame first.
void SceneLoading::LoadFirstScene(int index) {
  if (!SceneName(index)) {
    Debug("Scene with build index " + std::to_string(index) +
          " couldn't be loaded because it has not been added to the build settings.");
    return;
  }
  pending_ = PendingLoad{index, nullptr};
}

void Engine::CancelAsyncBuild() {
  if (!asyncBuild_) return;
  // Collects the staged roots first, because DestroyTree takes children along and removes entries
  // from staged_.
  std::vector<GameObject*> staged;
  for (GameObject* o : staged_)
    if (!o->parent_ && !o->destroyed_) staged.push_back(o);
  for (GameObject* o : staged) DestroyTree(o);
  PruneLists();
  staged_.clear();
  asyncBuild_.reset();
  // A finished build may already be waiting as the pending load. The shared progress object tells
  // whether it is this one, so a different pending load is kept.
  if (pending_ && pending_->async && asyncBuilding_ && pending_->async == asyncBuilding_->async) pending_.reset();
  asyncBuilding_.reset();
}

void Engine::Build(SceneBuild& b) {
  // Steps may add further steps; index access keeps that safe.
  while (b.done_ < b.steps_.size()) {
    // Moved out before the call, since a step that adds steps may reallocate the vector holding
    // the running function.
    auto step = std::move(b.steps_[b.done_]);
    ++b.done_;
    if (step) step();
  }
}

void Engine::AdvanceAsyncBuild() {
  // Nothing advances once a load is waiting to take over, so a finished build is not queued again.
  if (!asyncBuild_ || !asyncBuilding_ || pending_ || requested_) return;
  SceneBuild& b = *asyncBuild_;
  std::size_t total = b.steps_.size();
  if (b.done_ < total) {
    // Rounds up so the steps fit into kAsyncParts portions: 10 steps in 4 parts would give (10 +
    // 3) / 4 = 3 per frame.
    std::size_t chunk = std::max<std::size_t>(1, (total + kAsyncParts - 1) / kAsyncParts);
    bool wasConstructing = constructing_;
    constructing_ = staging_ = true;
    std::size_t target = std::min(total, b.done_ + chunk);
    while (b.done_ < target) {
      auto step = std::move(b.steps_[b.done_]);
      ++b.done_;
      if (step) step();
    }
    constructing_ = wasConstructing;
    staging_ = false;
    // Read again, as the steps just run may have added more; the build is finished only when those
    // are done too.
    total = b.steps_.size();
  }
  // A scene without steps counts as complete, which also avoids dividing by zero. isDone stays
  // false until the scene has actually replaced the old one.
  asyncBuilding_->async->progress = total ? static_cast<float>(b.done_) / static_cast<float>(total) : 1.0f;
  if (b.done_ >= total) {
    // Replaces the current scene at the start of the next frame.
    pending_ = asyncBuilding_;
  }
}

// ---------------------------------------------------------------------------------------
// Objects and components

Engine& Objects::self() { return static_cast<Engine&>(*this); }

GameObject* Objects::CreateObject(std::string name, GameObject* parent) {
  Engine& e = self();
  uint32_t index;
  // A reused slot had its generation raised when it was freed, so handles to its former object do
  // not match the new one.
  if (!e.freeObj_.empty()) {
    index = e.freeObj_.back();
    e.freeObj_.pop_back();
  } else {
    index = static_cast<uint32_t>(e.objSlots_.size());
    e.objSlots_.emplace_back();
  }
  Engine::ObjSlot& s = e.objSlots_[index];
  s.obj.reset(new GameObject(std::move(name)));
  GameObject* o = s.obj.get();
  o->engine_ = e.serial_;
  o->slot_ = index;
  o->generation_ = s.gen;
  o->scene_ = e.sceneSerial_;
  if (e.staging_) {
    o->staged_ = true;
    e.staged_.push_back(o);
  }
  o->siblingOrder_ = ++e.siblingSerial_;
  e.IndexTag(*o);
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
    // A child follows its parent's scene, so one created under a kept object is kept as well.
    o->scene_ = parent->scene_;
    o->staged_ = parent->staged_;
  } else {
    e.roots_.push_back(o);
  }
  // Objects made during a build start inactive; AwakeTree turns them on once the whole scene
  // stands.
  o->activeInHierarchy_ = !e.constructing_ && !o->staged_ && (!parent || parent->activeInHierarchy_);
  return o;
}

Ref<GameObject> GameObject::ref() const {
  Ref<GameObject> r;
  r.engine = engine_;
  r.index = slot_;
  // Generation 0 resolves to nothing, so a reference taken from a destroyed object is empty from
  // the start.
  r.generation = destroyed_ ? 0 : generation_;
  return r;
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool on) { Engine::current().SetActive(*this, on); }

Component* GameObject::Attach(std::unique_ptr<Component> c, uint32_t callbacks) {
  Component* raw = c.get();
  raw->owner_ = this;
  raw->callbacks_ = callbacks;
  // The object owns the component before ComponentAttached runs, because that may call Awake,
  // which can already use its object and its siblings.
  components_.push_back(std::move(c));
  Engine::current().ComponentAttached(*raw);
  return raw;
}

std::string GameObject::path() const {
  std::string p = name;
  // Prepends each ancestor's name, giving for example "Root/Arm/Hand".
  for (const GameObject* o = parent_; o; o = o->parent_) p = o->name + "/" + p;
  return p;
}

void Engine::ComponentAttached(Component& c) {
  uint32_t index;
  if (!freeComp_.empty()) {
    index = freeComp_.back();
    freeComp_.pop_back();
  } else {
    index = static_cast<uint32_t>(compSlots_.size());
    compSlots_.emplace_back();
  }
  compSlots_[index].comp = &c;
  // The handle is complete before Awake below, so Awake can hand out references to itself or
  // schedule invocations.
  c.engine_ = serial_;
  c.slot_ = index;
  c.generation_ = compSlots_[index].gen;
  for (std::size_t li = 0; li < 4; ++li)
    if (c.callbacks_ & (1u << li)) lists_[li].push_back(&c);
  // Added at run time to an active object: its creation step runs now.
  if (!constructing_ && !c.owner_->staged_ && c.owner_->activeInHierarchy_) {
    // Set before the call, so a Refresh triggered from within Awake does not run it a second time.
    c.awoken_ = true;
    c.Awake();
    // Tested again, because Awake may have disabled its component or deactivated its object.
    if (c.enabled_ && !c.destroyed_ && c.owner_->activeInHierarchy_) SetLive(c, true);
  }
}

void Engine::SetActive(GameObject& o, bool on) {
  if (o.activeSelf_ == on) return;
  o.activeSelf_ = on;
  if (constructing_ && (o.staged_ || !o.activeInHierarchy_)) return;  // activated when the build completes
  if (o.staged_) return;
  // Under an inactive parent only the object's own flag changes in effect; it becomes active once
  // the parent does.
  Refresh(o, !o.parent_ || o.parent_->activeInHierarchy_);
}

// Recomputes activity for a tree from the top down. Each component gets Awake and then OnEnable
// before the next one is handled, and children follow after their parent's components.
void Engine::Refresh(GameObject& o, bool parentActive) {
  bool was = o.activeInHierarchy_;
  bool now = parentActive && o.activeSelf_ && !o.destroyed_;
  // Stored before the callbacks, so they see the new state and can change it again.
  o.activeInHierarchy_ = now;
  // Index loop: a creation step may add components to its own object.
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.destroyed_) continue;
    if (now) {
      if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        // The nested Refresh has already dealt with the remaining components and the children.
        if (!o.activeInHierarchy_) return;  // the creation step deactivated its object
      }
      if (c.enabled_ && !c.live_ && !c.destroyed_) SetLive(c, true);
    } else if (c.live_) {
      SetLive(c, false);
    }
  }
  // Routines end only on the change from active to inactive, and are not resumed when the object
  // comes back.
  if (was && !now)
    for (const auto& c : o.components_) StopRoutines(*c);
  for (std::size_t i = 0; i < o.children_.size(); ++i) Refresh(*o.children_[i], now);
}

void Engine::AwakeTree(GameObject& root) { Refresh(root, !root.parent_ || root.parent_->activeInHierarchy_); }

void Engine::SetLive(Component& c, bool on) {
  if (c.live_ == on) return;
  // Changed before the callback, so a nested call with the same value returns at once.
  c.live_ = on;
  if (on) {
    // Start is queued once in a component's life and runs from RunStarts, so OnEnable comes before
    // it.
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.push_back(&c);
    }
    c.OnEnable();
  } else {
    c.OnDisable();
  }
}

void Engine::SetEnabled(Component& c, bool on) {
  if (c.enabled_ == on) return;
  c.enabled_ = on;
  // Before Awake only the wish is recorded; Refresh or ComponentAttached reads enabled_ when the
  // object becomes active.
  if (!c.awoken_ || c.destroyed_) return;
  bool live = on && c.owner_->activeInHierarchy_;
  if (live != c.live_) SetLive(c, live);
}

void Component::setEnabled(bool on) { Engine::current().SetEnabled(*this, on); }

void Objects::Destroy(GameObject* o, float delay) {
  if (!o || o->destroyed_ || o->marked_) return;
  Engine& e = self();
  if (delay > 0) {
    // Due in game time, so the time scale stretches the delay. Slot and generation are stored
    // because the object may go earlier by other means.
    e.delayedDestroy_.push_back({e.time_ + delay, o->slot_, o->generation_});
    return;
  }
  // Keeps the object from being queued twice. It stays fully usable until EndOfFrame.
  o->marked_ = true;
  e.doomed_.push_back(o);
}

void Objects::Destroy(Component* c) {
  if (!c || c->destroyed_) return;
  // A handle is queued, so a component asked for twice resolves to null the second time.
  self().doomedComponents_.push_back(c->ref<Component>());
}

void Engine::DestroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  // OnDisable and OnDestroy run before destroyed_ is set, because from then on the component gives
  // out only empty handles. A component that never had Awake gets no OnDestroy.
  if (c.live_) SetLive(c, false);
  if (c.awoken_) c.OnDestroy();
  c.destroyed_ = true;
  StopRoutines(c);
  Unregister(c);
  PruneLists();
  auto& comps = c.owner_->components_;
  for (auto it = comps.begin(); it != comps.end(); ++it)
    if (it->get() == &c) {
      // Ownership moves to a holding list that EndOfFrame clears, so the memory outlasts the rest
      // of this call.
      deadComponents_.push_back(std::move(*it));
      comps.erase(it);
      break;
    }
}

void Objects::DontDestroyOnLoad(GameObject* o) {
  if (!o) return;
  while (o->parent_) o = o->parent_;  // only whole trees are kept
  // Marking the root is enough, since CompleteSceneChange looks at roots alone.
  o->scene_ = -1;
}

void Engine::DestroyNow(GameObject* o) {
  if (!o || o->destroyed_) return;
  DestroyTree(o);
}

void Engine::DestroyTree(GameObject* o) {
  // Callbacks run while every handle of the tree is still valid; then the handles go none.
  std::vector<GameObject*> all;
  auto collect = [&all](GameObject& g) { all.push_back(&g); };
  Walk(o, true, collect);
  for (GameObject* g : all) {
    // Index loop, because OnDisable or OnDestroy may add components to the object.
    for (std::size_t i = 0; i < g->components_.size(); ++i) {
      Component& c = *g->components_[i];
      if (c.destroyed_) continue;
      if (c.live_) SetLive(c, false);
      if (c.awoken_) c.OnDestroy();
    }
  }
  // A second pass, so a component's OnDestroy can still reach the other members of the tree
  // through their handles.
  for (GameObject* g : all) {
    for (const auto& c : g->components_) {
      c->destroyed_ = true;
      StopRoutines(*c);
      Unregister(*c);
    }
    g->destroyed_ = true;
    g->activeInHierarchy_ = false;
    UnindexTag(*g);
  }
  // Detach the tree from its parent or from the roots.
  if (GameObject* p = o->parent_) {
    auto& ch = p->children_;
    ch.erase(std::remove(ch.begin(), ch.end(), o), ch.end());
  } else {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), o), roots_.end());
  }
  if (o->staged_)
    staged_.erase(std::remove_if(staged_.begin(), staged_.end(), [](GameObject* g) { return g->destroyed_; }),
                  staged_.end());
  PruneLists();
  for (GameObject* g : all) {
    ObjSlot& s = objSlots_[g->slot_];
    // From here existing handles fail the generation check, even after the slot is given to a new
    // object.
    ++s.gen;
    freeObj_.push_back(g->slot_);
    dead_.push_back(std::move(s.obj));  // freed at the end of the frame, after every walk
  }
}

void Engine::Unregister(Component& c) {
  // The slot must still point to this component, so a repeated call neither raises the generation
  // again nor frees the slot twice.
  if (c.slot_ && c.slot_ < compSlots_.size() && compSlots_[c.slot_].comp == &c) {
    compSlots_[c.slot_].comp = nullptr;
    ++compSlots_[c.slot_].gen;
    freeComp_.push_back(c.slot_);
  }
}

void Engine::PruneLists() {
  // Erasing now would shift entries under a walk that goes by index. The outermost WalkScope calls
  // back here when it ends.
  if (walking_ > 0) {
    pruneDue_ = true;  // destroyed entries are skipped by the walks until then
    return;
  }
  pruneDue_ = false;
  for (auto& l : lists_)
    l.erase(std::remove_if(l.begin(), l.end(), [](Component* c) { return !c || c->destroyed_; }), l.end());
  startQueue_.erase(
      std::remove_if(startQueue_.begin(), startQueue_.end(), [](Component* c) { return !c || c->destroyed_; }),
      startQueue_.end());
}

}  // namespace hx
