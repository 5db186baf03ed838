// The settings file (JSON). Every value is read with its built-in default at the
// call site: a missing file, a missing field or a bad value gives the default, and
// a bad file or value gives one message naming the file, the line and the field.
// Paths are dotted: "links.more", "ads.sequences.0.networks.1".
#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace hx {

class Settings {
 public:
  Settings();
  ~Settings();
  static Settings& Get();  // the process-wide settings

  // Replaces what is loaded. A file that does not exist is no error: every default holds.
  // A folder, a special file or a file past kMaxBytes is refused with one message.
  void Load(const std::filesystem::path& file);
  void LoadText(std::string_view text, std::string fileName);
  void Reset();  // back to defaults only
  const std::string& fileName() const { return file_; }

  int Int(std::string_view path, int def) const;
  float Float(std::string_view path, float def) const;
  bool Bool(std::string_view path, bool def) const;
  std::string String(std::string_view path, std::string_view def) const;
  // A list of numbers or strings; the default when absent or of another shape.
  std::vector<int> Ints(std::string_view path, const std::vector<int>& def) const;
  std::vector<std::string> Strings(std::string_view path, const std::vector<std::string>& def) const;
  // Number of elements of an array (0 when absent or not an array).
  std::size_t Count(std::string_view path) const;
  bool Has(std::string_view path) const;
  bool IsList(std::string_view path) const;

  // One message for a field the caller found wrong: "Settings: FILE:LINE: field 'PATH' WHAT",
  // on standard error and in the log, once per field.
  void Problem(std::string_view path, std::string_view what) const;
  // The line of a field's own key (or of an array element's value); for a missing field, that
  // of its nearest enclosing one; 1 when none is in the file.
  int LineOf(std::string_view path) const;

  // Scripted, replayed and bot runs keep a changed setting in memory (the caller holds it)
  // and leave the file as it was, so the same command gives the same run every time.
  void KeepChangesInMemory(bool on) { inMemory_ = on; }
  bool changesInMemory() const { return inMemory_; }
  // A value changed in this run (the options screen): what is loaded now changes, the file does
  // not (settings_file.hpp keeps it). Objects on the way are made; false, changing nothing,
  // when a part of the path is not an object.
  bool Set(std::string_view path, bool value);
  bool Set(std::string_view path, double value);
  bool Set(std::string_view path, std::string_view value);
  bool Set(std::string_view path, const std::vector<std::string>& value);
  bool Set(std::string_view path, const char* value) { return Set(path, std::string_view(value)); }
  bool Set(std::string_view path, int value) { return Set(path, static_cast<double>(value)); }
  // Counts loads and changes, so whoever applies settings (the front end) can tell they changed.
  unsigned revision() const { return revision_; }

  static constexpr std::size_t kMaxBytes = 1u << 20;

 private:
  struct Doc;
  const void* Lookup(std::string_view path) const;
  void Complain(std::string_view path, std::string_view expected) const;
  std::unique_ptr<Doc> doc_;
  std::string file_ = "settings.json";
  std::string text_;
  std::map<std::string, int, std::less<>> lines_;  // dotted path -> line
  mutable std::set<std::string, std::less<>> complained_;
  bool inMemory_ = false;
  unsigned revision_ = 0;
  template <class T>
  bool SetValue(std::string_view path, const T& value);
};

}  // namespace hx
