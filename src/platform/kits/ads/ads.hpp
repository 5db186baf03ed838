// The ad network clients: the shared runtime, interstitials and banners, rewarded videos.
// Game code includes this header, not the parts.
#pragma once

#include "platform/kits/ads/admob.hpp"     // IWYU pragma: export
#include "platform/kits/ads/audience.hpp"  // IWYU pragma: export
#include "platform/kits/ads/runtime.hpp"   // IWYU pragma: export
#include "platform/kits/ads/video.hpp"     // IWYU pragma: export
