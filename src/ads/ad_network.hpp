// The advertising layer's enumerations, with the names the settings file uses for them.
#pragma once
#include <optional>
#include <string_view>

namespace heliops {

enum class AdNetwork : int {
  EMPTY = -1,  // no network: showing it succeeds without showing anything
  FACEBOOKINTERTIAL = 0,
  ADMOBINTERSTITIAL = 1,
  VIDORAADS = 10,
};

// The AdMob banner size; each maps to the client's size of the same name.
enum class BannerSize : int { Banner = 0, MediumRectangle = 1, IABBanner = 2, Leaderboard = 3, SmartBanner = 4 };

enum class AndroidStore : int { Google = 1 };

std::string_view NetworkName(AdNetwork n);
std::optional<AdNetwork> NetworkByName(std::string_view name);

}  // namespace heliops
