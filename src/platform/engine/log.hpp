// The diagnostic log: lines kept in memory (scripts and tests read them) and
// appended to a size-capped file when one is attached.
#pragma once
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hx {

class Log {
 public:
  // Writes one diagnostic line. Cheap when nobody reads: the memory copy is bounded.
  static void Write(std::string_view line);
  // Lines written since the process started (oldest dropped past kMemoryLines).
  static const std::vector<std::string>& Lines();
  // Total lines ever written; an index into the stream that survives trimming.
  static std::size_t Count();
  // The lines numbered [from, Count()) that are still held in memory.
  static std::vector<std::string> Since(std::size_t from);
  // Also echo each line to standard error (desktop runs).
  static void SetEcho(bool on);
  // Appends to `path`; once it passes `capBytes` it is moved to path + ".1" (one previous file kept).
  static bool AttachFile(const std::filesystem::path& path, std::size_t capBytes = 4u << 20);
  static void DetachFile();
  static void Clear();  // tests only

  static constexpr std::size_t kMemoryLines = 20000;
};

// Collects the lines written while it lives: tests use it to check a case's diagnostics.
class LogCapture {
 public:
  LogCapture() : start_(Log::Count()) {}
  std::vector<std::string> lines() const { return Log::Since(start_); }
  bool contains(std::string_view line) const;
  bool containsPart(std::string_view part) const;

 private:
  std::size_t start_;
};

}  // namespace hx
