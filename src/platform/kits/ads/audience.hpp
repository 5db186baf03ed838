// Our simulated Audience Network client: interstitials and a banner view (see ad_runtime.hpp
// for what "simulated" means). Callbacks arrive from the pump, never inside the call.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/kits/ads/runtime.hpp"

namespace hx::audience {

enum class AdPosition { CUSTOM = 0, TOP = 1, BOTTOM = 2 };
enum class AdSize { BANNER_HEIGHT_50, BANNER_HEIGHT_90, RECTANGLE_HEIGHT_250 };

void Configure(const ads::Behaviour& b);
const ads::Behaviour& behaviour();

// Once per process; later calls do nothing. Loads fail until it has run.
void InitializeSdk();
bool sdkInitialized();

class InterstitialAd {
 public:
  static std::shared_ptr<InterstitialAd> Create(std::string placementId);
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  // Callbacks stop once the registered object is destroyed.
  void Register(GameObject& owner);
  std::function<void()> onLoaded;
  std::function<void(const std::string& error)> onFailed;
  std::function<void()> onImpression;
  std::function<void()> onClicked;
  std::function<void()> onClosed;

  void LoadAd();  // ignored while a load is under way or after Dispose
  // Opens the overlay; false when nothing is loaded, it was shown already, or another
  // full-screen advertisement is open.
  bool Show();
  void Dispose();  // no callback after this

  bool isLoaded() const { return state_ == ads::AdState::Loaded; }
  bool disposed() const { return state_ == ads::AdState::Gone; }
  const std::string& placementId() const { return placementId_; }

 private:
  explicit InterstitialAd(std::string id) : placementId_(std::move(id)) {}
  bool Wanted() const;
  void Deliver(const std::function<void()>& fn);
  void Loaded();
  void Failed(const std::string& error);
  std::weak_ptr<InterstitialAd> self_;
  std::string placementId_;
  ads::AdState state_ = ads::AdState::Idle;
  ads::CallbackOwner owner_;
  int overlay_ = 0;
};

class AdView {
 public:
  static std::shared_ptr<AdView> Create(std::string placementId, AdSize size);
  AdView(const AdView&) = delete;
  AdView& operator=(const AdView&) = delete;

  void Register(GameObject& owner);
  std::function<void()> onLoaded;
  std::function<void(const std::string& error)> onFailed;
  std::function<void()> onImpression;
  std::function<void()> onClicked;

  void LoadAd();
  // Places the loaded banner at the top or the bottom (CUSTOM: at the top edge), or `y` units
  // below the top. False before it has loaded.
  bool Show(AdPosition position);
  bool Show(double y);
  bool IsValid() const;  // loaded and not disposed
  void Dispose();
  bool exists() const { return state_ != ads::AdState::Gone; }

  AdSize size() const { return size_; }
  // The banner's strip object once loaded ("AudienceBanner"), else none.
  GameObject* strip() const { return ads::SurfaceObject(strip_); }

 private:
  AdView(std::string id, AdSize size) : placementId_(std::move(id)), size_(size) {}
  bool Wanted() const;
  void Deliver(const std::function<void()>& fn);
  void Loaded();
  void Failed(const std::string& error);
  bool ShowAt(const ads::StripPlace& place);
  std::weak_ptr<AdView> self_;
  std::string placementId_;
  AdSize size_;
  ads::AdState state_ = ads::AdState::Idle;
  ads::CallbackOwner owner_;
  int strip_ = 0;
};

}  // namespace hx::audience
