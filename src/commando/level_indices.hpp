// Build indices the commando levels compare the active scene with and load.
#pragma once

namespace heliops::commando {

inline constexpr int kCommandoMenuIndex = 0;
inline constexpr int kBattleIndex = 1;
inline constexpr int kCampaignMissionsIndex = 3;

}  // namespace heliops::commando
