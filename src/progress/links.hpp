// The game's outside links, from the settings. "links.more" and "links.rate" may give a
// whole store link; otherwise it is built from "links.storeHost" with "links.developerId"
// or "links.appId". "links.privacy" is the privacy-policy page.
#pragma once
#include <string>

namespace heliops::links {

std::string DeveloperPage();  // the maker's page in the app store ("more games")
std::string DetailsPage();    // this game's page in the app store ("rate")
std::string PrivacyPage();

}  // namespace heliops::links
