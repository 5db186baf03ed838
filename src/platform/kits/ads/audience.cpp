/*
 * Runs interstitials and banner views on the shared ad runtime, behind an SDK flag that holds for
 * one runtime epoch. InitializeSdk has to come before LoadAd, which passes the flag and the
 * placement id on as the condition for success. Loading shows nothing by itself: both kinds appear
 * only through Show, which needs the Loaded state. Events pass through Wanted, so they stop after
 * Dispose or once the registered owner is gone.
 */
#include "platform/kits/ads/audience.hpp"

namespace hx::audience {

namespace {

ads::Behaviour& Config() {
  static ads::Behaviour b;
  return b;
}

struct Sdk {
  uint64_t epoch = 0;
  bool initialized = false;
};

Sdk& sdk() {
  static Sdk s;
  // The runtime's epochs start at 1, so the default 0 never matches and the first call sets the
  // record. When the runtime starts over, the epoch moves on and the SDK counts as uninitialised
  // again.
  if (s.epoch != ads::Epoch()) s = Sdk{ads::Epoch(), false};
  return s;
}

// A missing initialisation is reported ahead of an empty id when both apply.
std::string LoadError(bool initialized, const std::string& id) {
  if (!initialized) return "The Audience Network SDK is not initialised.";
  if (id.empty()) return "No placement identifier.";
  return "No fill.";
}

ads::StripPlace Place(AdSize size, bool bottom, double y) {
  ads::StripPlace p;
  const float h = size == AdSize::BANNER_HEIGHT_90 ? 90.0f : size == AdSize::RECTANGLE_HEIGHT_250 ? 250.0f : 50.0f;
  const float w = size == AdSize::RECTANGLE_HEIGHT_250 ? 300.0f : 0.0f;  // 0: the screen's width
  // The 300-wide rectangle is centred with both anchors at 0.5. For the other sizes the anchors
  // run from 0 to 1, so a width of 0 fills the screen.
  const float x0 = w > 0 ? 0.5f : 0.0f, x1 = w > 0 ? 0.5f : 1.0f;
  if (bottom) {
    p.anchorMin = {x0, 0};
    p.anchorMax = {x1, 0};
    p.pivot = {0.5f, 0};
  } else {
    p.anchorMin = {x0, 1};
    p.anchorMax = {x1, 1};
    p.pivot = {0.5f, 1};
    // Anchored positions grow upwards, so a y of 100 becomes -100, below the top edge. The bottom
    // placement ignores y.
    p.anchoredPosition = {0, -static_cast<float>(y)};
  }
  p.sizeDelta = {w, h};
  return p;
}

}  // namespace

void Configure(const ads::Behaviour& b) { Config() = b; }
const ads::Behaviour& behaviour() { return Config(); }

// Without an engine there is nothing to hold the pump, and the flag is left as it was.
void InitializeSdk() {
  if (!Engine::currentOrNull()) return;
  ads::EnsurePump();
  sdk().initialized = true;
}

bool sdkInitialized() { return sdk().initialized; }

// ---- interstitial -------------------------------------------------------------------------

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string placementId) {
  std::shared_ptr<InterstitialAd> ad(new InterstitialAd(std::move(placementId)));
  ad->self_ = ad;
  return ad;
}

void InterstitialAd::Register(GameObject& owner) { owner_.Register(owner); }

bool InterstitialAd::Wanted() const { return state_ != ads::AdState::Gone && owner_.Alive(); }

void InterstitialAd::Deliver(const std::function<void()>& fn) {
  if (Wanted()) ads::Call(fn);
}

void InterstitialAd::LoadAd() {
  // The flag and the id are read at the time of this call; initialising afterwards does not help a
  // load already started.
  ads::Load(*this, self_, &InterstitialAd::state_, sdkInitialized() && !placementId_.empty(),
            LoadError(sdkInitialized(), placementId_), Config(), &InterstitialAd::Loaded, &InterstitialAd::Failed);
}

void InterstitialAd::Loaded() { Deliver(onLoaded); }

// Takes an argument, so it cannot go through Deliver and repeats its Wanted test. The handler is
// copied because it may replace onFailed while running.
void InterstitialAd::Failed(const std::string& error) {
  if (Wanted() && onFailed) {
    auto call = onFailed;
    call(error);
  }
}

