/*
 * Keeps the ad surfaces and a queue of delayed callbacks for the current engine, and drives both
 * from a pump component. Clients open an overlay or a strip and hold its integer id, where 0 means
 * none. Closing a surface removes it and posts its closed callback; AdPump::Update closes what has
 * timed out and runs the posts that are due. State is reached through R(), which starts over when
 * the engine changes, and at most one overlay is open at a time.
 */
#include "platform/kits/ads/runtime.hpp"

#include <map>
#include <utility>
#include <vector>

#include "platform/engine/random.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/ui.hpp"

namespace hx::ads {

namespace {

// `due` is in unscaled time. `seq` settles ties in posting order and tells older entries from
// those posted during a step.
struct Posted {
  double due;
  uint64_t seq;
  std::function<void()> fn;
};

struct Surface {
  Ref<GameObject> object;
  SurfaceEvents events;
  double closeAt = -1;  // unscaled time; < 0: only by a tap
};

struct Runtime {
  Engine* engine = nullptr;
  uint32_t engineSerial = 0;  // a new engine may take the old one's address, never its serial
  uint64_t epoch = 1;
  std::vector<Posted> queue;
  uint64_t seq = 0;
  std::map<int, Surface> surfaces;
  int nextSurface = 1;
  int overlay = 0;  // the open overlay's surface, 0 when none
  Ref<AdPump> pump;
};

Runtime& StartOver(Runtime& r, Engine* e) {
  // Read before the reset, which would put the epoch back to 1. Epochs must keep rising so that
  // holders of an old one notice the change.
  const uint64_t next = r.epoch + 1;
  r = Runtime{};
  r.engine = e;
  r.engineSerial = e ? e->serial() : 0;
  r.epoch = next;
  return r;
}

// The state belongs to one engine: a test's next engine starts with none of it.
Runtime& R() {
  static Runtime r;
  Engine* e = Engine::currentOrNull();
  // No engine counts as serial 0, the same as a fresh Runtime, so nothing is reset before the
  // first engine exists.
  if ((e ? e->serial() : 0) != r.engineSerial) StartOver(r, e);
  return r;
}

double Now() { return Engine::current().unscaledTime(); }

int AddSurface(GameObject* o, SurfaceEvents events, double closeAt) {
  Runtime& r = R();
  const int id = r.nextSurface++;
  auto* s = o->AddComponent<AdSurface>();
  s->surface = id;
  r.surfaces[id] = Surface{o->ref(), std::move(events), closeAt};
  // Surfaces outlive scene changes; they go when closed, dropped or destroyed.
  Engine::current().DontDestroyOnLoad(o);
  return id;
}

constexpr Color kInkOnLight{0.08f, 0.08f, 0.1f, 1};

GameObject* AddButton(Engine& e, GameObject* parent, std::string name, std::string caption, Vec2 anchor, Vec2 pos,
                      Vec2 size, AdSurface* target, const char* op) {
  GameObject* b = CreateUiObject(e, std::move(name), parent, anchor, anchor, pos, size);
  Text* t = b->AddComponent<Text>();
  t->text = std::move(caption);
  t->color = kInkOnLight;  // the default white text would vanish on the light button
  b->AddComponent<Image>()->color = Color{0.95f, 0.95f, 0.95f, 1};
  b->AddComponent<Button>()->Bind(target, op);
  return b;
}

void ApplyPlace(GameObject& o, const StripPlace& p) {
  if (auto* rt = o.GetComponent<RectTransform>()) {
    rt->anchorMin = p.anchorMin;
    rt->anchorMax = p.anchorMax;
    rt->pivot = p.pivot;
    rt->anchoredPosition = p.anchoredPosition;
    rt->sizeDelta = p.sizeDelta;
  }
}

// The surface's object is gone without a close (a script destroyed it): count it as closed.
void SurfaceGone(int id) {
  Runtime& r = R();
  auto it = r.surfaces.find(id);
  if (it == r.surfaces.end()) return;
  // Taken out first, since erasing the entry destroys its callbacks.
  auto closed = std::move(it->second.events.closed);
  r.surfaces.erase(it);
  if (r.overlay == id) r.overlay = 0;
  // No new pump while the engine is taking everything down.
  if (closed && r.pump.get()) Post(0, [closed] { closed(false); });
}

// While the overlay is open it is the screen: the back key closes it, and nothing of this frame's
// input reaches what lies beneath (its own buttons are pressed through the UI, not from here).
void HoldInputForOverlay(InputState& in) {
  Runtime& r = R();
  if (!r.overlay || !r.engine) return;
  // Must be read before the keys are cleared below.
  const bool back = in.keysDown.count("Escape") > 0;
  in.touches.clear();
  in.mouseHeld = {};
  in.mouseDown = {};
  in.mouseUp = {};
  in.keysHeld.clear();
  in.keysDown.clear();
  in.keysUp.clear();
  in.axes.clear();
  in.buttonsHeld.clear();
  in.buttonsDown.clear();
  if (back) CloseSurface(r.overlay, true);
}

}  // namespace

// The limits are settled without drawing a random number. In between, a rate of 0.25 fills when
// the value drawn is below 0.25.
bool DrawFill(float fillRate) {
  if (fillRate <= 0) return false;
  if (fillRate >= 1) return true;
  return Random::value() < fillRate;
}

uint64_t Epoch() { return R().epoch; }

// Cheap to repeat while the pump lives; after the pump is gone, the next call makes another. It
// also claims the input's single modal slot, replacing what was there.
void EnsurePump() {
  Runtime& r = R();
  if (r.pump.get() || !r.engine) return;
  Engine& e = *r.engine;
  GameObject* o = e.CreateObject("AdNetworks");
  r.pump = o->AddComponent<AdPump>()->ref<AdPump>();
  e.DontDestroyOnLoad(o);
  e.input().modal = HoldInputForOverlay;
}

// Never runs `fn` itself: it waits for a pump step, so callers get no callback inside their own
// call. A negative delay counts as 0, and without an engine `fn` is dropped.
void Post(double delay, std::function<void()> fn) {
  EnsurePump();
  Runtime& r = R();
  if (!r.engine) return;
  r.queue.push_back(Posted{Now() + (delay > 0 ? delay : 0), r.seq++, std::move(fn)});
}

int OpenOverlay(std::string_view caption, double autoClose, SurfaceEvents events) {
  Runtime& r = R();
  if (!r.engine || r.overlay) return 0;
  EnsurePump();
  Engine& e = *r.engine;
  // Anchors from corner to corner with zero size cover the whole screen.
  GameObject* o = CreateUiObject(e, "AdOverlay", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  o->AddComponent<Canvas>()->sortingOrder = kOverlaySortingOrder;  // over every scene's UI, later ones too
  o->AddComponent<Image>()->color = Color{0.05f, 0.05f, 0.08f, 0.95f};
  Text* t = o->AddComponent<Text>();
  t->text = std::string(caption);
  t->fontSize = 40;
  // With autoClose 5 at time 12 the overlay closes at 17; a negative value leaves it open until it
  // is closed by hand.
  const int id = AddSurface(o, std::move(events), autoClose >= 0 ? Now() + autoClose : -1);
  // The buttons bind to this component, so AddSurface has to come before them.
  auto* s = o->GetComponent<AdSurface>();
  AddButton(e, o, "Close", "X", {1, 1}, {-50, -40}, {70, 60}, s, "Close");
  AddButton(e, o, "Visit", "Learn more", {0.5f, 0}, {0, 90}, {320, 70}, s, "Visit");
  r.overlay = id;
  return id;
}

bool OverlayOpen() { return R().overlay != 0; }

int OpenStrip(std::string name, std::string_view caption, const StripPlace& place, SurfaceEvents events) {
  Runtime& r = R();
  if (!r.engine) return 0;
  EnsurePump();
  GameObject* o = CreateUiObject(*r.engine, std::move(name), nullptr, place.anchorMin, place.anchorMax,
                                 place.anchoredPosition, place.sizeDelta);
  // The creation call is given no pivot; this sets it.
  ApplyPlace(*o, place);
  o->AddComponent<Image>()->color = Color{0.98f, 0.85f, 0.2f, 1};
  Text* t = o->AddComponent<Text>();
  t->text = std::string(caption);
  t->color = kInkOnLight;
  // A strip has no timeout and does not claim the overlay slot, so several can be open, even under
  // an overlay.
  const int id = AddSurface(o, std::move(events), -1);
  o->AddComponent<Button>()->Bind(o->GetComponent<AdSurface>(), "Visit");
  return id;
}

void PlaceStrip(int id, const StripPlace& place) {
  if (GameObject* o = SurfaceObject(id)) ApplyPlace(*o, place);
}

void ShowStrip(int id, bool visible) {
  if (GameObject* o = SurfaceObject(id)) o->SetActive(visible);
}

// Null for an unknown id, including 0, and for a surface whose object has been destroyed.
GameObject* SurfaceObject(int id) {
  Runtime& r = R();
  auto it = r.surfaces.find(id);
  return it == r.surfaces.end() ? nullptr : it->second.object.get();
}

void CloseSurface(int id, bool tapped) {
  Runtime& r = R();
  auto it = r.surfaces.find(id);
  if (it == r.surfaces.end()) return;
  GameObject* o = it->second.object.get();
  auto closed = std::move(it->second.events.closed);
  // The entry and the overlay slot are cleared before the callback is posted, so the callback can
  // open another overlay. A second close of the same id finds nothing, so `closed` runs once at
  // most.
  r.surfaces.erase(it);
  if (r.overlay == id) r.overlay = 0;
  if (o) Engine::current().Destroy(o);
  if (closed) Post(0, [closed, tapped] { closed(tapped); });
}

// Removes the surface like CloseSurface but discards its callbacks, for owners that want no
// closing event.
void DropSurface(int id) {
  Runtime& r = R();
  auto it = r.surfaces.find(id);
  if (it == r.surfaces.end()) return;
  GameObject* o = it->second.object.get();
  r.surfaces.erase(it);
  if (r.overlay == id) r.overlay = 0;
  if (o) Engine::current().Destroy(o);
}

void AdSurface::Close() { CloseSurface(surface, true); }

void AdSurface::Visit() {
  Runtime& r = R();
  auto it = r.surfaces.find(surface);
  if (it == r.surfaces.end() || !it->second.events.visited) return;
  // Copied, not moved: the surface stays open and may be visited again.
  Post(0, it->second.events.visited);
}

void AdPump::Update() {
  Runtime& r = R();
  const uint64_t epoch = r.epoch;
  const double now = Now();

  // Ids are gathered first because closing erases from the map being walked. They start at 1, so a
  // minus sign can mark the surfaces whose object has vanished.
  std::vector<int> timedOut;
  for (const auto& [id, s] : r.surfaces) {
    if (!s.object.get()) {
      timedOut.push_back(-id);  // gone without a close
    } else if (s.closeAt >= 0 && now >= s.closeAt - 1e-9) {
      timedOut.push_back(id);
    }
  }
  // Runs before the cutoff is taken, so closed callbacks posted here are delivered in this same
  // step.
  for (int id : timedOut) {
    if (id < 0)
      SurfaceGone(-id);
    else
      CloseSurface(id, false);
  }

  // What is due, earliest first; whatever the callbacks post waits for a later step.
  const uint64_t cutoff = r.seq;
  // A callback may make the runtime start over; the epoch then differs and the loop stops instead
  // of running the new queue.
  while (r.epoch == epoch) {
    auto best = r.queue.end();
    for (auto it = r.queue.begin(); it != r.queue.end(); ++it) {
      if (it->seq >= cutoff || it->due > now + 1e-9) continue;
      // At time 2, entries due at 2.0 (seq 3), 1.5 (seq 7) and 2.0 (seq 5) run in the order 7, 3,
      // 5.
      if (best == r.queue.end() || it->due < best->due || (it->due == best->due && it->seq < best->seq)) best = it;
    }
    if (best == r.queue.end()) break;
    // Moved out and erased before the call, because the callback may post, which can reallocate
    // the queue and invalidate `best`.
    auto fn = std::move(best->fn);
    r.queue.erase(best);
    if (fn) fn();
  }
}

void AdPump::OnDestroy() {
  Runtime& r = R();
  // Losing the current pump discards the surfaces and queued callbacks and raises the epoch. The
  // test keeps a pump that is not the current one from wiping live state.
  if (r.pump.get() == this) StartOver(r, r.engine);
}

void AdPump::Describe(Fields& f) {
  Runtime& r = R();
  int queued = static_cast<int>(r.queue.size());
  int overlay = r.overlay;
  f.Field("queued", queued);
  f.Field("overlay", overlay);
}

}  // namespace hx::ads
