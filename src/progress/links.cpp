/*
 * Each call reads the settings afresh; a store page joins a host, a fixed path and an id unless a
 * whole link is set.
 */
#include "progress/links.hpp"

#include "platform/services/settings.hpp"

namespace heliops::links {

namespace {
// Adds a missing final slash, since the callers append a path directly; an empty host stays empty.
std::string StoreHost() {
  std::string host = hx::Settings::Get().String("links.storeHost", "https://play.google.com/");
  if (!host.empty() && host.back() != '/') host += '/';
  return host;
}
}  // namespace

std::string DeveloperPage() {
  auto& s = hx::Settings::Get();
  return s.String("links.more",
                  StoreHost() + "store/apps/developer?id=" + s.String("links.developerId", "Heliops+Games"));
}

std::string DetailsPage() {
  auto& s = hx::Settings::Get();
  return s.String("links.rate", StoreHost() + "store/apps/details?id=" + s.String("links.appId", "com.heliops.game"));
}

std::string PrivacyPage() { return hx::Settings::Get().String("links.privacy", "https://heliops.example.com/privacy"); }

}  // namespace heliops::links
