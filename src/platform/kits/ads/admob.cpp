/*
 * Runs banners and interstitials on the shared ad runtime. LoadAd hands an object's state and its
 * Loaded and Failed members to ads::Load; a loaded banner opens its strip at once, while an
 * interstitial waits for Show. Each object is owned by its caller and holds a weak pointer to
 * itself, which surface callbacks lock, so an event for a freed object is dropped. Destroy sets
 * the state to Gone, which silences Deliver.
 */
#include "platform/kits/ads/admob.hpp"

namespace hx::admob {

namespace {

// One setting shared by banners and interstitials here. It is not tied to the engine, so it
// outlasts a change of engine until Configure replaces it.
ads::Behaviour& Config() {
  static ads::Behaviour b;
  return b;
}

std::string LoadError(const std::string& id) { return id.empty() ? "Invalid ad unit identifier." : "No fill."; }

ads::StripPlace Place(AdSize size, AdPosition position) {
  Vec2 px{320, 50};
  switch (size) {
    case AdSize::Banner:
      px = {320, 50};
      break;
    case AdSize::MediumRectangle:
      px = {300, 250};
      break;
    case AdSize::IABBanner:
      px = {468, 60};
      break;
    case AdSize::Leaderboard:
      px = {728, 90};
      break;
    case AdSize::SmartBanner:
      px = {0, 50};
      break;  // the screen's width
  }
  Vec2 anchor{0.5f, 1};
  switch (position) {
    case AdPosition::Top:
      anchor = {0.5f, 1};
      break;
    case AdPosition::Bottom:
      anchor = {0.5f, 0};
      break;
    case AdPosition::TopLeft:
      anchor = {0, 1};
      break;
    case AdPosition::TopRight:
      anchor = {1, 1};
      break;
    case AdPosition::BottomLeft:
      anchor = {0, 0};
      break;
    case AdPosition::BottomRight:
      anchor = {1, 0};
      break;
    case AdPosition::Center:
      anchor = {0.5f, 0.5f};
      break;
  }
  ads::StripPlace p;
  // Pivot and anchor are the same point, which keeps the strip inside the screen: for BottomRight,
  // {1, 0}, its lower right corner sits on the screen's.
  p.pivot = anchor;
  // A smart banner's anchors span x from 0 to 1, so its width of 0 adds nothing to the full width.
  // The other sizes pin both anchors to one point, which makes sizeDelta the plain size.
  p.anchorMin = size == AdSize::SmartBanner ? Vec2{0, anchor.y} : anchor;
  p.anchorMax = size == AdSize::SmartBanner ? Vec2{1, anchor.y} : anchor;
  p.sizeDelta = px;
  return p;
}

}  // namespace

void Configure(const ads::Behaviour& b) { Config() = b; }
const ads::Behaviour& behaviour() { return Config(); }

AdRequest::Builder& AdRequest::Builder::AddExtra(std::string key, std::string value) {
  extras_.emplace_back(std::move(key), std::move(value));
  return *this;
}

// Copies the extras, so the builder can go on being used without changing requests already built.
AdRequest AdRequest::Builder::Build() const {
  AdRequest r;
  r.extras_ = extras_;
  return r;
}

// ---- banner view --------------------------------------------------------------------------

std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, AdSize size, AdPosition position) {
  // The constructor is private, out of reach of make_shared.
  std::shared_ptr<BannerView> v(new BannerView(std::move(adUnitId), size, position));
  v->self_ = v;
  return v;
}

// Tests the state when the event arrives, not when it was queued, so one still waiting at Destroy
// is dropped.
void BannerView::Deliver(const std::function<void()>& fn) {
  if (!destroyed()) ads::Call(fn);
}

void BannerView::LoadAd(const AdRequest&) {
  ads::Load(*this, self_, &BannerView::state_, !adUnitId_.empty(), LoadError(adUnitId_), Config(), &BannerView::Loaded,
            &BannerView::Failed);
}

void BannerView::Loaded() {
  // A reload keeps the strip already on screen; a new one is opened only if there is none or its
  // object has been destroyed.
  if (!strip_ || !ads::SurfaceObject(strip_)) {
    ads::SurfaceEvents ev;
    std::weak_ptr<BannerView> w = self_;
    ev.visited = [w] {
      if (auto s = w.lock()) s->Deliver(s->onAdLeavingApplication);
    };
    strip_ = ads::OpenStrip("AdMobBanner", "AdMob banner (test ad)", Place(size_, position_), ev);
    // Applies a Hide made before the load finished.
    ads::ShowStrip(strip_, visible_);
  }
  Deliver(onAdLoaded);
}

void BannerView::Failed(const std::string& error) {
  if (onAdFailedToLoad) {
    // Calls a copy, so the handler may replace onAdFailedToLoad while it runs.
    auto call = onAdFailedToLoad;
    call(AdFailedToLoadEventArgs{error});
  }
}

// Before loading there is no strip to switch, and just the flag is kept for Loaded to apply.
void BannerView::Show() {
  if (destroyed()) return;
  visible_ = true;
  ads::ShowStrip(strip_, true);
}

void BannerView::Hide() {
  if (destroyed()) return;
  visible_ = false;
  ads::ShowStrip(strip_, false);
}

void BannerView::Destroy() {
  if (strip_) ads::DropSurface(strip_);
  strip_ = 0;
  state_ = ads::AdState::Gone;
}

// ---- interstitial -------------------------------------------------------------------------

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string adUnitId) {
  std::shared_ptr<InterstitialAd> ad(new InterstitialAd(std::move(adUnitId)));
  ad->self_ = ad;
  return ad;
}

void InterstitialAd::Deliver(const std::function<void()>& fn) {
  if (!destroyed()) ads::Call(fn);
}

void InterstitialAd::LoadAd(const AdRequest&) {
  ads::Load(*this, self_, &InterstitialAd::state_, !adUnitId_.empty(), LoadError(adUnitId_), Config(),
            &InterstitialAd::Loaded, &InterstitialAd::Failed);
}

void InterstitialAd::Loaded() { Deliver(onAdLoaded); }

void InterstitialAd::Failed(const std::string& error) {
  if (onAdFailedToLoad) {
    auto call = onAdFailedToLoad;
    call(AdFailedToLoadEventArgs{error});
  }
}

void InterstitialAd::Show() {
  if (state_ != ads::AdState::Loaded) return;
  std::weak_ptr<InterstitialAd> w = self_;
  ads::SurfaceEvents ev;
  ev.closed = [w](bool) {
    auto self = w.lock();
    // Destroy may have run after the overlay closed but before this queued call; the state is then
    // Gone and nothing is reported.
    if (!self || self->state_ != ads::AdState::Showing) return;
    // Set before the handler runs, so showing() is already false inside it.
    self->state_ = ads::AdState::Shown;
    self->overlay_ = 0;
    self->Deliver(self->onAdClosed);
  };
  ev.visited = [w] {
    if (auto self = w.lock()) self->Deliver(self->onAdLeavingApplication);
  };
  overlay_ = ads::OpenOverlay("Advertisement\nAdMob interstitial (test ad)", Config().showSeconds, ev);
  // Another overlay is open. The state stays Loaded, so Show can be tried again later.
  if (!overlay_) return;
  state_ = ads::AdState::Showing;
  // Posted, so the handler never runs inside Show.
  ads::Post(0, [w] {
    if (auto self = w.lock()) self->Deliver(self->onAdOpening);
  });
}

void InterstitialAd::Destroy() {
  if (overlay_) ads::DropSurface(overlay_);
  overlay_ = 0;
  state_ = ads::AdState::Gone;
}

}  // namespace hx::admob
