/*
 * Stores one value in a JSON settings file by parsing the whole document, changing one member and
 * writing everything back. The WriteSetting overloads turn their value into JSON and hand it to
 * Write, which walks the dotted path and swaps the result in by rename. Nothing on disk changes
 * until that walk has succeeded, and the settings already loaded are not updated here.
 */
#include "platform/services/settings_file.hpp"

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/engine/log.hpp"
#include "platform/services/settings.hpp"

namespace hx {

using nlohmann::json;

namespace {

bool Write(const std::filesystem::path& file, std::string_view path, const json& value) {
  auto fail = [&](const std::string& why) {
    Log::Write("Settings: cannot keep '" + std::string(path) + "' in " + file.string() + ": " + why);
    return false;
  };
  if (file.empty() || path.empty()) return fail("no file or field");
  if (Settings::Get().changesInMemory()) return true;
  json root = json::object();
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("the file cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    root = json::parse(ss.str(), nullptr, false);
    // The player's own file is never replaced by one that would lose what it says.
    if (root.is_discarded() || !root.is_object()) return fail("the file is not one JSON object; it is left as it is");
  }
  // The pointer moves down inside root, so the assignment lands in the document that is dumped
  // later. For "ads.enabled" the first pass enters "ads" and the second, finding no further dot,
  // assigns "enabled".
  json* at = &root;
  std::string_view rest = path;
  while (true) {
    const std::size_t dot = rest.find('.');
    const std::string key(rest.substr(0, dot));
    if (key.empty()) return fail("the field name has an empty part");
    if (dot == std::string_view::npos) {
      (*at)[key] = value;
      break;
    }
    json& next = (*at)[key];
    // Indexing adds a missing key as null, so an absent part and an explicit null both become an
    // empty object. A number or list in the way ends the call, and the edited copy is dropped
    // unsaved.
    if (next.is_null()) next = json::object();
    if (!next.is_object()) return fail("'" + key + "' is not an object");
    at = &next;
    rest.remove_prefix(dot + 1);
  }
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // One name per process and write: two games saving at once must not share a half-written file.
  static unsigned writes = 0;
  // Extending the target's own name keeps the temporary file in the same folder, as a rename
  // cannot cross file systems.
  std::filesystem::path temp = file;
  temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++writes);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << root.dump(2) << '\n';
    // Flushing first lets the check below see errors from data still in the buffer, such as a full
    // disk.
    out.flush();
    if (!out) {
      std::filesystem::remove(temp, ec);
      return fail("the file cannot be written");
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return fail("the file cannot be replaced");
  }
  return true;
}

}  // namespace

bool WriteSetting(const std::filesystem::path& file, std::string_view path, bool value) {
  return Write(file, path, json(value));
}
bool WriteSetting(const std::filesystem::path& file, std::string_view path, double value) {
  // Whole numbers stay whole in the file, as a player would write them.
  if (value == static_cast<double>(static_cast<long long>(value)) && std::abs(value) < 1e15)
    return Write(file, path, json(static_cast<long long>(value)));
  return Write(file, path, json(value));
}
bool WriteSetting(const std::filesystem::path& file, std::string_view path, std::string_view value) {
  return Write(file, path, json(std::string(value)));
}
bool WriteSetting(const std::filesystem::path& file, std::string_view path, const std::vector<std::string>& value) {
  return Write(file, path, json(value));
}

}  // namespace hx
