/*
 * Runs the game's advertising from one object kept across scene loads: full-screen placements, two
 * kinds of banner and rewarded videos. Awake or Instance() settles which object that is and calls
 * initialize(), which copies the identifiers that later requests read. ShowSequence turns a
 * placement number into a network, and showAdNetwork tries it and reports whether the fallback is
 * needed. Results of the audience network's loads and of rewarded videos arrive through callbacks,
 * which look the object up again because it may be gone by then.
 */
#include "ads/adsfather.hpp"

#include "ads/ad_settings.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/input/input.hpp"
#include "platform/kits/ads/ads.hpp"
#include "progress/keys.hpp"

namespace heliops {

using hx::Log;

hx::EngineRef<adsfather> adsfather::_instance;

namespace {

// A square screen counts as landscape: 600 by 600 passes the >= test.
ScreenOrientation OrientationNow() {
  return hx::Screen::width() >= hx::Screen::height() ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
}

}  // namespace

adsfather::adsfather() : adMob(std::make_unique<AdMob>()) {}

// AdMob sits in a unique_ptr and cannot be shared, so the copy makes its own. Loaded
// advertisements and the init flags keep their defaults, so the copy makes its own requests.
adsfather::adsfather(const adsfather& o)
    : hx::Component(o),
      admobBanner(o.admobBanner),
      admobBannerSize(o.admobBannerSize),
      admobBannerPosition(o.admobBannerPosition),
      adSequences(o.adSequences),
      FBBannerPOS(o.FBBannerPOS),
      androidStore(o.androidStore),
      gpfbInterstitialID(o.gpfbInterstitialID),
      gpfbbannerID(o.gpfbbannerID),
      gpAdmobBannerID(o.gpAdmobBannerID),
      gpAdmobInterstitialID(o.gpAdmobInterstitialID),
      gpVidoraAdsID(o.gpVidoraAdsID),
      adMob(std::make_unique<AdMob>()) {}

// Also finds the object when its Awake has not run yet, by searching the scene and skipping copies
// on their way out. Returns null without an engine or a usable object, so callers must check.
// initialize() returns early after its first full run, so calling it each time is cheap.
adsfather* adsfather::Instance() {
  adsfather* a = _instance.get();
  if (!a) {
    if (hx::Engine* e = hx::Engine::currentOrNull()) {
      for (adsfather* found : e->FindObjectsOfType<adsfather>()) {
        if (found->leaving) continue;
        a = found;
        _instance = a;
        e->DontDestroyOnLoad(&a->gameObject());
        break;
      }
    }
  }
  if (a) a->initialize();
  return a;
}

void adsfather::Awake() {
  hx::audience::InitializeSdk();
  // Recorded here so that the first Update compares with a real size and does not report a change.
  screenW = hx::Screen::width();
  screenH = hx::Screen::height();
  adsfather* current = _instance.get();
  if (!current) {
    _instance = this;
    initialize();
    hx::Engine::current().DontDestroyOnLoad(&gameObject());
    return;
  }
  if (current != this) {
    // A later scene's copy: the first one keeps its placement counters.
    leaving = true;
    // Start, Update and Instance() all test leaving, so the copy stays inert if any of them still
    // meets it before it is gone.
    hx::Destroy(&gameObject());
  }
}

void adsfather::Start() {
  if (leaving) return;
  money = 0;
  _instance = this;
  // Must come before LoadInterstitial, which reads the fbInterstitialID copied there.
  initialize();
  hx::Engine::current().DontDestroyOnLoad(&gameObject());
  LoadInterstitial();
}

void adsfather::Update() {
  if (leaving) return;
  const int w = hx::Screen::width(), h = hx::Screen::height();
  if (w != screenW || h != screenH) {
    screenW = w;
    screenH = h;
    OnRectTransformDimensionsChange();
  }
}

void adsfather::OnDestroy() {
  if (interstitialAd) interstitialAd->Dispose();
  Log::Write("InterstitialAdTest was destroyed!");
  if (adView && adView->exists()) adView->Dispose();
  adMob->DestroyAll();
  // A departing copy must not clear the reference to the object that stays.
  if (_instance.get() == this) _instance.reset();
}

// Takes effect once. A change to the gp identifiers after that no longer reaches the working
// copies used by the requests. The identifiers are copied before the banner is requested, because
// that request reads admobBannerID.
void adsfather::initialize() {
  Log::Write("initialize called...");
  if (initialized) return;
  // Only the Google store's identifiers exist.
  admobBannerID = gpAdmobBannerID;
  admobInterstitialID = gpAdmobInterstitialID;
  fbInterstitialID = gpfbInterstitialID;
  fbbannerID = gpfbbannerID;
  vidoraAdsID = gpVidoraAdsID;
  if (admobBanner) initializeAdmobBanner();
  initialized = true;
}

// One request for placement n; an unknown number or switched-off advertisements end it without
// touching the rotation. With minInterval 30 and the last advertisement at 100 s, a request at 120
// s is dropped, while one at 130 s goes on.
void adsfather::ShowSequence(int n) {
  if (n < 0 || n >= static_cast<int>(adSequences.size())) return;
  if (!adsettings::Enabled()) return;
  const double now = hx::Time::unscaledTime();
  // Too soon after the last one: this request is dropped and the rotation stays where it is.
  if (minInterval > 0 && lastFullScreen >= 0 && now - lastFullScreen < minInterval - hx::Time::kTolerance) {
    Log::Write("Ad placement " + std::to_string(n) + ": within the minimum interval; nothing shown.");
    return;
  }
  AdSequence& s = adSequences[static_cast<std::size_t>(n)];
  const int length = static_cast<int>(s.adSequence.size());
  if (length == 0) {
    Log::Write("Ad placement " + std::to_string(n) + " has no networks; nothing to show.");
    return;
  }
  // A stored count can be out of range for this list, so it restarts at 0 before being used as an
  // index.
  if (s.Count() < 0 || s.Count() >= length) s.SetCount(0);
  const AdNetwork current = s.adSequence[static_cast<std::size_t>(s.Count())];
  // Returns before the count advances, so the request after a skipped one still gets the same
  // network.
  if (s.skipFirst && s.IsFirst()) return;
  // Advances whether or not the network then shows anything. With three networks and count 2, the
  // third is tried now and the count wraps to 0; the log line below prints that new count beside
  // the network being tried.
  s.SetCount((s.Count() + 1) % length);
  Log::Write("Ad placement " + std::to_string(n) + ": count " + std::to_string(s.Count()) + ", network " +
             std::string(NetworkName(current)));
  // EMPTY succeeds without showing anything, so it is excluded on both branches and does not start
  // the minimum interval. A fallback equal to the network that just failed is not tried a second
  // time.
  const bool shown = showAdNetwork(current)
                         ? current != AdNetwork::EMPTY
                         : s.failOver != current && showAdNetwork(s.failOver) && s.failOver != AdNetwork::EMPTY;
  if (shown) lastFullScreen = now;
}

// False means the network could not show now and the caller should use its fallback. True means
// the turn is done, which includes EMPTY, where nothing is shown.
bool adsfather::showAdNetwork(AdNetwork network) {
  switch (network) {
    case AdNetwork::FACEBOOKINTERTIAL: {
      if (!isLoaded) {
        // The load serves a later request; this one goes to the fallback.
        LoadInterstitial();
        return false;
      }
      // Nothing shows while another full-screen advertisement is open; the loaded one waits.
      const bool shown = interstitialAd && interstitialAd->Show();
      if (shown) isLoaded = false;
      return shown;
    }
    case AdNetwork::ADMOBINTERSTITIAL:
      initializeAdmobInterstitial();
      return adMob->ShowInterstitial();
    case AdNetwork::VIDORAADS:
      InitializeVideo();
      if (hx::video::isSupported() && hx::video::IsReady() && !hx::ads::OverlayOpen()) {
        hx::video::Show();
        return true;
      }
      return false;
    case AdNetwork::EMPTY:
      break;
  }
  return true;
}

void adsfather::initializeAdmobInterstitial() {
  // The first request is made only when a placement needs it, and later calls pass straight
  // through.
  if (initAdmobInterstitial) return;
  adMob->RequestInterstitial(admobInterstitialID);
  initAdmobInterstitial = true;
}

void adsfather::InitializeVideo() {
  // The kit itself holds the initialized state, so no flag is kept here.
  if (hx::video::isSupported() && !hx::video::isInitialized()) hx::video::Initialize(vidoraAdsID);
}

void adsfather::LoadInterstitial() {
  interstitialAd = hx::audience::InterstitialAd::Create(fbInterstitialID);
  interstitialAd->Register(gameObject());
  hx::Ref<adsfather> self = ref<adsfather>();
  // The callbacks are stored in the advertisement itself; a shared_ptr captured there would keep
  // it alive for ever, hence the weak one.
  std::weak_ptr<hx::audience::InterstitialAd> me = interstitialAd;
  interstitialAd->onLoaded = [self] {
    Log::Write("Interstitial ad loaded.");
    if (adsfather* a = self.get()) a->isLoaded = true;
  };
  interstitialAd->onFailed = [](const std::string& error) {
    Log::Write("Interstitial ad failed to load with error: " + error);
  };
  interstitialAd->onImpression = [] { Log::Write("Interstitial ad logged impression."); };
  interstitialAd->onClicked = [] { Log::Write("Interstitial ad clicked."); };
  interstitialAd->onClosed = [self, me] {
    Log::Write("Interstitial ad did close.");
    // The one that closed goes; a newer one that is loading meanwhile stays.
    auto ad = me.lock();
    if (ad) ad->Dispose();
    // If the advertisement is already gone, ad is null and matches only a member that is empty
    // too, so a newer one is not dropped.
    if (adsfather* a = self.get())
      if (a->interstitialAd == ad) a->interstitialAd.reset();
  };
  // Comes last, so every callback is in place before a result can arrive.
  interstitialAd->LoadAd();
}

// Shows directly, outside the placements: minInterval is not consulted and lastFullScreen does not
// change. When nothing is loaded, this call only starts a load, and the caller has to ask again.
void adsfather::ShowInterstitial() {
  if (!isLoaded) {
    LoadInterstitial();
    Log::Write("Interstitial Ad not loaded!");
    return;
  }
  // A refused Show leaves isLoaded set, so the same advertisement can be tried again.
  if (interstitialAd && interstitialAd->Show()) isLoaded = false;
}

void adsfather::myfbad() {
  LoadInterstitial();
  ShowInterstitial();
}

void adsfather::LoadFBBanner() {
  // The old view goes first, so repeated calls do not pile up banners.
  if (adView && adView->exists()) adView->Dispose();
  adView = hx::audience::AdView::Create(fbbannerID, hx::audience::AdSize::BANNER_HEIGHT_50);
  adView->Register(gameObject());
  hx::Ref<adsfather> self = ref<adsfather>();
  std::weak_ptr<hx::audience::AdView> me = adView;
  adView->onLoaded = [self, me] {
    adsfather* a = self.get();
    auto view = me.lock();
    if (!a || !view) return;
    // Remembered so that a later resize moves the banner only if the orientation really changed.
    a->currentScreenOrientation = OrientationNow();
    view->Show(a->FBBannerPOS);
    (void)view->IsValid();
  };
  adView->onFailed = [](const std::string&) {};
  adView->onImpression = [] {};
  adView->onClicked = [] {};
  adView->LoadAd();
}

void adsfather::showfbbanner() { LoadFBBanner(); }

// Disposes the view instead of hiding it, so showing the banner again means a new load.
void adsfather::hidefbbanner() {
  if (adView && adView->exists()) adView->Dispose();
}

void adsfather::SetAdViewPosition(hx::audience::AdPosition position) {
  // Without a banner there is nothing to move, and the remembered position stays.
  if (!adView || !adView->exists()) return;
  switch (position) {
    case hx::audience::AdPosition::CUSTOM:
      adView->Show(100.0);
      break;
    case hx::audience::AdPosition::TOP:
      adView->Show(hx::audience::AdPosition::TOP);
      break;
    case hx::audience::AdPosition::BOTTOM:
      adView->Show(hx::audience::AdPosition::BOTTOM);
      break;
    default:
      return;
  }
  currentAdViewPosition = position;
}

// Steps through CUSTOM, TOP, BOTTOM and back to CUSTOM. Without a live banner SetAdViewPosition
// returns early, so the cycle does not advance.
void adsfather::ChangePosition() {
  switch (currentAdViewPosition) {
    case hx::audience::AdPosition::CUSTOM:
      SetAdViewPosition(hx::audience::AdPosition::TOP);
      break;
    case hx::audience::AdPosition::TOP:
      SetAdViewPosition(hx::audience::AdPosition::BOTTOM);
      break;
    case hx::audience::AdPosition::BOTTOM:
      SetAdViewPosition(hx::audience::AdPosition::CUSTOM);
      break;
  }
}

// Going from 1280 by 720 to 800 by 600 stays landscape and does nothing; 720 by 1280 turns to
// portrait and places the banner again.
void adsfather::OnRectTransformDimensionsChange() {
  if (!adView || !adView->exists()) return;
  const ScreenOrientation now = OrientationNow();
  if (now == currentScreenOrientation) return;
  SetAdViewPosition(currentAdViewPosition);
  currentScreenOrientation = now;
}

void adsfather::initializeAdmobBanner() {
  if (initAdmobBanner) return;
  using hx::admob::AdSize;
  bool known = true;
  AdSize size = AdSize::SmartBanner;
  switch (admobBannerSize) {
    case BannerSize::Banner:
      size = AdSize::Banner;
      break;
    case BannerSize::MediumRectangle:
      size = AdSize::MediumRectangle;
      break;
    case BannerSize::IABBanner:
      size = AdSize::IABBanner;
      break;
    case BannerSize::Leaderboard:
      size = AdSize::Leaderboard;
      break;
    case BannerSize::SmartBanner:
      size = AdSize::SmartBanner;
      break;
    default:
      known = false;
      break;
  }
  // An unknown size sends no request, yet the flag below is still set, so it is not tried again.
  if (known) adMob->RequestBanner(admobBannerID, size, admobBannerPosition);
  initAdmobBanner = true;
  bannerAskedWhileOff = known && !adsettings::Enabled();
}

void adsfather::ShowADMOBBanner() {
  if (!adMob->bannerView || !adsettings::Enabled()) return;  // never created on demand
  // A banner asked for while ads were off was refused and stays empty: the player turned them
  // on since, so ask again.
  if (bannerAskedWhileOff) {
    // Clearing the flag gets past the guard in initializeAdmobBanner. Advertisements are on at
    // this point, so the new request also clears bannerAskedWhileOff and later calls do not repeat
    // it.
    initAdmobBanner = false;
    initializeAdmobBanner();
  }
  initializeAdmobBanner();
  adMob->bannerView->Show();
}

void adsfather::HideADMOBBanner() {
  if (adMob->bannerView) adMob->bannerView->Hide();
}

void adsfather::ShowVidoraRewardedVideo() {
  InitializeVideo();
  hx::Ref<adsfather> self = ref<adsfather>();
  hx::video::ShowOptions options;
  // Only Finished pays: two finished videos add 200 to money, while skipped or failed ones add
  // nothing.
  options.resultCallback = [self](hx::video::ShowResult result) {
    switch (result) {
      case hx::video::ShowResult::Failed:
        Log::Write("Video failed to show");
        break;
      case hx::video::ShowResult::Skipped:
        Log::Write("Video was skipped - Do NOT reward the player");
        break;
      case hx::video::ShowResult::Finished:
        Log::Write("Video completed - Offer a reward to the player");
        if (adsfather* a = self.get()) {
          a->money += kReward;
          hx::PlayerPrefs::SetInt(keys::kHighscore, a->money);
        }
        break;
    }
  };
  hx::video::Show(kRewardedPlacement, options);
}

// The names are plain texts, separate from the members, so renaming a method does not rename its
// operation.
void adsfather::Operations(hx::Ops& ops) {
  ops.Add("initialize", &adsfather::initialize);
  ops.Add("ShowSequence", &adsfather::ShowSequence);
  ops.Add("ShowADMOBBanner", &adsfather::ShowADMOBBanner);
  ops.Add("HideADMOBBanner", &adsfather::HideADMOBBanner);
  ops.Add("ShowVidoraRewardedVideo", &adsfather::ShowVidoraRewardedVideo);
  ops.Add("LoadInterstitial", &adsfather::LoadInterstitial);
  ops.Add("ShowInterstitial", &adsfather::ShowInterstitial);
  ops.Add("myfbad", &adsfather::myfbad);
  ops.Add("LoadFBBanner", &adsfather::LoadFBBanner);
  ops.Add("showfbbanner", &adsfather::showfbbanner);
  ops.Add("hidefbbanner", &adsfather::hidefbbanner);
  ops.Add("ChangePosition", &adsfather::ChangePosition);
  ops.Add("initializeAdmobBanner", &adsfather::initializeAdmobBanner);
}

void adsfather::Describe(hx::Fields& f) {
  f.Field("admobBanner", admobBanner);
  f.Field("minInterval", minInterval);
  // Enums go through local ints, so the members themselves are not exposed to the Field calls.
  int size = static_cast<int>(admobBannerSize), pos = static_cast<int>(admobBannerPosition);
  int fbPos = static_cast<int>(FBBannerPOS), store = static_cast<int>(androidStore);
  f.Field("admobBannerSize", size);
  f.Field("admobBannerPosition", pos);
  f.Field("FBBannerPOS", fbPos);
  f.Field("androidStore", store);
  f.Field("gpfbInterstitialID", gpfbInterstitialID);
  f.Field("gpfbbannerID", gpfbbannerID);
  f.Field("gpAdmobBannerID", gpAdmobBannerID);
  f.Field("gpAdmobInterstitialID", gpAdmobInterstitialID);
  f.Field("gpVidoraAdsID", gpVidoraAdsID);
  f.Field("money", money);
  f.Field("initialized", initialized);
  f.Field("isLoaded", isLoaded);
  int adViewPos = static_cast<int>(currentAdViewPosition);
  f.Field("currentAdViewPosition", adViewPos);
  int failed = adMob->failedCounter();
  bool stopped = adMob->stopped();
  f.Field("interstitialFailedCounter", failed);
  f.Field("interstitialStopped", stopped);
  for (std::size_t i = 0; i < adSequences.size(); ++i) {
    int count = adSequences[i].Count();
    bool first = adSequences[i].isFirstPending();
    // Builds names such as "adSequences 2.Count", with placements numbered from 0 as in
    // ShowSequence.
    const std::string n = "adSequences " + std::to_string(i);
    f.Field(n + ".Count", count);
    f.Field(n + ".isFirst", first);
  }
}

}  // namespace heliops
