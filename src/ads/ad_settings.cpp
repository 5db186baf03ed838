/*
 * Turns the "ads." settings into the state the advertising layer runs on. ApplyTo fills an
 * adsfather with IDs, banner choices and placement rotations, while ConfigureNetworks gives the
 * three network clients their simulated behaviour. Both read the shared Settings object, so its
 * file must be loaded first; values that fail a check are reported through Complain and replaced.
 * The player's on/off choice is kept in a static that outranks the file: SetEnabled stores it,
 * configures the networks again and then tries to save it.
 */
#include "ads/ad_settings.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "ads/adsfather.hpp"
#include "platform/kits/ads/ads.hpp"
#include "platform/services/settings.hpp"
#include "platform/services/settings_file.hpp"

namespace heliops::adsettings {

namespace {

using N = AdNetwork;

struct SequenceDefault {
  std::vector<N> networks;
  N failOver;
  bool skipFirst;
};

// Placement: 0 menu start, 1 first pause and back to menu, 2 game over and level cleared,
// 3 exit box, 4 and 5 the test panel's scene changes.
const std::vector<SequenceDefault>& Defaults() {
  // A row's index is its placement number, so rows must not be reordered. Each holds the rotation,
  // the fail-over network and whether the first request is skipped.
  static const std::vector<SequenceDefault> d = {
      {{N::ADMOBINTERSTITIAL, N::FACEBOOKINTERTIAL}, N::FACEBOOKINTERTIAL, true},
      {{N::FACEBOOKINTERTIAL, N::ADMOBINTERSTITIAL}, N::ADMOBINTERSTITIAL, false},
      {{N::VIDORAADS, N::ADMOBINTERSTITIAL}, N::FACEBOOKINTERTIAL, false},
      {{N::FACEBOOKINTERTIAL, N::EMPTY}, N::ADMOBINTERSTITIAL, true},
      {{N::ADMOBINTERSTITIAL}, N::VIDORAADS, false},
      {{N::EMPTY, N::FACEBOOKINTERTIAL}, N::EMPTY, false},
  };
  return d;
}

// The settings' own message: file, line and field, on standard error and in the log.
void Complain(const std::string& field, const std::string& what) { hx::Settings::Get().Problem(field, what); }

// Looks up a setting by exact, case-sensitive name. A missing key reads as fallbackName and is
// then found in the table like any other value, so fallbackName and fallback must stand for the
// same entry. "smartbanner" matches nothing: it is reported and gives SmartBanner.
template <class E, std::size_t K>
E Named(const char* path, std::string_view fallbackName, E fallback,
        const std::array<std::pair<E, const char*>, K>& names) {
  const std::string v = hx::Settings::Get().String(path, fallbackName);
  for (const auto& [e, n] : names)
    if (v == n) return e;
  Complain(path, "has no value '" + v + "'; using " + std::string(fallbackName) + ".");
  return fallback;
}

// An unknown name becomes EMPTY instead of being dropped, so the rotation keeps its length and the
// other networks keep their turns.
AdNetwork NetworkAt(const std::string& path, const std::string& name) {
  if (auto n = NetworkByName(name)) return *n;
  Complain(path, "names no network '" + name + "'; using EMPTY.");
  return AdNetwork::EMPTY;
}

// Empty means the player has not chosen in this run and the file decides; that is different from a
// stored false. Callers change it through the returned reference.
std::optional<bool>& Switched() {
  static std::optional<bool> on;  // the player's choice in this run, over the file's
  return on;
}

// Reads one network's simulation under base, with d as the defaults. When ads are off the fill
// rate is 0 whatever the file says, but the two times are still read and checked. Each field falls
// back on its own: a fill rate of 1.5 is reported and replaced, while a valid loadSeconds beside
// it stays.
hx::ads::Behaviour Network(const std::string& base, hx::ads::Behaviour d, bool enabled) {
  const hx::Settings& s = hx::Settings::Get();
  hx::ads::Behaviour b;
  b.fillRate = enabled ? s.Float(base + ".fillRate", d.fillRate) : 0.0f;
  b.loadSeconds = s.Float(base + ".loadSeconds", d.loadSeconds);
  b.showSeconds = s.Float(base + ".showSeconds", d.showSeconds);
  if (b.fillRate < 0 || b.fillRate > 1) {
    Complain(base + ".fillRate", "should lie in 0-1; using the default.");
    b.fillRate = enabled ? d.fillRate : 0.0f;
  }
  if (b.loadSeconds < 0) {
    Complain(base + ".loadSeconds", "should not be negative; using the default.");
    b.loadSeconds = d.loadSeconds;
  }
  if (b.showSeconds < 0) {
    Complain(base + ".showSeconds", "should not be negative; using the default.");
    b.showSeconds = d.showSeconds;
  }
  return b;
}

}  // namespace

// Builds fresh sequences on each call, with their counts at 0 and the first request still pending,
// so callers may change them without touching the table.
std::vector<AdSequence> DefaultSequences() {
  std::vector<AdSequence> out;
  for (const SequenceDefault& d : Defaults()) {
    AdSequence s;
    s.adSequence = d.networks;
    s.failOver = d.failOver;
    s.skipFirst = d.skipFirst;
    out.push_back(std::move(s));
  }
  return out;
}

// Replaces the placement list as a whole, so calling it again also restarts each rotation and its
// first-request flag.
void ApplyTo(adsfather& f) {
  const hx::Settings& s = hx::Settings::Get();
  f.gpfbInterstitialID = s.String("ads.gpfbInterstitialID", "heliops-test-fb-interstitial");
  f.gpfbbannerID = s.String("ads.gpfbbannerID", "heliops-test-fb-banner");
  f.gpAdmobBannerID = s.String("ads.gpAdmobBannerID", "heliops-test-admob-banner");
  f.gpAdmobInterstitialID = s.String("ads.gpAdmobInterstitialID", "heliops-test-admob-interstitial");
  f.gpVidoraAdsID = s.String("ads.gpVidoraAdsID", "heliops-test-video-game");
  f.androidStore = AndroidStore::Google;
  f.admobBanner = s.Bool("ads.admobBanner", true);
  f.minInterval = s.Float("ads.minInterval", 0);
  // Written as a negated test so that NaN, which compares false with everything, is caught along
  // with negative numbers.
  if (!(f.minInterval >= 0)) {
    Complain("ads.minInterval", "should be 0 or more seconds; using 0.");
    f.minInterval = 0;
  }

  static constexpr std::array<std::pair<BannerSize, const char*>, 5> kSizes = {{
      {BannerSize::Banner, "Banner"},
      {BannerSize::MediumRectangle, "MediumRectangle"},
      {BannerSize::IABBanner, "IABBanner"},
      {BannerSize::Leaderboard, "Leaderboard"},
      {BannerSize::SmartBanner, "SmartBanner"},
  }};
  f.admobBannerSize = Named("ads.admobBannerSize", "SmartBanner", BannerSize::SmartBanner, kSizes);

  using P = hx::admob::AdPosition;
  static constexpr std::array<std::pair<P, const char*>, 7> kPositions = {{
      {P::Top, "Top"},
      {P::Bottom, "Bottom"},
      {P::TopLeft, "TopLeft"},
      {P::TopRight, "TopRight"},
      {P::BottomLeft, "BottomLeft"},
      {P::BottomRight, "BottomRight"},
      {P::Center, "Center"},
  }};
  f.admobBannerPosition = Named("ads.admobBannerPosition", "Bottom", P::Bottom, kPositions);

  using F = hx::audience::AdPosition;
  static constexpr std::array<std::pair<F, const char*>, 3> kFbPositions = {{
      {F::CUSTOM, "CUSTOM"},
      {F::TOP, "TOP"},
      {F::BOTTOM, "BOTTOM"},
  }};
  f.FBBannerPOS = Named("ads.FBBannerPOS", "TOP", F::TOP, kFbPositions);

  // A missing key gives the built-in placements, and so does a value that is not a list, after a
  // complaint. An empty list passes both checks and leaves no placements.
  if (!s.Has("ads.adSequences")) {
    f.adSequences = DefaultSequences();
    return;
  }
  const std::size_t n = s.Count("ads.adSequences");
  if (!s.IsList("ads.adSequences")) {
    // An empty list means "no placements", which is allowed; anything else but a list is not.
    Complain("ads.adSequences", "should be a list of placements; using the defaults.");
    f.adSequences = DefaultSequences();
    return;
  }
  f.adSequences.clear();
  for (std::size_t i = 0; i < n; ++i) {
    const std::string base = "ads.adSequences." + std::to_string(i);
    AdSequence seq;
    for (const std::string& name : s.Strings(base + ".networks", {}))
      seq.adSequence.push_back(NetworkAt(base + ".networks", name));
    // A sequence must hold at least one network, so an empty one gets a single EMPTY, which counts
    // as shown without showing anything.
    if (seq.adSequence.empty()) {
      Complain(base + ".networks", "lists no network; this placement shows nothing.");
      seq.adSequence.push_back(AdNetwork::EMPTY);
    }
    seq.failOver = NetworkAt(base + ".failOver", s.String(base + ".failOver", "EMPTY"));
    // Fields left out here do not come from the built-in row with the same index. Placement 2 has
    // skipFirst false by default, but listed in the file without the field it gets true.
    seq.skipFirst = s.Bool(base + ".skipFirst", true);
    f.adSequences.push_back(std::move(seq));
  }
}

bool Enabled() { return Switched().value_or(hx::Settings::Get().Bool("ads.enabled", true)); }

// Only clears the choice; the networks keep their present behaviour until ConfigureNetworks runs
// again.
void ForgetSwitch() { Switched().reset(); }

// The function that saves the switch, returning true once it is stored. It is handed out by
// reference so that it can be replaced, even with an empty function. The default asks for the file
// name at the time of saving.
std::function<bool(bool on)>& Keeper() {
  static std::function<bool(bool)> keep = [](bool on) {
    return hx::WriteSetting(hx::Settings::Get().fileName(), "ads.enabled", on);
  };
  return keep;
}

void SetEnabled(bool on) {
  // The choice must be stored first, because ConfigureNetworks reads it back through Enabled.
  Switched() = on;
  ConfigureNetworks();
  // There may be no adsfather yet. Switching off hides both banners at once; switching on does not
  // bring them back here.
  if (adsfather* a = adsfather::Instance(); a && !on) {
    a->HideADMOBBanner();
    a->hidefbbanner();
  }
  // Saving comes last and its failure undoes nothing: the new choice still holds for this run.
  if (auto& keep = Keeper(); !keep || !keep(on))
    hx::Log::Write("Advertisements " + std::string(on ? "on" : "off") +
                   " for this run only: the settings file was not written.");
}

void ConfigureNetworks() {
  const hx::Settings& s = hx::Settings::Get();
  const bool enabled = Enabled();
  hx::audience::Configure(Network("ads.simulation.audience", {0.9f, 1.0f, 5.0f}, enabled));
  hx::admob::Configure(Network("ads.simulation.admob", {0.8f, 1.5f, 5.0f}, enabled));

  hx::video::Behaviour v;
  v.network = Network("ads.simulation.video", {0.8f, 2.0f, 10.0f}, enabled);
  v.supported = s.Bool("ads.simulation.video.supported", true);
  const std::string outcome = s.String("ads.simulation.video.rewardedOutcome", "finished");
  if (outcome == "finished")
    v.outcome = hx::video::ShowResult::Finished;
  else if (outcome == "skipped")
    v.outcome = hx::video::ShowResult::Skipped;
  else if (outcome == "failed")
    v.outcome = hx::video::ShowResult::Failed;
  else
    Complain("ads.simulation.video.rewardedOutcome", "should be finished, skipped or failed; using finished.");
  v.placements = {std::string(adsfather::kRewardedPlacement)};
  hx::video::Configure(v);
}

}  // namespace heliops::adsettings
