/*
 * Builds the menu's links from settings on each call, with built-in defaults.
 */
#include "commando/menu_links.hpp"

#include "platform/services/settings.hpp"

namespace heliops::menulinks {

std::string RateLink() {
  const hx::Settings& s = hx::Settings::Get();
  std::string host = s.String("links.storeHost", "https://play.google.com/");
  // Exactly one slash must separate host and path; the empty test comes first because back() needs
  // a character.
  if (!host.empty() && host.back() != '/') host += '/';
  return s.String("links.rate", host + "store/apps/details?id=" + s.String("links.appId", "com.heliops.game"));
}

std::string PrivacyLink() { return hx::Settings::Get().String("links.privacy", "https://heliops.example.com/privacy"); }

}  // namespace heliops::menulinks
