/*
 * Keeps diagnostic lines in one process-wide LogState and passes them on to standard error and a
 * file when those are on. Write trims memory first, then stores, echoes and flushes the line, and
 * rotates the file once it reaches its cap. The dropped count plus a line's index gives it a
 * number that trimming doesn't change, which Since and LogCapture depend on.
 */
#include "platform/engine/log.hpp"

#include <iostream>

namespace hx {
namespace {
struct LogState {
  std::vector<std::string> lines;
  std::size_t dropped = 0;  // lines trimmed from the front
  bool echo = false;
  std::FILE* file = nullptr;
  std::filesystem::path path;
  std::size_t cap = 0;
  std::size_t written = 0;
};
// Built on first use, so logging during static initialisation finds it ready.
LogState& state() {
  static LogState s;
  return s;
}

void rotate(LogState& s) {
  std::fclose(s.file);
  std::error_code ec;
  std::filesystem::rename(s.path, s.path.string() + ".1", ec);
  // If this open fails, file is null and Write goes on without a file.
  s.file = std::fopen(s.path.c_str(), "w");
  s.written = 0;
}
}  // namespace

void Log::Write(std::string_view line) {
  LogState& s = state();
  if (s.lines.size() >= kMemoryLines) {
    // Drop the older half at once so trimming stays amortised O(1).
    std::size_t half = kMemoryLines / 2;
    s.lines.erase(s.lines.begin(), s.lines.begin() + static_cast<std::ptrdiff_t>(half));
    s.dropped += half;
  }
  s.lines.emplace_back(line);
  if (s.echo) std::cerr << line << '\n';
  if (s.file) {
    std::fwrite(line.data(), 1, line.size(), s.file);
    std::fputc('\n', s.file);
    // Each line reaches the file as it is written: a crash must not take the last ones with it.
    std::fflush(s.file);
    s.written += line.size() + 1;
    if (s.written >= s.cap) rotate(s);
  }
}

const std::vector<std::string>& Log::Lines() { return state().lines; }
std::size_t Log::Count() { return state().dropped + state().lines.size(); }

std::vector<std::string> Log::Since(std::size_t from) {
  LogState& s = state();
  // With 10000 dropped, from 10005 starts at index 5, and from 42 starts at 0.
  std::size_t start = from < s.dropped ? 0 : from - s.dropped;
  if (start >= s.lines.size()) return {};
  return {s.lines.begin() + static_cast<std::ptrdiff_t>(start), s.lines.end()};
}

void Log::SetEcho(bool on) { state().echo = on; }

bool Log::AttachFile(const std::filesystem::path& path, std::size_t capBytes) {
  LogState& s = state();
  DetachFile();
  s.file = std::fopen(path.c_str(), "a");
  if (!s.file) return false;
  s.path = path;
  s.cap = capBytes;
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  // Counts what the file already holds, so the cap covers more than this run's lines.
  s.written = ec ? 0 : static_cast<std::size_t>(size);
  return true;
}

void Log::DetachFile() {
  LogState& s = state();
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
}

void Log::Clear() {
  // Cleared lines count as dropped, so Count doesn't go back and a live LogCapture keeps a valid
  // start.
  state().dropped += state().lines.size();
  state().lines.clear();
}

bool LogCapture::contains(std::string_view line) const {
  for (const auto& l : lines())
    if (l == line) return true;
  return false;
}

bool LogCapture::containsPart(std::string_view part) const {
  for (const auto& l : lines())
    if (l.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace hx
