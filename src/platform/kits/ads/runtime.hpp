// What our three simulated ad-network clients share: how a network behaves, the queue that
// hands their callbacks to the main thread, the full-screen overlay and the banner strips.
//
// The clients never touch the network. A load completes after a configured delay, and fills or
// fails by a fill rate drawn from the seeded generator, so a headless run repeats exactly.
// Callbacks are never run inside the call that caused them: they are queued and delivered by
// the pump's per-frame step ("AdNetworks", kept alive). Delays count unscaled seconds, because
// advertisements keep loading and closing while the game is paused.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"

namespace hx::ads {

struct Behaviour {
  float fillRate = 1;     // chance 0..1 that a load fills
  float loadSeconds = 1;  // until a load completes
  float showSeconds = 5;  // a full-screen advertisement closes by itself after this long
};

// A load fills: drawn from hx::Random, except that 0 never and 1 always fills without a draw.
bool DrawFill(float fillRate);

// Runs `fn` from the pump once `delay` unscaled seconds have passed (0: at the next pump step).
void Post(double delay, std::function<void()> fn);

// Changes whenever the clients' state starts over (a new engine, or the pump went away); the
// clients keep their process-wide state tagged with it.
uint64_t Epoch();

// Makes sure the pump exists in the running engine.
void EnsurePump();

// --- screen surfaces -------------------------------------------------------------------------
struct SurfaceEvents {
  std::function<void(bool tapped)> closed;  // the player tapped "Close", or it timed out
  std::function<void()> visited;            // the player tapped the advertisement
};

// The full-screen overlay "AdOverlay" with a "Close" and a "Visit" button. One at a time:
// returns 0 when one is open already. `autoClose` < 0 never closes by itself.
// While it is open, this frame's input goes to it alone: the back key closes it.
int OpenOverlay(std::string_view caption, double autoClose, SurfaceEvents events);
constexpr int kOverlaySortingOrder = 30000;
bool OverlayOpen();

struct StripPlace {
  Vec2 anchorMin{0, 1}, anchorMax{1, 1}, pivot{0.5f, 1};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{0, 50};
};
// A banner strip: a UI object at its place, tappable.
int OpenStrip(std::string name, std::string_view caption, const StripPlace& place, SurfaceEvents events);
void PlaceStrip(int id, const StripPlace& place);
void ShowStrip(int id, bool visible);

// Closes an overlay or a strip: its object goes, and its `closed` callback is posted.
void CloseSurface(int id, bool tapped = false);
// Removes a surface without any callback (its client is gone).
void DropSurface(int id);
GameObject* SurfaceObject(int id);

// On every surface object: the buttons' actions.
class AdSurface : public Component {
  HX_COMPONENT(AdSurface)
 public:
  int surface = 0;
  void Close();
  void Visit();
  void Operations(Ops& ops) override {
    ops.Add("Close", &AdSurface::Close);
    ops.Add("Visit", &AdSurface::Visit);
  }
  void Describe(Fields& f) override { f.Field("surface", surface); }
};

// Delivers what is due, and closes overlays whose time is up.
class AdPump : public Component {
  HX_COMPONENT(AdPump)
 public:
  void Update() override;
  void OnDestroy() override;
  void Describe(Fields& f) override;
};

// The object an ad's callbacks belong to: once it is destroyed, they stop. An ad that was
// never given one always calls back.
class CallbackOwner {
 public:
  void Register(GameObject& owner) {
    registered_ = true;
    owner_ = owner.ref();
  }
  bool Alive() const { return !registered_ || owner_.get(); }

 private:
  bool registered_ = false;
  Ref<GameObject> owner_;
};

// Where one advertisement is in its life, the same for every client's interstitials and banners.
enum class AdState { Idle, Loading, Loaded, Failed, Showing, Shown, Gone };

// A load, as every client makes one: unless one is under way, the advertisement is showing or it
// is gone, it becomes Loading and the fill is drawn now (never when it is not `ready`). After the
// load time, from the pump, an advertisement still loading becomes Loaded and hears `loaded`, or
// Failed and hears `failed` with `error` (said as it stood when the load was asked for).
template <class Ad>
void Load(Ad& ad, const std::weak_ptr<Ad>& w, AdState Ad::*state, bool ready, std::string error, const Behaviour& b,
          void (Ad::*loaded)(), void (Ad::*failed)(const std::string&)) {
  AdState& s = ad.*state;
  if (s == AdState::Gone || s == AdState::Loading || s == AdState::Showing) return;
  s = AdState::Loading;
  const bool fill = ready && DrawFill(b.fillRate);
  Post(b.loadSeconds, [w, state, fill, error = std::move(error), loaded, failed] {
    auto self = w.lock();  // held to the end: a callback may let its client go
    if (!self || (*self).*state != AdState::Loading) return;
    (*self).*state = fill ? AdState::Loaded : AdState::Failed;
    if (fill)
      ((*self).*loaded)();
    else
      ((*self).*failed)(error);
  });
}

// Runs a callback from a copy: the callback may replace the member it runs from.
inline void Call(const std::function<void()>& fn) {
  if (!fn) return;
  auto call = fn;
  call();
}

}  // namespace hx::ads
