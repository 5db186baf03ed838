/*
 * Gives ShowMarkers an empty body, so calling it changes nothing.
 */
#include "missions/campaign_kit.hpp"

namespace heliops::campaignkit {

void ShowMarkers(hx::GameObject&, bool) {}

}  // namespace heliops::campaignkit
