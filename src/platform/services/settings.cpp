/*
 * Keeps settings as a JSON tree, answers typed lookups by dotted path, and reports a field that
 * can't be used together with its line. Load checks and reads a file, then hands the text to
 * LoadText, which goes over it twice: FieldIndex learns lines and overflowing numbers, then the
 * JSON parser builds the tree. The typed getters find their value through Lookup; a missing field
 * gives the caller's default silently, a wrong one gives it with a complaint. Reset starts each
 * load afresh, clearing tree, lines and past complaints together so that they describe the same
 * text.
 */
#include "platform/services/settings.hpp"

#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/engine/log.hpp"

namespace hx {

using nlohmann::json;

namespace {
// A settings problem is the player's to fix: it goes to the log and to standard error.
void Report(const std::string& line) {
  Log::Write(line);
  std::fprintf(stderr, "heliops: %s\n", line.c_str());
}

// Walks JSON text to learn the line of every field, and finds the numbers that no double
// holds (the parser would throw on them). Stops quietly at anything malformed: the parser
// then says where. Iterative, so a deeply nested file cannot exhaust the stack.
class FieldIndex {
 public:
  // `at` and `len` are a byte range in the indexed text, so LoadText can cut out exactly this
  // token.
  struct Overflow {
    std::string path;
    std::size_t at, len;
  };
  // Keyed by dotted path, with list elements by index ("sizes.0") and the root as the empty path.
  // The transparent comparison lets LineOf search with a string_view.
  std::map<std::string, int, std::less<>> lines;
  // In text order, because the walk only moves forward; LoadText relies on that when it replaces
  // from the back.
  std::vector<Overflow> overflows;

  // The text is only viewed and must outlive the walk; the results own their strings.
  explicit FieldIndex(std::string_view t) : t_(t) { Run(); }

 private:
  // A container that is still open. It stays on the stack while its children are walked, so `next`
  // carries on where it left off.
  struct Frame {
    std::string path;
    bool array;
    std::size_t next = 0;  // array: index of the next element
  };

  // Lines are counted only here: JSON allows no raw newline inside a string, so every newline of a
  // valid file is whitespace between tokens.
  void Ws() {
    while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\r' || t_[i_] == '\n')) {
      if (t_[i_] == '\n') ++line_;
      ++i_;
    }
  }

  // Appends a code point as one to four bytes. U+00E9, for example, takes the second branch: 0xC0
  // | 3 and 0x80 | 0x29 give C3 A9.
  static void Utf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  // Reads four hex digits and leaves i_ just after them. After a false the position is of no use,
  // and the callers give up the walk.
  bool Hex4(uint32_t& v) {
    if (i_ + 4 > t_.size()) return false;
    v = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = t_[i_++];
      v <<= 4;
      if (c >= '0' && c <= '9')
        v |= static_cast<uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f')
        v |= static_cast<uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        v |= static_cast<uint32_t>(c - 'A' + 10);
      else
        return false;
    }
    return true;
  }

  // At the opening quote; decodes the text so keys compare as the parser sees them.
  bool String(std::string& out) {
    ++i_;
    while (i_ < t_.size()) {
      const char c = t_[i_++];
      if (c == '"') return true;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (i_ >= t_.size()) return false;
      const char e = t_[i_++];
      switch (e) {
        case 'n':
          out += '\n';
          break;
        case 't':
          out += '\t';
          break;
        case 'r':
          out += '\r';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'u': {
          uint32_t cp = 0;
          if (!Hex4(cp)) return false;
          if (cp >= 0xD800 && cp < 0xDC00 && i_ + 1 < t_.size() && t_[i_] == '\\' && t_[i_ + 1] == 'u') {
            i_ += 2;
            uint32_t lo = 0;
            if (!Hex4(lo)) return false;
            // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) +
            // 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
          }
          Utf8(out, cp);
          break;
        }
        // The quote, the backslash and the slash stand for themselves; an unknown escape passes
        // too and is left to the parser.
        default:
          out += e;
      }
    }
    return false;
  }

