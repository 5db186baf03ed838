#include "platform/services/services.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>

#include "platform/engine/engine.hpp"

extern char** environ;

namespace hx {

const char* PlatformName(Platform p) {
  switch (p) {
    case Platform::Android: return "android";
    case Platform::Linux: return "linux";
    case Platform::Windows: return "windows";
    case Platform::MacOS: return "macos";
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
  if (url.substr(0, 7) == "http://") rest = url.substr(7);
  else if (url.substr(0, 8) == "https://") rest = url.substr(8);
  else return false;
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
void Application::StartActivityIndicator() { Engine::current().services().activityIndicator = true; }
void Application::StopActivityIndicator() { Engine::current().services().activityIndicator = false; }

void OpenWithSystemOpener(const std::string& url) {
  // An argument vector, never a shell: the link cannot become a command.
  std::string prog = "xdg-open";
  char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    Debug("Could not start xdg-open to open " + url);
    return;
  }
  // Reap it without blocking the frame for long: xdg-open returns quickly.
  int status = 0;
  waitpid(pid, &status, WNOHANG);
}

}  // namespace hx
