#include "platform/services/settings.hpp"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/log.hpp"

namespace hx {

using nlohmann::json;

namespace {
// A settings problem is the player's to fix: it goes to the log and to standard error.
void Report(const std::string& line) {
  Log::Write(line);
  std::fprintf(stderr, "heliops: %s\n", line.c_str());
}
}  // namespace

struct Settings::Doc {
  json root = json::object();
};

Settings::Settings() : doc_(std::make_unique<Doc>()) {}
Settings::~Settings() = default;

Settings& Settings::Get() {
  static Settings s;
  return s;
}

void Settings::Reset() {
  doc_->root = json::object();
  text_.clear();
  complained_.clear();
}

void Settings::Load(const std::filesystem::path& file) {
  Reset();
  file_ = file.string();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Report("Settings: cannot read " + file_ + "; using the built-in defaults.");
    return;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  LoadText(ss.str(), file_);
}

void Settings::LoadText(std::string_view text, std::string fileName) {
  Reset();
  file_ = std::move(fileName);
  text_ = std::string(text);
  try {
    json j = json::parse(text_);
    if (!j.is_object()) {
      Report("Settings: " + file_ + ":1: the file must hold one JSON object; using the built-in defaults.");
      return;
    }
    doc_->root = std::move(j);
  } catch (const json::parse_error& e) {
    // Byte offset to a line number.
    std::size_t upTo = std::min<std::size_t>(e.byte, text_.size());
    int line = 1;
    for (std::size_t i = 0; i + 1 < upTo; ++i)
      if (text_[i] == '\n') ++line;
    Report("Settings: " + file_ + ":" + std::to_string(line) +
               ": not valid JSON; using the built-in defaults for every field.");
  }
}

const void* Settings::Lookup(std::string_view path) const {
  const json* cur = &doc_->root;
  while (!path.empty()) {
    auto dot = path.find('.');
    std::string part(path.substr(0, dot));
    if (cur->is_object()) {
      auto it = cur->find(part);
      if (it == cur->end()) return nullptr;
      cur = &*it;
    } else if (cur->is_array()) {
      std::size_t i = 0;
      try {
        i = std::stoul(part);
      } catch (...) {
        return nullptr;
      }
      if (i >= cur->size()) return nullptr;
      cur = &(*cur)[i];
    } else {
      return nullptr;
    }
    path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
  }
  return cur;
}

void Settings::Complain(std::string_view path, std::string_view expected) const {
  if (complained_.count(path)) return;
  complained_.emplace(path);
  // The line of the field: the first line that names its last key.
  std::string key(path.substr(path.rfind('.') == std::string_view::npos ? 0 : path.rfind('.') + 1));
  int line = 1;
  auto at = text_.find("\"" + key + "\"");
  if (at != std::string::npos)
    for (std::size_t i = 0; i < at; ++i)
      if (text_[i] == '\n') ++line;
  Report("Settings: " + file_ + ":" + std::to_string(line) + ": field '" + std::string(path) + "' should be " +
             std::string(expected) + "; using the default.");
}

bool Settings::Has(std::string_view path) const { return Lookup(path) != nullptr; }

int Settings::Int(std::string_view path, int def) const {
  auto* j = static_cast<const json*>(Lookup(path));
  if (!j) return def;
  if (j->is_number_integer()) {
    auto v = j->get<int64_t>();
    if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int>(v);
  }
  Complain(path, "a whole number");
  return def;
}

float Settings::Float(std::string_view path, float def) const {
  auto* j = static_cast<const json*>(Lookup(path));
  if (!j) return def;
  if (j->is_number()) return j->get<float>();
  Complain(path, "a number");
  return def;
}

bool Settings::Bool(std::string_view path, bool def) const {
  auto* j = static_cast<const json*>(Lookup(path));
  if (!j) return def;
  if (j->is_boolean()) return j->get<bool>();
  Complain(path, "true or false");
  return def;
}

std::string Settings::String(std::string_view path, std::string_view def) const {
  auto* j = static_cast<const json*>(Lookup(path));
  if (!j) return std::string(def);
  if (j->is_string()) return j->get<std::string>();
  Complain(path, "a text in quotes");
  return std::string(def);
}

std::vector<int> Settings::Ints(std::string_view path, const std::vector<int>& def) const {
  auto* j = static_cast<const json*>(Lookup(path));
  if (!j) return def;
  std::vector<int> out;
  if (j->is_array()) {
    for (const auto& e : *j) {
      if (!e.is_number_integer()) {
        out.clear();
        break;
      }
      out.push_back(e.get<int>());
    }
    if (out.size() == j->size()) return out;
  }
  Complain(path, "a list of whole numbers");
  return def;
}

std::vector<std::string> Settings::Strings(std::string_view path, const std::vector<std::string>& def) const {
  auto* j = static_cast<const json*>(Lookup(path));
  if (!j) return def;
  std::vector<std::string> out;
  if (j->is_array()) {
    for (const auto& e : *j) {
      if (!e.is_string()) break;
      out.push_back(e.get<std::string>());
    }
    if (out.size() == j->size()) return out;
  }
  Complain(path, "a list of texts");
  return def;
}

std::size_t Settings::Count(std::string_view path) const {
  auto* j = static_cast<const json*>(Lookup(path));
  return j && j->is_array() ? j->size() : 0;
}

}  // namespace hx