  // A value starts here, at `path`; containers push a frame, scalars are skipped.
  bool Value(std::string path) {
    Ws();
    if (i_ >= t_.size()) return false;
    // Recorded before the value is examined, so containers and list elements get a line too. A
    // repeated key overwrites the earlier entry.
    lines.insert_or_assign(path, line_);
    const char c = t_[i_];
    if (c == '{' || c == '[') {
      // Settings are shallow; past this the paths would cost more than they tell.
      if (stack_.size() >= kMaxDepth) return false;
      ++i_;
      stack_.push_back({std::move(path), c == '['});
      return true;
    }
    if (c == '"') {
      std::string ignored;
      return String(ignored);
    }
    // Takes true, false and null as well as numbers; a misspelt word also passes, for the parser
    // to refuse.
    const std::size_t start = i_;
    while (i_ < t_.size() &&
           (std::isalnum(static_cast<unsigned char>(t_[i_])) || t_[i_] == '-' || t_[i_] == '+' || t_[i_] == '.'))
      ++i_;
    // Nothing was consumed, as with a stray '}' where a value belongs. Ending the walk here means
    // no value is accepted without progress.
    if (i_ == start) return false;
    const std::string_view token = t_.substr(start, i_ - start);
    // Only a JSON number: anything else strtod reads ("0x1p9999", "inf") the parser refuses.
    if ((c == '-' || (c >= '0' && c <= '9')) && token.find_first_not_of("0123456789+-.eE") == std::string_view::npos) {
      // strtod needs a terminated string, which a view into the text is not. It returns infinity
      // for something like 1e999.
      const std::string num(token);
      const double d = std::strtod(num.c_str(), nullptr);
      if (std::isinf(d)) overflows.push_back({std::move(path), start, i_ - start});
    }
    return true;
  }

  static std::string Join(const std::string& base, std::string_view part) {
    return base.empty() ? std::string(part) : base + "." + std::string(part);
  }

  void Run() {
    if (t_.substr(0, 3) == "\xEF\xBB\xBF") i_ = 3;  // a byte-order mark, which the parser skips too
    if (!Value({})) return;
    while (!stack_.empty()) {
      // Value may push a frame and so move the whole stack. This reference must not be used after
      // that call, which is why each path is built beforehand.
      Frame& f = stack_.back();
      Ws();
      if (i_ >= t_.size()) return;
      const char c = t_[i_];
      if (c == (f.array ? ']' : '}')) {
        ++i_;
        stack_.pop_back();
        continue;
      }
      // Commas are not insisted on: a missing one doesn't stop the walk, since judging the syntax
      // is the parser's job.
      if (c == ',') {
        ++i_;
        Ws();
      }
      if (f.array) {
        const std::string path = Join(f.path, std::to_string(f.next++));
        if (!Value(path)) return;
      } else {
        if (i_ >= t_.size() || t_[i_] != '"') return;
        const int keyLine = line_;
        std::string key;
        if (!String(key)) return;
        Ws();
        if (i_ >= t_.size() || t_[i_] != ':') return;
        ++i_;
        const std::string path = Join(f.path, key);
        if (!Value(path)) return;
        lines.insert_or_assign(path, keyLine);  // the key's own line, even when the value is on the next
      }
    }
  }

  static constexpr std::size_t kMaxDepth = 64;
  std::string_view t_;
  std::size_t i_ = 0;
  int line_ = 1;
  std::vector<Frame> stack_;
};

}  // namespace

// The root is always an object: Reset makes an empty one, and LoadText replaces it only after
// checking the parsed value.
struct Settings::Doc {
  json root = json::object();
};

Settings::Settings() : doc_(std::make_unique<Doc>()) {}
// Defined here because destroying the unique_ptr needs the complete Doc.
Settings::~Settings() = default;

Settings& Settings::Get() {
  static Settings s;
  return s;
}

void Settings::Reset() {
  // A load that gets as far as LoadText passes here twice, so compare revisions for a difference,
  // not for a number of loads.
  ++revision_;
  doc_->root = json::object();
  text_.clear();
  lines_.clear();
  complained_.clear();
}

