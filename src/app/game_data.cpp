/*
 * Works out paths by asking the file system, with error codes instead of exceptions for those
 * queries. ExecutablePath feeds FindGameData, whose folder is then the `data` argument of GameFile
 * and GameFolder; an empty string passed along that chain means nothing was found and ends in the
 * fallback.
 */
#include "app/game_data.hpp"

#include <system_error>

namespace heliops {

namespace fs = std::filesystem;

fs::path ExecutablePath(const char* argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && !self.empty()) return self;
  if (!argv0 || !*argv0) return {};
  fs::path p = fs::absolute(argv0, ec);
  return ec ? fs::path(argv0) : p;
}

std::string FindGameData(const fs::path& exe) {
  if (exe.empty()) return {};
  const fs::path dir = exe.parent_path();
  // The installed layout is tried first: /usr/bin/heliops gives /usr/bin/../share/heliops,
  // returned as /usr/share/heliops.
  for (const fs::path& candidate : {dir / ".." / "share" / "heliops", dir / "data"}) {
    std::error_code ec;
    // Any folder of that name is not enough: it must hold the game's files.
    if (fs::is_directory(candidate / "fonts", ec) || fs::is_directory(candidate / "icons", ec))
      return fs::weakly_canonical(candidate, ec).string();
  }
  return {};
}

std::string GameFile(const std::string& data, const std::string& relative, const std::string& fallback) {
  if (data.empty()) return fallback;
  std::error_code ec;
  fs::path p = fs::path(data) / relative;
  // A folder of that name does not count, so the fallback is used then too.
  return fs::is_regular_file(p, ec) ? p.string() : fallback;
}

std::string GameFolder(const std::string& data, const std::string& relative, const std::string& fallback) {
  if (data.empty()) return fallback;
  std::error_code ec;
  fs::path p = fs::path(data) / relative;
  return fs::is_directory(p, ec) ? p.string() : fallback;
}

}  // namespace heliops
