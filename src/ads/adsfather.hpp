// The game's one advertising object. It lives from the first scene that holds it to the end of
// the process; copies brought in by later scenes destroy themselves. Callers fetch Instance()
// and ask it for a placement, the banner or a rewarded video; with no singleton the request is
// dropped.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ad_mob.hpp"
#include "ads/ad_network.hpp"
#include "ads/ad_sequence.hpp"
#include "platform/engine/engine.hpp"
#include "platform/kits/ads/ads.hpp"

namespace heliops {

enum class ScreenOrientation { Unknown, Portrait, Landscape };

class adsfather : public hx::Component {
  HX_COMPONENT(adsfather)
 public:
  adsfather();
  adsfather(const adsfather& o);  // a copy takes the scene author's fields, none of the state

  static hx::EngineRef<adsfather> _instance;
  static adsfather* Instance();

  // Scene author's settings.
  bool admobBanner = false;
  float minInterval = 0;  // seconds of real time at least between two full-screen advertisements
  BannerSize admobBannerSize = BannerSize::SmartBanner;
  hx::admob::AdPosition admobBannerPosition = hx::admob::AdPosition::Bottom;
  std::vector<AdSequence> adSequences;
  hx::audience::AdPosition FBBannerPOS = hx::audience::AdPosition::TOP;
  AndroidStore androidStore = AndroidStore::Google;
  std::string gpfbInterstitialID, gpfbbannerID, gpAdmobBannerID, gpAdmobInterstitialID, gpVidoraAdsID;

  int money = 0;  // rewarded-video rewards of this process

  // The video network's placement for rewarded videos.
  static constexpr std::string_view kRewardedPlacement = "rewardedVideo";
  static constexpr int kReward = 100;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void initialize();
  void ShowSequence(int n);
  void ShowADMOBBanner();
  void HideADMOBBanner();
  void ShowVidoraRewardedVideo();
  bool showAdNetwork(AdNetwork network);
  void LoadInterstitial();
  void ShowInterstitial();
  void myfbad();
  void LoadFBBanner();
  void showfbbanner();
  void hidefbbanner();
  void ChangePosition();
  void initializeAdmobBanner();
  // The engine's "rectangle changed size": the screen was resized or turned.
  void OnRectTransformDimensionsChange();

  // Read-only views for tests and the debug overlay.
  bool interstitialLoaded() const { return isLoaded; }
  bool isInitialized() const { return initialized; }
  const AdMob& admob() const { return *adMob; }
  const std::shared_ptr<hx::audience::InterstitialAd>& fbInterstitial() const { return interstitialAd; }
  const std::shared_ptr<hx::audience::AdView>& fbBanner() const { return adView; }
  hx::audience::AdPosition adViewPosition() const { return currentAdViewPosition; }

  void Operations(hx::Ops& ops) override;
  void Describe(hx::Fields& f) override;

 private:
  void SetAdViewPosition(hx::audience::AdPosition position);
  void initializeAdmobInterstitial();
  void InitializeVideo();

  std::string admobBannerID, admobInterstitialID, fbInterstitialID, fbbannerID, vidoraAdsID;
  bool initialized = false;
  bool initAdmobBanner = false, initAdmobInterstitial = false;
  bool bannerAskedWhileOff = false;  // its request drew no fill, whatever the network would give now
  std::shared_ptr<hx::audience::InterstitialAd> interstitialAd;
  bool isLoaded = false;
  std::shared_ptr<hx::audience::AdView> adView;
  hx::audience::AdPosition currentAdViewPosition = hx::audience::AdPosition::CUSTOM;
  ScreenOrientation currentScreenOrientation = ScreenOrientation::Unknown;
  std::unique_ptr<AdMob> adMob;
  bool leaving = false;  // a copy that destroyed itself at creation
  int screenW = 0, screenH = 0;
  double lastFullScreen = -1;  // unscaled time of the last one shown; < 0: none yet
};

}  // namespace heliops
