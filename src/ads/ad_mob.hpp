// The small wrapper over the AdMob client that the advertising singleton owns: one banner and
// one interstitial, re-requested after a close and after each of the first 20 failed loads.
#pragma once
#include <memory>
#include <string>

#include "platform/kits/ads/ads.hpp"

namespace heliops {

class AdMob {
 public:
  AdMob() = default;
  AdMob(const AdMob&) = delete;
  AdMob& operator=(const AdMob&) = delete;

  std::shared_ptr<hx::admob::BannerView> bannerView;  // current banner, or none

  hx::admob::AdRequest createAdRequest() const;
  void RequestBanner(const std::string& adID, hx::admob::AdSize adSize, hx::admob::AdPosition adPosition);
  void RequestInterstitial(const std::string& adID);
  void ReinitializeIterstitial();
  bool ShowInterstitial();
  // Destroys the banner and the interstitial (the owner is going away).
  void DestroyAll();

  const std::shared_ptr<hx::admob::InterstitialAd>& currentInterstitial() const { return interstitial; }
  bool showed() const { return interstitialShowed; }
  bool stopped() const { return interstitialStopped; }
  int failedCounter() const { return interstitialFailedCounter; }
  const std::string& unitID() const { return interstitialID; }

  // A load failure gives up after this many re-requests.
  static constexpr int kMaxReRequests = 20;

 private:
  void HandleInterstitialFailedToLoad(const hx::admob::AdFailedToLoadEventArgs& args);
  void HandleInterstitialClosed();

  std::shared_ptr<hx::admob::InterstitialAd> interstitial;
  bool interstitialShowed = false;
  bool interstitialStopped = false;
  int interstitialFailedCounter = 0;  // never reset
  std::string interstitialID;
};

}  // namespace heliops
