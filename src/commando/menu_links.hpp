// The commando menu's links, from the settings. "links.rate" may give the whole store link;
// otherwise it is "links.storeHost" + "store/apps/details?id=" + "links.appId" (the keys the
// hangar uses too). "links.privacy" is the privacy-policy page.
#pragma once
#include <string>

namespace heliops::menulinks {

std::string RateLink();
std::string PrivacyLink();

}  // namespace heliops::menulinks
