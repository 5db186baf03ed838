// Platform services: links, quitting, the platform identity, the activity indicator.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hx {

enum class Platform { Android, Linux, Windows, MacOS };
// How the system's activity indicator (a spinner) looks; a build without one shows nothing.
enum class ActivityIndicatorStyle { Small, Large };
const char* PlatformName(Platform p);
bool ParsePlatform(std::string_view s, Platform& out);

struct ServicesState {
  Platform platform = Platform::Linux;
  std::vector<std::string> linksOpened;  // every accepted link, in order
  bool quitRequested = false;
  int sleepTimeout = -2;  // system default
  bool activityIndicator = false;
  ActivityIndicatorStyle activityIndicatorStyle = ActivityIndicatorStyle::Small;
  // Opens an accepted link; the desktop front end sets one that runs the system opener
  // with an argument vector (no shell). Headless runs only record.
  std::function<void(const std::string&)> opener;
  // The window sizes the display offers (width, height), as the desktop front end found them;
  // empty headless.
  std::vector<std::pair<int, int>> displaySizes;
};

struct Application {
  static Platform platform();
  // Opens http and https links only; anything else is refused with a diagnostic line.
  static bool OpenURL(std::string_view url);
  static void Quit();
  static void SetActivityIndicatorStyle(ActivityIndicatorStyle style);
  static void StartActivityIndicator();
  static void StopActivityIndicator();
};

// True for a well-formed http or https link without control characters.
bool IsWebLink(std::string_view url);

// Runs the desktop's link opener (xdg-open) on the link, without a shell.
void OpenWithSystemOpener(const std::string& url);
// Starts `program url` with an argument vector and reaps it when it ends, so no zombie is
// left behind; the process id, or 0 when it could not start.
int RunOpener(const std::string& program, const std::string& url);

}  // namespace hx
