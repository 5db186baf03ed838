/*
 * Keeps the window's geometry in a small JSON file and brings it back in a form the present
 * displays can show. Reading fills a fresh WindowState key by key and gives up at the first bad
 * one, so no half-read state gets out. It knows nothing of displays, so its result has to go
 * through FitToDisplays before the place is relied on.
 */
#include "app/desktop/window_state.hpp"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/engine/log.hpp"

namespace heliops::desktop {

namespace {
using nlohmann::json;
constexpr int kMinW = 160, kMinH = 120, kMaxW = 7680, kMaxH = 4320;
// Bounding x and y keeps the sum x + width in FitToDisplays far from int overflow for a state that
// was read: at most 1048576 + 7680.
constexpr int kFar = 1 << 20;  // no desktop reaches this far

// Compares as long long before narrowing to int, and leaves `out` alone on failure. A value
// written 1280.0 is refused, because the JSON library holds it as a float.
bool WholeNumber(const json& j, const char* key, int lo, int hi, int& out) {
  if (!j.contains(key) || !j[key].is_number_integer()) return false;
  const auto v = j[key].get<long long>();
  if (v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}
}  // namespace

std::optional<WindowState> ReadWindowState(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  auto bad = [&](const std::string& why) -> std::optional<WindowState> {
    hx::Log::Write("Window: " + file.string() + " " + why + "; the window opens at its default size.");
    return std::nullopt;
  };
  // A failing file_size returns the largest uintmax_t, so that error ends here too.
  if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) > 4096)
    return bad("is not a small regular file");
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, a syntax error comes back as a discarded value.
  const json j = json::parse(text.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return bad("is not a JSON object");
  WindowState s;
  if (!WholeNumber(j, "width", kMinW, kMaxW, s.width) || !WholeNumber(j, "height", kMinH, kMaxH, s.height))
    return bad("has no usable width and height");
  // One coordinate without the other is refused; with neither, `placed` stays false.
  if (j.contains("x") || j.contains("y")) {
    if (!WholeNumber(j, "x", -kFar, kFar, s.x) || !WholeNumber(j, "y", -kFar, kFar, s.y))
      return bad("has a place that is not two whole numbers");
    s.placed = true;
  }
  for (auto [key, flag] : {std::pair{"fullscreen", &s.fullscreen}, std::pair{"maximized", &s.maximized}}) {
    if (!j.contains(key)) continue;
    if (!j[key].is_boolean()) return bad(std::string("has a '") + key + "' that is not true or false");
    *flag = j[key].get<bool>();
  }
  return s;
}

bool WriteWindowState(const std::filesystem::path& file, const WindowState& s) {
  json j = {{"width", s.width}, {"height", s.height}, {"fullscreen", s.fullscreen}, {"maximized", s.maximized}};
  if (s.placed) {
    j["x"] = s.x;
    j["y"] = s.y;
  }
  std::filesystem::path temp = file;
  // Appends to the name itself, so window.json becomes window.json.tmp in the same folder, where a
  // rename need not cross file systems.
  temp += ".tmp";
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  {
    // The enclosing block closes the stream before the rename.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << j.dump(2) << '\n';
    out.flush();
    if (!out) {
      std::filesystem::remove(temp, ec);
      hx::Log::Write("Window: cannot write " + temp.string() + "; the window's size is not kept.");
      return false;
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    hx::Log::Write("Window: cannot replace " + file.string() + " (" + ec.message() +
                   "); the window's size is not kept.");
    return false;
  }
  return true;
}

WindowState FitToDisplays(WindowState s, const std::vector<DisplayRect>& displays) {
  s.width = std::clamp(s.width, kMinW, kMaxW);
  s.height = std::clamp(s.height, kMinH, kMaxH);
  if (!s.placed) return s;
  // The window's top strip, where its title bar is, must be on a display for the player to
  // grab it: a good part of its width within one display's bounds.
  const int strip = std::min(s.width, 100);
  bool onScreen = false;
  for (const DisplayRect& d : displays) {
    // On a 1920 wide display at 0, a 1280 wide window at x 1900 overlaps by 20 and loses its
    // place; at x 1800 it overlaps by 120 and keeps it.
    const int left = std::max(s.x, d.x), right = std::min(s.x + s.width, d.x + d.width);
    if (right - left >= strip && s.y >= d.y && s.y < d.y + d.height - 32) onScreen = true;
  }
  if (!onScreen) s.placed = false;
  return s;
}

}  // namespace heliops::desktop
