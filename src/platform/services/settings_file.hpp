// Writes one value into the settings file for the next start, keeping everything else in it.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hx {

// The file is read, the value set at the dotted path ("ads.enabled"), and the whole written to a
// temporary file that is then renamed over the old one, so a crash never leaves half a file.
// A file that is not one JSON object is left as it is. False, with one log line, when the value
// could not be kept. What is loaded now does not change. While the settings keep changes in
// memory (Settings::changesInMemory) the file is not touched and the value counts as kept.
bool WriteSetting(const std::filesystem::path& file, std::string_view path, bool value);
bool WriteSetting(const std::filesystem::path& file, std::string_view path, double value);
bool WriteSetting(const std::filesystem::path& file, std::string_view path, std::string_view value);
bool WriteSetting(const std::filesystem::path& file, std::string_view path, const std::vector<std::string>& value);
// Without these a literal would be kept as true, and a whole number would not choose.
inline bool WriteSetting(const std::filesystem::path& file, std::string_view path, const char* value) {
  return WriteSetting(file, path, std::string_view(value));
}
inline bool WriteSetting(const std::filesystem::path& file, std::string_view path, int value) {
  return WriteSetting(file, path, static_cast<double>(value));
}

}  // namespace hx
