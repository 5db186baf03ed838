// Any bytes as progress.db (and, after a 0xFF 'W' 'A' 'L' marker, as its -wal): opening
// either reads it, moves it aside or keeps memory only; then a write and a save, no crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/store/store.hpp"

namespace {
namespace fs = std::filesystem;

const fs::path& Dir() {
  static const fs::path d = fs::temp_directory_path() / ("heliops_fuzz_store_" + std::to_string(::getpid()));
  return d;
}

void Write(const fs::path& p, std::string_view bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  std::error_code ec;
  fs::remove_all(Dir(), ec);
  fs::create_directories(Dir(), ec);
  const std::string_view marker(
      "\xff"
      "WAL",
      4);
  const auto cut = in.find(marker);
  Write(Dir() / "progress.db", in.substr(0, cut));
  if (cut != std::string_view::npos) Write(Dir() / "progress.db-wal", in.substr(cut + marker.size()));
  {
    auto store = hx::Store::Open(Dir(), [](const std::string&) {});
    (void)store->Snapshot();
    (void)store->GetInt("cash");
    store->SetInt("cash", 7);
    store->SetString("fuzz", "x");
    store->Flush();
  }
  fs::remove_all(Dir(), ec);
  return 0;
}
