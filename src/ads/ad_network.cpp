/*
 * Translates advertising networks to and from their settings names through one table, so both
 * directions agree.
 */
#include "ads/ad_network.hpp"

#include <array>
#include <utility>

namespace heliops {

namespace {
constexpr std::array<std::pair<AdNetwork, std::string_view>, 4> kNames = {{
    {AdNetwork::EMPTY, "EMPTY"},
    {AdNetwork::FACEBOOKINTERTIAL, "FACEBOOKINTERTIAL"},
    {AdNetwork::ADMOBINTERSTITIAL, "ADMOBINTERSTITIAL"},
    {AdNetwork::VIDORAADS, "VIDORAADS"},
}};
}  // namespace

std::string_view NetworkName(AdNetwork n) {
  for (const auto& [net, name] : kNames)
    if (net == n) return name;
  return "unknown";
}

// The match is exact, including case; an unknown name gives nullopt, and the caller chooses the
// substitute.
std::optional<AdNetwork> NetworkByName(std::string_view name) {
  for (const auto& [net, text] : kNames)
    if (text == name) return net;
  return std::nullopt;
}

}  // namespace heliops