bool InterstitialAd::Show() {
  if (state_ != ads::AdState::Loaded) return false;
  std::weak_ptr<InterstitialAd> w = self_;
  ads::SurfaceEvents ev;
  // The overlay keeps a shown advertisement alive: its client may let go of it (a newer request
  // replaces it) and must still hear that it closed.
  ev.closed = [keep = self_.lock()](bool) {
    InterstitialAd* self = keep.get();
    // Dispose may come between the closing of the overlay and this queued call, leaving the state
    // Gone.
    if (!self || self->state_ != ads::AdState::Showing) return;
    self->state_ = ads::AdState::Shown;
    self->overlay_ = 0;
    self->Deliver(self->onClosed);
  };
  ev.visited = [w] {
    if (auto self = w.lock()) self->Deliver(self->onClicked);
  };
  overlay_ = ads::OpenOverlay("Advertisement\nAudience Network interstitial (test ad)", Config().showSeconds, ev);
  // The advertisement stays Loaded when another overlay blocks it, so a later Show can succeed.
  if (!overlay_) return false;
  state_ = ads::AdState::Showing;
  ads::Post(0, [w] {
    if (auto self = w.lock()) self->Deliver(self->onImpression);
  });
  return true;
}

// Dropping the surface also frees its closed callback, and with it the strong reference that kept
// this object alive. onClosed is not called.
void InterstitialAd::Dispose() {
  if (overlay_) ads::DropSurface(overlay_);
  overlay_ = 0;
  state_ = ads::AdState::Gone;
}

// ---- banner view --------------------------------------------------------------------------

std::shared_ptr<AdView> AdView::Create(std::string placementId, AdSize size) {
  std::shared_ptr<AdView> v(new AdView(std::move(placementId), size));
  v->self_ = v;
  return v;
}

void AdView::Register(GameObject& owner) { owner_.Register(owner); }

bool AdView::Wanted() const { return state_ != ads::AdState::Gone && owner_.Alive(); }

void AdView::Deliver(const std::function<void()>& fn) {
  if (Wanted()) ads::Call(fn);
}

void AdView::LoadAd() {
  ads::Load(*this, self_, &AdView::state_, sdkInitialized() && !placementId_.empty(),
            LoadError(sdkInitialized(), placementId_), Config(), &AdView::Loaded, &AdView::Failed);
}

void AdView::Loaded() { Deliver(onLoaded); }

void AdView::Failed(const std::string& error) {
  // A failed reload also takes the previous banner off the screen.
  if (strip_) ads::DropSurface(strip_);
  strip_ = 0;
  if (Wanted() && onFailed) {
    auto call = onFailed;
    call(error);
  }
}

bool AdView::Show(AdPosition position) {
  switch (position) {
    case AdPosition::CUSTOM:
    case AdPosition::TOP:
      return ShowAt(Place(size_, false, 0));
    case AdPosition::BOTTOM:
      return ShowAt(Place(size_, true, 0));
  }
  // Reached only by a value outside the enumeration.
  return false;
}

bool AdView::Show(double y) { return ShowAt(Place(size_, false, y)); }

// Showing leaves the state Loaded, so a banner can be shown repeatedly. While its strip exists it
// is only moved, without another onImpression; if the strip's object was destroyed, a new one is
// opened.
bool AdView::ShowAt(const ads::StripPlace& place) {
  if (state_ != ads::AdState::Loaded) return false;
  if (strip_ && ads::SurfaceObject(strip_)) {
    ads::PlaceStrip(strip_, place);
    return true;
  }
  std::weak_ptr<AdView> w = self_;
  ads::SurfaceEvents ev;
  ev.visited = [w] {
    if (auto self = w.lock()) self->Deliver(self->onClicked);
  };
  strip_ = ads::OpenStrip("AudienceBanner", "Audience Network banner (test ad)", place, ev);
  // Posted so that onImpression arrives after Show has returned.
  ads::Post(0, [w] {
    if (auto self = w.lock()) self->Deliver(self->onImpression);
  });
  return strip_ != 0;
}

bool AdView::IsValid() const { return state_ == ads::AdState::Loaded; }

void AdView::Dispose() {
  if (strip_) ads::DropSurface(strip_);
  strip_ = 0;
  state_ = ads::AdState::Gone;
}

}  // namespace hx::audience
