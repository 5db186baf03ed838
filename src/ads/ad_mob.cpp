/*
 * Requests a banner and an interstitial from the AdMob client, logs their events and keeps a fresh
 * interstitial coming. Each request replaces the previous object and starts loading at once, and a
 * requested interstitial is shown at most once. A close or a failed load leads back through
 * ReinitializeIterstitial to a new request with the stored identifier, until too many failures set
 * interstitialStopped and showing is refused from then on.
 */
#include "ads/ad_mob.hpp"

#include "platform/engine/log.hpp"

namespace heliops {

using hx::Log;

hx::admob::AdRequest AdMob::createAdRequest() const {
  return hx::admob::AdRequest::Builder().AddExtra("color_bg", "9B30FF").Build();
}

// The old view is destroyed before the pointer is overwritten, so a repeated request leaves one
// banner. The handlers are set before LoadAd, so no event of the load can be missed.
void AdMob::RequestBanner(const std::string& adID, hx::admob::AdSize adSize, hx::admob::AdPosition adPosition) {
  if (bannerView) bannerView->Destroy();
  bannerView = hx::admob::BannerView::Create(adID, adSize, adPosition);
  bannerView->onAdLoaded = [] {
    Log::Write("HandleAdLoaded event received.");
    Log::Write("HandleAdOpened event received");
  };
  bannerView->onAdFailedToLoad = [](const hx::admob::AdFailedToLoadEventArgs& args) {
    Log::Write("HandleFailedToReceiveAd event received with message: " + args.Message);
  };
  bannerView->onAdClosed = [] { Log::Write("HandleAdClosed event received"); };
  bannerView->onAdLeavingApplication = [] { Log::Write("HandleAdLeftApplication event received"); };
  bannerView->LoadAd(createAdRequest());
}

void AdMob::RequestInterstitial(const std::string& adID) {
  if (interstitial) interstitial->Destroy();
  interstitialID = adID;
  interstitial = hx::admob::InterstitialAd::Create(adID);
  // The events arrive from the ad pump on the main thread, while this wrapper's owner lives:
  // the owner destroys the interstitial before it goes.
  interstitial->onAdLoaded = [] { Log::Write("HandleInterstitialLoaded event received."); };
  interstitial->onAdFailedToLoad = [this](const hx::admob::AdFailedToLoadEventArgs& args) {
    HandleInterstitialFailedToLoad(args);
  };
  interstitial->onAdOpening = [] { Log::Write("HandleInterstitialOpened event received"); };
  interstitial->onAdClosed = [this] { HandleInterstitialClosed(); };
  interstitial->onAdLeavingApplication = [] { Log::Write("HandleInterstitialLeftApplication event received"); };
  interstitial->LoadAd(createAdRequest());
  interstitialShowed = false;
}

void AdMob::ReinitializeIterstitial() {
  if (interstitial) interstitial->Destroy();
  // The argument refers to interstitialID itself; the assignment inside is then a self-assignment,
  // which leaves a std::string unchanged.
  RequestInterstitial(interstitialID);
  interstitialShowed = false;
}

bool AdMob::ShowInterstitial() {
  if (interstitialShowed || interstitialStopped) {
    Log::Write("Interstitial already showed");
    return false;
  }
  if (interstitial && interstitial->IsLoaded()) {
    interstitial->Show();
    // Another full-screen advertisement may be open: then nothing was shown.
    if (!interstitial->showing()) return false;
    interstitialShowed = true;
    return true;
  }
  Log::Write("Interstitial is not ready yet.");
  return false;
}

void AdMob::DestroyAll() {
  if (bannerView) bannerView->Destroy();
  if (interstitial) interstitial->Destroy();
}

void AdMob::HandleInterstitialFailedToLoad(const hx::admob::AdFailedToLoadEventArgs& args) {
  Log::Write("HandleInterstitialFailedToLoad event received with message: " + args.Message);
  Log::Write(args.ToString());
  // c is the count before this failure: failures 1 to 20 see 0 to 19 and request again, and the
  // 21st sees 20 and stops. Successful loads in between do not lower it.
  const int c = interstitialFailedCounter;
  interstitialFailedCounter = c + 1;
  if (c < kMaxReRequests) {
    ReinitializeIterstitial();
  } else {
    interstitialStopped = true;
  }
}

void AdMob::HandleInterstitialClosed() {
  Log::Write("HandleInterstitialClosed event received");
  ReinitializeIterstitial();
}

}  // namespace heliops
