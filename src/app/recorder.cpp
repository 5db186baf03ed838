#include "app/recorder.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <sstream>

#include "app/script.hpp"
#include "app/session.hpp"
#include "platform/audio/audio.hpp"
#include "platform/engine/log.hpp"
#include "platform/services/services.hpp"
#include "platform/store/store.hpp"
#include "platform/ui/gui.hpp"
#include "platform/ui/ui.hpp"

namespace heliops {

namespace {

// The shortest text that reads back as the same float (scripts read numbers as floats).
std::string FloatText(float v) {
  char buf[32];
  // Nine significant digits bring back any finite float, so the last pass is sure to fit. 0.1f
  // stops at six digits with "0.1"; a third needs eight.
  for (int digits = 6; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  return buf;
}
std::string DoubleText(double v) {
  char buf[40];
  // The same search for a double, where 17 digits are enough.
  for (int digits = 15; digits <= 17; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  return buf;
}

// The path a script names the object by: its full path, with #K when others end the same way.
std::string PathOf(hx::Engine& e, const hx::GameObject& o) {
  const std::string full = o.path();
  int k = 0, matches = 0;
  for (hx::GameObject* other : e.AllObjects()) {
    const std::string p = other->path();
    const bool match =
        p == full || (p.size() > full.size() && p.compare(p.size() - full.size(), full.size(), full) == 0 &&
                      p[p.size() - full.size() - 1] == '/');
    if (!match) continue;
    if (other == &o) k = matches;
    ++matches;
  }
  return matches > 1 ? full + "#" + std::to_string(k) : full;
}

}  // namespace

// The reverse of the script's Tokenize: an empty word, a leading '#', white space, quotes or
// backslashes force quoting, and the last two get a backslash. So a"b becomes "a\"b".
std::string ScriptWord(const std::string& w) {
  bool plain = !w.empty() && w[0] != '#';
  for (char c : w) plain = plain && c != ' ' && c != '\t' && c != '"' && c != '\\' && c != '\r' && c != '\n';
  if (plain) return w;
  std::string q = "\"";
  for (char c : w) {
    if (c == '"' || c == '\\') q += '\\';
    q += c;
  }
  return q + "\"";
}

Recorder::Recorder(Session& s, const std::string& path, int startScene) : s_(s), e_(s.engine()), path_(path) {
  file_.open(path, std::ios::binary | std::ios::trunc);
  ok_ = static_cast<bool>(file_);
  if (!ok_) return;
  const Options& o = s.options();
  file_ << "#! --scene " << startScene << " --seed " << o.seed << " --platform " << hx::PlatformName(o.platform)
        << "\n";
  file_ << kRecordingMark << ": a replay without its last line '" << kEndMark << "' was cut off\n";
  file_ << "# A run of heliops " << HELIOPS_VERSION << ", recorded. Replay it on a scratch data folder:\n"
        << "#   heliops --data-dir /tmp/replay --script " << path << "\n"
        << "# Settings (" << o.config << ") are not part of it: the replay uses its own.\n";
  // The saved progress the run started from.
  for (const auto& [key, value] : e_.store().Snapshot()) {
    if (auto* i = std::get_if<int32_t>(&value))
      file_ << "set " << ScriptWord(key) << " int " << *i << "\n";
    else if (auto* f = std::get_if<float>(&value))
      file_ << "set " << ScriptWord(key) << " float " << FloatText(*f) << "\n";
    else
      file_ << "# " << ScriptWord(key) << " holds a text, which a script cannot set\n";
  }
  file_.flush();
}

// Waiting frames are written first, because they ran before the act that this line records.
void Recorder::Line(const std::string& line) {
  if (!ok_ || finished_) return;
  FlushFrames();
  file_ << line << "\n";
}

// The run of frames with no change of input is already in the file (CountFrame keeps it up to
// date); the next line starts after it.
void Recorder::FlushFrames() { frames_ = 0; }

// One more frame of the current run, in the file at once: its "frames N" line is rewritten in
// place, padded to one width, so a crash leaves every frame run so far.
void Recorder::CountFrame() {
  if (frames_ >= 1000000000) FlushFrames();  // the most a `frames` line may hold
  if (frames_ == 0) framesAt_ = file_.tellp();
  ++frames_;
  char line[32];
  std::snprintf(line, sizeof line, "frames %-10lld\n", frames_);
  file_.seekp(framesAt_);
  file_ << line;
  file_.flush();
}

// GUI pixels (origin top-left) for a feed position (origin bottom-left), chosen so that the
// replay's own conversion gives back exactly the same float.
std::string Recorder::Pixel(float x, float y, bool& exact) const {
  const float h = static_cast<float>(model_.screenHeight);
  float gy = h - y;
  exact = h - gy == y;
  for (int step = 0; step < 64 && !exact; ++step) {
    float up = std::nextafter(gy, gy + 1), down = std::nextafter(gy, gy - 1);
    gy = (h - up == y) ? up : down;
    exact = h - gy == y;
  }
  // A finger or pointer far off the window: the nearest place a script may name.
  const float lo = static_cast<float>(-kScriptPixels), hi = static_cast<float>(kScriptPixels);
  if (!(x >= lo && x <= hi && gy >= lo && gy <= hi)) {
    exact = false;
    x = std::isnan(x) ? 0 : std::clamp(x, lo, hi);
    gy = std::isnan(gy) ? 0 : std::clamp(gy, lo, hi);
  }
  return FloatText(x) + " " + FloatText(gy);
}

void Recorder::BeforeFrame(double dt) {
  if (!ok_ || finished_) return;
  if (!started_) {
    // What the run did from its first frame on, as a replay's dump counts it (a front end's own
    // lines while it opens are not part of the game).
    started_ = true;
    logFrom_ = hx::Log::Count();
    soundFrom_ = e_.audio().PlayedCount();
    linkFrom_ = e_.services().linksOpened.size();
  }
  hx::InputFeed& real = e_.inputFeed();
  auto& m = model_;
  std::vector<std::string> lines;
  if (dt != dt_) {
    lines.push_back("frame-time " + DoubleText(dt));
    dt_ = dt;
  }
  if (real.screenWidth != m.screenWidth || real.screenHeight != m.screenHeight) {
    lines.push_back("screen " + std::to_string(real.screenWidth) + " " + std::to_string(real.screenHeight));
    m.screenWidth = real.screenWidth;
    m.screenHeight = real.screenHeight;
  }
  for (bool p : pauses_) lines.push_back(p ? "focus-lost" : "focus-gained");
  pauses_.clear();
  for (const auto& [id, f] : real.fingers) {
    auto it = m.fingers.find(id);
    bool exact = true;
    const std::string at = Pixel(f.position.x, f.position.y, exact);
    const std::string n = std::to_string(id);
    if (it == m.fingers.end() || (f.down && !it->second.down)) {
      lines.push_back("touch " + n + " " + at);
    } else if (it->second.position.x != f.position.x || it->second.position.y != f.position.y) {
      lines.push_back("move " + n + " " + at);
    }
    if (!f.down) lines.push_back("lift " + n);
    if (f.cancelled) lines.push_back("cancel " + n);
    if (!exact) ++inexact_;
    m.fingers[id] = f;
  }
  if (real.pointer.x != m.pointer.x || real.pointer.y != m.pointer.y) {
    bool exact = true;
    lines.push_back("mouse " + Pixel(real.pointer.x, real.pointer.y, exact));
    if (!exact) ++inexact_;
    m.pointer = real.pointer;
  }
  for (int b = 0; b < 3; ++b)
    if (real.mouse[static_cast<std::size_t>(b)] != m.mouse[static_cast<std::size_t>(b)])
      lines.push_back(std::string(real.mouse[static_cast<std::size_t>(b)] ? "mouse-down " : "mouse-up ") +
                      std::to_string(b));
  m.mouse = real.mouse;
  for (const auto& k : m.keysHeld)
    if (!real.keysHeld.count(k)) lines.push_back("release-key " + ScriptWord(k));
  for (const auto& k : real.keysHeld)
    if (!m.keysHeld.count(k)) lines.push_back("hold-key " + ScriptWord(k));
  m.keysHeld = real.keysHeld;
  for (const auto& k : real.keyTaps) lines.push_back("key " + ScriptWord(k));
  for (const auto& b : m.buttonsHeld)
    if (!real.buttonsHeld.count(b)) lines.push_back("release-button " + ScriptWord(b));
  for (const auto& b : real.buttonsHeld)
    if (!m.buttonsHeld.count(b)) lines.push_back("hold-button " + ScriptWord(b));
  m.buttonsHeld = real.buttonsHeld;
  for (const auto& [axis, value] : real.axes) {
    auto it = m.axes.find(axis);
    if (it == m.axes.end() || it->second != value) lines.push_back("axis " + ScriptWord(axis) + " " + FloatText(value));
  }
  for (const auto& [axis, value] : m.axes)
    if (!real.axes.count(axis) && value != 0) lines.push_back("axis " + ScriptWord(axis) + " 0");
  m.axes = real.axes;
  if (real.acceleration.x != m.acceleration.x || real.acceleration.y != m.acceleration.y ||
      real.acceleration.z != m.acceleration.z) {
    lines.push_back("tilt " + FloatText(real.acceleration.x) + " " + FloatText(real.acceleration.y) + " " +
                    FloatText(real.acceleration.z));
    m.acceleration = real.acceleration;
  }
  for (const auto& caption : e_.gui().presses) lines.push_back("gui " + ScriptWord(caption));
  if (!lines.empty()) {
    FlushFrames();
    for (const auto& l : lines) file_ << l << "\n";
    file_.flush();
  }
  stepping_ = true;
}

void Recorder::AfterFrame() {
  // A crash must leave every frame before it in the file: the recording is for bug reports.
  if (ok_ && !finished_ && stepping_) CountFrame();
  stepping_ = false;
  // What the frame's input step did to the feed, done to the model too.
  for (auto it = model_.fingers.begin(); it != model_.fingers.end();) {
    if (!it->second.down || it->second.cancelled)
      it = model_.fingers.erase(it);
    else
      ++it;
  }
  model_.keyTaps.clear();
}

void Recorder::Press(const hx::Button& b) { Line("press " + ScriptWord(PathOf(e_, b.gameObject()))); }

void Recorder::ApplicationPause(bool paused) { pauses_.push_back(paused); }

// Each word is quoted afresh, as the tokenizer had already taken its quotes and escapes away.
void Recorder::Verbatim(const std::vector<std::string>& words) {
  std::string l;
  for (const auto& w : words) l += (l.empty() ? "" : " ") + ScriptWord(w);
  Line(l);
}

std::string Recorder::Finish() {
  if (!ok_ || finished_) return {};
  FlushFrames();
  std::string dump = DumpState(s_, {}, logFrom_, soundFrom_, linkFrom_);
  if (inexact_ > 0)
    file_ << "# " << inexact_ << " positions could not be written exactly; the replay may drift from here\n";
  file_ << "dump\n" << kEndMark << "\n";
  file_.flush();
  finished_ = true;
  return dump;
}

}  // namespace heliops
