// Any bytes as an automation script: the parser accepts or refuses, never crashes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<heliops::ScriptLine> lines;
  std::string error;
  heliops::ParseScript(text, lines, error);
  return 0;
}