void Settings::Load(const std::filesystem::path& file) {
  Reset();
  file_ = file.string();
  std::error_code ec;
  const auto st = std::filesystem::status(file, ec);
  // Having no file is a normal case: the tree stays empty, every getter returns its default, and
  // nothing is reported.
  if (!std::filesystem::exists(st)) return;
  auto refuse = [&](const std::string& why) {
    Report("Settings: " + file_ + ": " + why + "; using the built-in defaults.");
  };
  if (std::filesystem::is_directory(st)) return refuse("is a folder, not a settings file");
  // Tested before opening, since opening a named pipe could block until something writes to it.
  if (!std::filesystem::is_regular_file(st)) return refuse("is not a regular file");
  const auto size = std::filesystem::file_size(file, ec);
  // A failed size query is not a refusal; the bounded read below still enforces the limit.
  if (!ec && size > kMaxBytes) return refuse("is larger than " + std::to_string(kMaxBytes >> 20) + " MB");
  std::ifstream in(file, std::ios::binary);
  if (!in) return refuse("cannot be read");
  // Bounded even if the file grows while it is read.
  std::string text(kMaxBytes + 1, '\0');
  // Asks for one byte more than allowed, so a file of exactly kMaxBytes passes and a longer one
  // shows itself by the extra byte.
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxBytes) return refuse("is larger than " + std::to_string(kMaxBytes >> 20) + " MB");
  LoadText(text, file_);
}

void Settings::LoadText(std::string_view text, std::string fileName) {
  // `text` must not be a view of text_, which is cleared here before the copy is made.
  Reset();
  file_ = std::move(fileName);
  text_ = std::string(text);
  FieldIndex index(text_);
  lines_ = std::move(index.lines);
  // A number no double holds would abort the parse: it reads as null, and its field says so.
  std::string parsed = text_;
  // From the back, because "null" may differ in length from the number and would shift later
  // offsets. In [1e999,2e999] the numbers start at 1 and 7; replacing the one at 7 first leaves 1
  // correct.
  for (auto it = index.overflows.rbegin(); it != index.overflows.rend(); ++it) parsed.replace(it->at, it->len, "null");
  try {
    // Parsed into a local, so a throw leaves the empty root from Reset in place.
    json j = json::parse(parsed);
    if (!j.is_object()) {
      Report("Settings: " + file_ + ":1: the file must hold one JSON object; using the built-in defaults.");
      return;
    }
    doc_->root = std::move(j);
    // This also marks the path as complained about, so a getter that later meets the null there
    // does not report it a second time.
    for (const auto& o : index.overflows) Problem(o.path, "holds a number out of range; using the default.");
  } catch (const json::parse_error& e) {
    // Byte offset to a line number.
    std::size_t upTo = std::min<std::size_t>(e.byte, text_.size());
    int line = 1;
    for (std::size_t i = 0; i + 1 < upTo; ++i)
      if (text_[i] == '\n') ++line;
    Report("Settings: " + file_ + ":" + std::to_string(line) +
           ": not valid JSON; using the built-in defaults for every field.");
  } catch (const json::exception&) {
    Report("Settings: " + file_ + ":1: not valid JSON; using the built-in defaults for every field.");
  }
}

// Walks the path one key at a time and creates the objects it lacks: "video.width" on an empty
// tree gives {"video": {"width": value}}. Lists cannot be entered by index here, though Lookup can
// read them that way.
template <class T>
bool Settings::SetValue(std::string_view path, const T& value) {
  json* at = &doc_->root;
  while (true) {
    const std::size_t dot = path.find('.');
    const std::string key(path.substr(0, dot));
    // An existing number, text or list in the middle of the path is refused rather than
    // overwritten.
    if (key.empty() || !at->is_object()) return false;
    if (dot == std::string_view::npos) {
      (*at)[key] = value;
      break;
    }
    json& next = (*at)[key];
    // Indexing with an unknown key inserts null, so a new key and a null from the file both become
    // an object.
    if (next.is_null()) next = json::object();
    at = &next;
    path.remove_prefix(dot + 1);
  }
  ++revision_;
  return true;
}

