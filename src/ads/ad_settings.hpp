// Every advertising setting of the game, with its built-in default, in one place. They live in
// the settings file under "ads"; the identifiers are test identifiers by default, and nothing
// here is a secret.
//
//   "ads": {
//     "enabled": true,                      false: every network reports no fill
//     "minInterval": 0,                     seconds at least between two full-screen advertisements
//     "gpfbInterstitialID" ... "gpVidoraAdsID": identifiers (texts)
//     "admobBanner": true, "admobBannerSize": "SmartBanner", "admobBannerPosition": "Bottom",
//     "FBBannerPOS": "TOP",
//     "adSequences": [ {"networks": ["ADMOBINTERSTITIAL", ...], "failOver": "EMPTY", "skipFirst": true}, ... ],
//     "simulation": { "audience" | "admob" | "video": {"fillRate", "loadSeconds", "showSeconds"},
//                     "video": {"supported": true, "rewardedOutcome": "finished" | "skipped" | "failed"} }
//   }
#pragma once
#include <functional>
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

// Whether advertisements show: "ads.enabled", or what the player's switch set in this run.
bool Enabled();
// The player's switch: on or off from now on, and kept in the settings file for the next start.
void SetEnabled(bool on);
// Back to the settings' value, as at the start of a run.
void ForgetSwitch();
// Where the switch's value is kept (the settings file by default); false when it could not be.
std::function<bool(bool on)>& Keeper();

}  // namespace adsettings
}  // namespace heliops
