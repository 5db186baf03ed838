// Asset names decide how the front end draws or synthesizes them: small word tests on names.
#pragma once
#include <cctype>
#include <initializer_list>
#include <string>

namespace heliops::desktop {

inline std::string Lower(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// True when the (lower-case) name holds any of the words.
inline bool Has(const std::string& s, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (s.find(w) != std::string::npos) return true;
  return false;
}

}  // namespace heliops::desktop
