// Every advertising setting of the game, with its built-in default, in one place. They live in
// the settings file under "ads"; the identifiers are test identifiers by default, and nothing
// here is a secret.
//
//   "ads": {
//     "enabled": true,                      false: every network reports no fill
//     "gpfbInterstitialID" ... "gpVidoraAdsID": identifiers (texts)
//     "admobBanner": true, "admobBannerSize": "SmartBanner", "admobBannerPosition": "Bottom",
//     "FBBannerPOS": "TOP",
//     "adSequences": [ {"networks": ["ADMOBINTERSTITIAL", ...], "failOver": "EMPTY", "skipFirst": true}, ... ],
//     "simulation": { "audience" | "admob" | "video": {"fillRate", "loadSeconds", "showSeconds"},
//                     "video": {"supported": true, "rewardedOutcome": "finished" | "skipped" | "failed"} }
//   }
#pragma once
#include <vector>

#include "ads/ad_sequence.hpp"

namespace heliops {

class adsfather;

namespace adsettings {

// The placements when the settings give none: 0-5, with skipped first requests and fallbacks.
std::vector<AdSequence> DefaultSequences();

// The scene author's fields of the advertising object, from the settings.
void ApplyTo(adsfather& father);

// How the simulated networks behave, from the settings.
void ConfigureNetworks();

}  // namespace adsettings
}  // namespace heliops
