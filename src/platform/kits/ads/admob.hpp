// Our simulated AdMob client: a request builder, banner views and interstitials (see
// ad_runtime.hpp for what "simulated" means). Events arrive from the pump, never inside the call.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/kits/ads/runtime.hpp"

namespace hx::admob {

void Configure(const ads::Behaviour& b);
const ads::Behaviour& behaviour();

class AdRequest {
 public:
  class Builder {
   public:
    Builder& AddExtra(std::string key, std::string value);
    AdRequest Build() const;

   private:
    std::vector<std::pair<std::string, std::string>> extras_;
  };
  const std::vector<std::pair<std::string, std::string>>& extras() const { return extras_; }

 private:
  std::vector<std::pair<std::string, std::string>> extras_;
};

enum class AdSize { Banner, MediumRectangle, IABBanner, Leaderboard, SmartBanner };
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdFailedToLoadEventArgs {
  std::string Message;
  std::string ToString() const { return "AdFailedToLoadEventArgs: " + Message; }
};

class BannerView {
 public:
  static std::shared_ptr<BannerView> Create(std::string adUnitId, AdSize size, AdPosition position);
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  std::function<void()> onAdLoaded;
  std::function<void(const AdFailedToLoadEventArgs&)> onAdFailedToLoad;
  std::function<void()> onAdClosed;
  std::function<void()> onAdLeavingApplication;

  // The banner appears at its position once loaded, unless hidden.
  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();  // no event after this

  bool visible() const { return visible_; }
  bool destroyed() const { return state_ == ads::AdState::Gone; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  // The banner's strip object once loaded ("AdMobBanner"), else none.
  GameObject* strip() const { return ads::SurfaceObject(strip_); }

 private:
  BannerView(std::string id, AdSize size, AdPosition position)
      : adUnitId_(std::move(id)), size_(size), position_(position) {}
  void Deliver(const std::function<void()>& fn);
  void Loaded();
  void Failed(const std::string& error);
  std::weak_ptr<BannerView> self_;
  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
  ads::AdState state_ = ads::AdState::Idle;
  bool visible_ = true;
  int strip_ = 0;
};

class InterstitialAd {
 public:
  static std::shared_ptr<InterstitialAd> Create(std::string adUnitId);
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  std::function<void()> onAdLoaded;
  std::function<void(const AdFailedToLoadEventArgs&)> onAdFailedToLoad;
  std::function<void()> onAdOpening;
  std::function<void()> onAdClosed;
  std::function<void()> onAdLeavingApplication;

  void LoadAd(const AdRequest& request);  // ignored while loading, showing or destroyed
  bool IsLoaded() const { return state_ == ads::AdState::Loaded; }
  // Opens the overlay when loaded and no other full-screen advertisement is open.
  void Show();
  void Destroy();  // no event after this

  bool showing() const { return state_ == ads::AdState::Showing; }
  bool destroyed() const { return state_ == ads::AdState::Gone; }

 private:
  explicit InterstitialAd(std::string id) : adUnitId_(std::move(id)) {}
  void Deliver(const std::function<void()>& fn);
  void Loaded();
  void Failed(const std::string& error);
  std::weak_ptr<InterstitialAd> self_;
  std::string adUnitId_;
  ads::AdState state_ = ads::AdState::Idle;
  int overlay_ = 0;
};

}  // namespace hx::admob
