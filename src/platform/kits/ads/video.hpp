// Our simulated video-advertising client: full-screen videos by placement, with a default
// placement and any others the configuration names (see ad_runtime.hpp for what "simulated"
// means). Results arrive from the pump, never inside the call.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kits/ads/runtime.hpp"

namespace hx::video {

enum class ShowResult { Failed, Skipped, Finished };

struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;
};

struct Behaviour {
  ads::Behaviour network{1, 1, 15};  // showSeconds: how long a video plays
  bool supported = true;             // the platform can play videos at all
  // How a video that plays to its end comes out (closing it early is always Skipped;
  // Failed shows nothing).
  ShowResult outcome = ShowResult::Finished;
  std::vector<std::string> placements;  // loaded besides the default one at initialisation
};

inline constexpr std::string_view kDefaultPlacement = "video";

void Configure(const Behaviour& b);
const Behaviour& behaviour();

bool isSupported();
bool isInitialized();
// Starts loading every placement; ignored when unsupported, already initialised or without id.
void Initialize(const std::string& gameId);

// A placement that failed to fill starts loading again when asked about.
bool IsReady();
bool IsReady(std::string_view placementId);

void Show();
void Show(std::string_view placementId, const ShowOptions& options);

}  // namespace hx::video
