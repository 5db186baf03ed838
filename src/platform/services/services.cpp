#include "platform/services/services.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <system_error>
#include <thread>

#include "platform/engine/engine.hpp"

extern char** environ;

namespace hx {

const char* PlatformName(Platform p) {
  switch (p) {
    case Platform::Android:
      return "android";
    case Platform::Linux:
      return "linux";
    case Platform::Windows:
      return "windows";
    case Platform::MacOS:
      return "macos";
  }
  return "linux";
}

bool ParsePlatform(std::string_view s, Platform& out) {
  for (Platform p : {Platform::Android, Platform::Linux, Platform::Windows, Platform::MacOS})
    if (s == PlatformName(p)) {
      out = p;
      return true;
    }
  return false;
}

bool IsWebLink(std::string_view url) {
  std::string_view rest;
  if (url.substr(0, 7) == "http://")
    rest = url.substr(7);
  else if (url.substr(0, 8) == "https://")
    rest = url.substr(8);
  else
    return false;
  if (rest.empty() || rest.front() == '/') return false;  // no host
  for (unsigned char ch : url)
    if (std::iscntrl(ch) || ch == ' ') return false;
  return true;
}

Platform Application::platform() { return Engine::current().services().platform; }

bool Application::OpenURL(std::string_view url) {
  if (!IsWebLink(url)) {
    Debug("Refused to open a link that is not http or https: " + std::string(url));
    return false;
  }
  auto& s = Engine::current().services();
  s.linksOpened.emplace_back(url);
  if (s.opener) s.opener(std::string(url));
  return true;
}

void Application::Quit() { Engine::current().services().quitRequested = true; }
void Application::SetActivityIndicatorStyle(ActivityIndicatorStyle style) {
  Engine::current().services().activityIndicatorStyle = style;
}
void Application::StartActivityIndicator() { Engine::current().services().activityIndicator = true; }
void Application::StopActivityIndicator() { Engine::current().services().activityIndicator = false; }

int RunOpener(const std::string& program, const std::string& url) {
  // An argument vector, never a shell: the link cannot become a command.
  std::string prog = program;
  std::string arg = url;
  char* argv[] = {prog.data(), arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ) != 0) return 0;
  // Openers may run for a while (some stay with the browser); waiting off the main thread
  // reaps them whenever they end without stalling a frame.
  try {
    std::thread([pid] {
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {  // no thread to be had: reap it now rather than leave a zombie
    int status = 0;
    waitpid(pid, &status, 0);
  }
  return static_cast<int>(pid);
}

void OpenWithSystemOpener(const std::string& url) {
  if (RunOpener("xdg-open", url) == 0) Debug("Could not start xdg-open to open " + url);
}

}  // namespace hx