bool Settings::Set(std::string_view path, bool value) { return SetValue(path, value); }
// Below 1e15 a double holds whole numbers exactly, so the cast loses nothing: 2.0 is stored as 2,
// which Int accepts, while 2.5 stays a double. NaN and infinity fail the test and are stored
// unchanged.
bool Settings::Set(std::string_view path, double value) {
  // A whole number reads back as one, as it would from the file.
  if (value == std::trunc(value) && std::fabs(value) < 1e15) return SetValue(path, static_cast<long long>(value));
  return SetValue(path, value);
}
bool Settings::Set(std::string_view path, std::string_view value) { return SetValue(path, std::string(value)); }
bool Settings::Set(std::string_view path, const std::vector<std::string>& value) { return SetValue(path, value); }

// Returns a json node inside the tree, which callers cast back; don't keep it across a Set or a
// load. "sizes.1" steps into a list by index, and an empty path gives the root. A field holding
// null is found, so getters complain about it instead of treating it as missing.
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
        // Throws when the part does not begin with a number or is too large; both count as a
        // missing field.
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

int Settings::LineOf(std::string_view path) const {
  // A field that is missing is reported where its nearest enclosing field is.
  for (;;) {
    if (auto it = lines_.find(path); it != lines_.end()) return it->second;
    const auto dot = path.rfind('.');
    if (dot == std::string_view::npos) return 1;
    path = path.substr(0, dot);
  }
}

// Getters may be called over and over, so each path is reported once until the next Reset; the
// first message wins, whatever a later one would say.
void Settings::Problem(std::string_view path, std::string_view what) const {
  if (complained_.count(path)) return;
  complained_.emplace(path);
  Report("Settings: " + file_ + ":" + std::to_string(LineOf(path)) + ": field '" + std::string(path) + "' " +
         std::string(what));
}

void Settings::Complain(std::string_view path, std::string_view expected) const {
  Problem(path, "should be " + std::string(expected) + "; using the default.");
}

bool Settings::Has(std::string_view path) const { return Lookup(path) != nullptr; }

bool Settings::IsList(std::string_view path) const {
  auto* j = static_cast<const json*>(Lookup(path));
  return j && j->is_array();
}

namespace {
// Whole numbers the parser kept as unsigned are read as such, so 2^64-1 is not taken for -1.
bool ToInt(const json& j, int& out) {
  // Must come first: is_number_integer is also true for unsigned values, and the signed read below
  // would wrap the large ones.
  if (j.is_number_unsigned()) {
    const auto v = j.get<uint64_t>();
    if (v > static_cast<uint64_t>(INT32_MAX)) return false;
    out = static_cast<int>(v);
    return true;
  }
  // A number written with a fraction or exponent, such as 1.0, is stored as floating point and
  // refused here.
  if (!j.is_number_integer()) return false;
  const auto v = j.get<int64_t>();
  if (v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int>(v);
  return true;
}
}  // namespace

int Settings::Int(std::string_view path, int def) const {
  auto* j = static_cast<const json*>(Lookup(path));
  if (!j) return def;
  int v = 0;
  if (ToInt(*j, v)) return v;
  Complain(path, "a whole number");
  return def;
}

float Settings::Float(std::string_view path, float def) const {
  auto* j = static_cast<const json*>(Lookup(path));
  if (!j) return def;
  if (j->is_number()) {
    const double d = j->get<double>();
    // 1e39 fits a double but not a float, and converting it would be undefined, so the range is
    // checked before the cast.
    if (std::isfinite(d) && std::fabs(d) <= FLT_MAX) return static_cast<float>(d);
    Complain(path, "a number in range");
    return def;
  }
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
      int v = 0;
      if (!ToInt(e, v)) {
        out.clear();
        break;
      }
      out.push_back(v);
    }
    // The sizes agree only if every element converted, so one bad element rejects the whole list.
    // An empty list agrees too and is returned as it is, not replaced by the default.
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
      // Stopping early leaves `out` shorter than the list, which the size check below turns into a
      // complaint.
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
  // A missing field and one that is not a list both count as 0, without a complaint.
  return j && j->is_array() ? j->size() : 0;
}

}  // namespace hx
