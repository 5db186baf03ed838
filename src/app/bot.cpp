#include "app/bot.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/script.hpp"
#include "app/session.hpp"
#include "platform/audio/audio.hpp"
#include "platform/engine/log.hpp"
#include "platform/input/input.hpp"
#include "platform/services/services.hpp"
#include "platform/store/store.hpp"
#include "platform/ui/gui.hpp"
#include "platform/ui/ui.hpp"

namespace heliops {

namespace {

// The bot's own generator, so its choices neither use nor disturb the game's random numbers.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed ^ 0x9E3779B97F4A7C15ull) {}
  uint64_t Next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }  // [0, 1)
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  bool Chance(float p) { return Unit() < p; }

 private:
  uint64_t s_;
};

long ResidentKiB() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

uint64_t Fnv(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

bool Finite(hx::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct Rect {
  float x, y, w, h;
};

// What a log line says when the engine or a kit met a fault of the content or the game (the
// simulated ad networks' "no fill" and the like are not faults).
constexpr const char* kErrorMarks[] = {
    "couldn't be loaded",
    "couldn't be called",
    "couldn't be started",
    "has a missing target",
    "No template named",
    "The object to copy is missing",
    "refused",
    "Cannot make",
    "has no projectile template",
    "progress store: cannot",
};

bool IsErrorLine(const std::string& line) {
  return std::any_of(std::begin(kErrorMarks), std::end(kErrorMarks),
                     [&](const char* m) { return line.find(m) != std::string::npos; });
}

struct Road {
  const RoadScript* script;
  std::string scene, body, wins;
  std::string preamble;  // the body's first lines up to the first that is not a `set` (or a comment)
  std::string rest;
  int atLeast = 0;
};

// The roads by the scene they start in.
std::vector<Road> ParseRoads() {
  std::vector<Road> out;
  for (const RoadScript& r : Roads()) {
    Road road{&r, {}, {}, {}, {}, {}};
    std::istringstream in(r.text);
    std::string line;
    std::getline(in, line);
    std::istringstream first(line);
    for (std::string w; first >> w;)
      if (w == "--scene") first >> road.scene;
    road.body = std::string(r.text).substr(std::min(std::string_view(r.text).size(), line.size() + 1));
    while (std::getline(in, line))
      if (line.rfind("# wins: ", 0) == 0) {
        std::istringstream w(line.substr(8));
        w >> road.wins >> road.atLeast;
      }
    std::istringstream lines(road.body);
    bool head = true;
    while (std::getline(lines, line)) {
      head = head && (line.empty() || line[0] == '#' || line.rfind("set ", 0) == 0);
      (head ? road.preamble : road.rest) += line + "\n";
    }
    if (!road.scene.empty() && !road.wins.empty()) out.push_back(std::move(road));
  }
  return out;
}

class Bot {
 public:
  Bot(Session& s, uint64_t seed, std::ostream& err)
      : s_(s), e_(s.engine()), rng_(seed), err_(err), roads_(ParseRoads()) {}

  // One visit: loads the scene (unless it is already there, and it has no road), takes its road
  // if it has one, and plays it.
  nlohmann::ordered_json Visit(int round, int index, double seconds) {
    Reset();
    // One frame for the scene left behind to see its fingers and keys let go, as a player's
    // would before leaving it: a finger lifted during the load would stay held in the next.
    s_.Frame();
    std::size_t logFrom = hx::Log::Count();
    const std::string name = *e_.SceneName(index);
    const Road* road = nullptr;
    for (const Road& r : roads_)
      if (r.scene == name) road = &r;
    if (e_.activeSceneIndex() != index || road) {
      e_.LoadScene(index);
      // The old scene plays the frame in which the load is taken up; the new one starts in the
      // next, unpaused whatever the old one did last.
      s_.Frame();
    }
    Unpause();
    presses_ = guiClicks_ = escapes_ = quits_ = 0;
    seen_.clear();
    pressedHere_.clear();
    const double dt = s_.options().dt;
    const long long frames = static_cast<long long>(std::ceil(seconds / dt - 1e-9));
    const long long tenSeconds = static_cast<long long>(std::ceil(10 / dt));
    long long f = 0;
    bool arrived = false;
    stillFrames_ = loadingFrames_ = 0;
    frozenTold_ = loadTold_ = false;
    bool won = false;
    if (road) {
      f = TakeRoad(*road, index, won);
      arrived = true;
      seen_.push_back(name);
    }
    for (; f < frames; ++f) {
      // Nothing is pressed before the visited scene is there: the old one would answer and
      // could load another scene over it.
      if (arrived) {
        Act();
      } else {
        Unpause();  // the scene left behind may pause in its last frames
        // A load the old scene asked for in the same frame (a button let go of) wins over the
        // visit's: ask again now and then. Only a load that never comes is a finding.
        if (f > 0 && f % kRetryLoadEvery == 0) e_.LoadScene(index);
      }
      s_.Frame();
      AfterFrame();
      // The scenes played, from the visited one on (a load completes a frame or two later).
      arrived = arrived || e_.activeSceneIndex() == index;
      if (arrived && (seen_.empty() || seen_.back() != e_.activeSceneName())) seen_.push_back(e_.activeSceneName());
      if (!arrived && f + 1 == tenSeconds)
        Finding("the load of " + name + " did not complete within 10 s (still in " + e_.activeSceneName() + ")");
      Watch(f, dt);
      // A quit is the player leaving: note it and play on.
      if (s_.quitRequested()) {
        ++quits_;
        e_.services().quitRequested = false;
      }
    }
    if (!arrived) Finding(name + " was not played: its load had not completed when the visit ended");
    std::size_t a = logFrom, b = e_.audio().PlayedCount(), c = e_.services().linksOpened.size();
    const std::string state = DumpState(s_, {}, a, b, c);
    nlohmann::ordered_json j;
    j["round"] = round;
    j["scene"] = name;
    j["frames"] = f;
    j["presses"] = presses_;
    j["guiClicks"] = guiClicks_;
    j["escapes"] = escapes_;
    j["quits"] = quits_;
    j["scenes"] = seen_;
    if (road) {
      j["road"] = road->script->name;
      j["won"] = won;
    }
    j["logLines"] = hx::Log::Count() - logFrom;
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Fnv(state)));
    j["state"] = hash;
    return j;
  }

  int findings() const { return findings_; }
  int roadsWon() const { return roadsWon_; }
  int roadsTaken() const { return roadsTaken_; }

 private:
  void Finding(const std::string& what) {
    if (++findings_ <= kMaxReported) err_ << "bot: finding: " << what << "\n";
  }

  // The road's script from the fresh load on; its coordinates are for the default screen. Its
  // first `set` lines act before the scene's creation steps, so they are given again whenever the
  // load has to be asked for again (the scene left behind may load another in the same frame).
  long long TakeRoad(const Road& r, int index, bool& won) {
    e_.inputFeed().screenWidth = 1280;
    e_.inputFeed().screenHeight = 720;
    const uint64_t from = e_.frameCount();
    const std::string name = std::string("road ") + r.script->name;
    std::ostringstream out, err;
    int rc = 0;
    for (int tries = 0; tries < kRetryLoadEvery; ++tries) {
      rc = RunScript(s_, r.preamble, name, out, err);
      s_.Frame();
      if (rc != 0 || e_.activeSceneIndex() == index) break;
      e_.LoadScene(index);
      s_.Frame();
      Unpause();
    }
    if (rc == 0) rc = RunScript(s_, r.rest, name, out, err);
    const int32_t got = e_.store().GetInt(r.wins, INT32_MIN);
    won = rc == 0 && got >= r.atLeast;
    ++roadsTaken_;
    if (won) {
      ++roadsWon_;
    } else {
      Finding("the " + std::string(r.script->name) + " road in " + r.scene + " did not win (" + r.wins + " is " +
              (got == INT32_MIN ? std::string("absent") : std::to_string(got)) + ", not at least " +
              std::to_string(r.atLeast) + ") " + err.str());
    }
    CheckLog();
    return static_cast<long long>(e_.frameCount() - from);
  }

  // What can be seen of the scene: a change in any of it is a scene that is not frozen.
  uint64_t Signature() {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    for (hx::GameObject* o : e_.AllObjects()) {
      mix(o->activeInHierarchy());
      const hx::Vec3 p = o->transform().position();
      mix(std::bit_cast<uint32_t>(p.x));
      mix(std::bit_cast<uint32_t>(p.y));
      mix(std::bit_cast<uint32_t>(p.z));
      if (auto* t = o->GetComponent<hx::Text>()) mix(Fnv(t->text));
      if (auto* im = o->GetComponent<hx::Image>()) mix(Fnv(im->sprite.name));
    }
    for (const auto& item : e_.gui().drawList) mix(Fnv(item.text));
    return h;
  }

  // After each frame: loads that do not end, scenes that stand still with no way out, errors.
  void Watch(long long f, double dt) {
    if (e_.loadPending() || e_.asyncLoadPending()) {
      if (++loadingFrames_ * dt > 10 && !loadTold_) {
        loadTold_ = true;
        Finding("a load in " + e_.activeSceneName() + " has not completed within 10 s, at frame " +
                std::to_string(e_.frameCount()));
      }
    } else {
      loadingFrames_ = 0;
    }
    if ((f + 1) % kLookEvery == 0) {
      const uint64_t sig = Signature();
      const bool still = e_.timeScale() == 0 || sig == lastSignature_;
      lastSignature_ = sig;
      stillFrames_ = still ? stillFrames_ + kLookEvery : 0;
      if (stillFrames_ * dt > 10 && !frozenTold_ && VisibleButtons().empty() && Drawn(true).empty()) {
        frozenTold_ = true;
        Finding(e_.activeSceneName() + " is frozen (time scale " + std::to_string(e_.timeScale()) +
                ", nothing changing) for more than 10 s with no visible control to leave it, at frame " +
                std::to_string(e_.frameCount()));
      }
    }
    CheckLog();
  }

  void CheckLog() {
    if (hx::Log::Count() == logChecked_) return;
    for (const std::string& line : hx::Log::Since(logChecked_)) {
      if (!IsErrorLine(line)) continue;
      const std::string what = e_.activeSceneName() + ": " + line;
      if (std::find(reported_.begin(), reported_.end(), what) != reported_.end()) continue;
      reported_.push_back(what);
      Finding("an error in the log in " + what);
    }
    logChecked_ = hx::Log::Count();
  }

  // Lets go of everything, so one visit's fingers and keys do not leak into the next; and
  // unpauses, so a visit that ended paused does not freeze the next scene.
  void Unpause() {
    e_.SetTimeScale(1);
    e_.audio().listenerPaused = false;
    e_.audio().listenerVolume = 1;
  }
  void Reset() {
    Unpause();
    hx::InputFeed& feed = e_.inputFeed();
    for (auto& [id, finger] : feed.fingers) finger.down = false;
    feed.keysHeld.clear();
    feed.keyTaps.clear();
    feed.buttonsHeld.clear();
    feed.mouse = {};
    feed.pointer = hx::InputFeed{}.pointer;  // a pointer left on a control would stop the next scene's fire
    for (auto& [axis, value] : feed.axes) value = 0;
    feed.acceleration = {0, 0, -1};
    fingers_.clear();
    keys_.clear();
    mouseUpIn_ = -1;
    escapeIn_ = -1;
    cooldown_ = 0;
    static constexpr std::array<std::array<int, 2>, 4> kScreens{{{1280, 720}, {800, 600}, {2560, 1080}, {1920, 1080}}};
    const auto& sz = kScreens[static_cast<std::size_t>(rng_.Below(static_cast<int>(kScreens.size())))];
    feed.screenWidth = sz[0];
    feed.screenHeight = sz[1];
  }

  struct HeldFinger {
    int id;
    int framesLeft;
    float x, y, dx, dy;
  };
  struct HeldKey {
    std::string name;
    int framesLeft;
  };

  int FreeFinger() const {
    for (int id = 0; id < 10; ++id)
      if (std::none_of(fingers_.begin(), fingers_.end(), [id](const HeldFinger& h) { return h.id == id; })) return id;
    return -1;
  }

  // The retained-UI buttons a player could tap now, and the immediate-mode ones last drawn.
  std::vector<hx::Button*> VisibleButtons() {
    std::vector<hx::Button*> out;
    const int w = e_.inputFeed().screenWidth, h = e_.inputFeed().screenHeight;
    for (hx::GameObject* o : e_.AllObjects()) {
      if (!o->activeInHierarchy()) continue;
      auto* b = o->GetComponent<hx::Button>();
      if (!b || !b->enabled() || !b->interactable) continue;
      hx::ScreenRect r = hx::LayoutRect(*o, w, h);
      if (r.w <= 0 || r.h <= 0 || r.x + r.w < 0 || r.y + r.h < 0 || r.x > static_cast<float>(w) ||
          r.y > static_cast<float>(h))
        continue;
      out.push_back(b);
    }
    return out;
  }
  std::vector<Rect> Drawn(bool buttons) {
    std::vector<Rect> out;
    for (const auto& item : e_.gui().drawList) {
      const bool isButton = item.kind == hx::GuiItem::Kind::Button;
      if (isButton != buttons) continue;
      if (item.kind == hx::GuiItem::Kind::Label) continue;
      const auto& r = item.rect;
      if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height)) continue;
      out.push_back({r.x, r.y, r.width, r.height});
    }
    return out;
  }

  void Tap(float x, float y, int frames, float dx = 0, float dy = 0) {
    int id = FreeFinger();
    if (id < 0) return;
    e_.inputFeed().TouchDown(id, x, y);
    fingers_.push_back({id, frames, x, y, dx, dy});
  }
  void Click(float x, float y) {
    hx::InputFeed& feed = e_.inputFeed();
    feed.PointerGui(x, y);
    feed.mouse[0] = true;
    mouseUpIn_ = rng_.Between(1, 3);
  }

  // Before each frame: carry on with what is held, and now and then decide on something new.
  void Act() {
    hx::InputFeed& feed = e_.inputFeed();
    const float w = static_cast<float>(feed.screenWidth), h = static_cast<float>(feed.screenHeight);
    for (auto it = fingers_.begin(); it != fingers_.end();) {
      if (--it->framesLeft <= 0) {
        feed.TouchLift(it->id);
        it = fingers_.erase(it);
        continue;
      }
      if (it->dx != 0 || it->dy != 0) {
        it->x = std::clamp(it->x + it->dx, 0.0f, w - 1);
        it->y = std::clamp(it->y + it->dy, 0.0f, h - 1);
        feed.TouchMove(it->id, it->x, it->y);
      }
      ++it;
    }
    for (auto it = keys_.begin(); it != keys_.end();) {
      if (--it->framesLeft <= 0) {
        feed.keysHeld.erase(it->name);
        it = keys_.erase(it);
      } else {
        ++it;
      }
    }
    if (mouseUpIn_ >= 0 && --mouseUpIn_ < 0) feed.mouse[0] = false;
    if (escapeIn_ >= 0 && --escapeIn_ < 0) Escape();  // resume what the last one paused
    if (--cooldown_ > 0) return;
    cooldown_ = rng_.Between(6, 45);

    // With a player in the scene the game is on: mostly fly, fire and walk, now and then a button
    // (pause, the menus); in a menu mostly buttons.
    const bool playing = e_.FindWithTag("Player") != nullptr;
    const int pick = rng_.Below(100);
    if (pick < (playing ? 6 : 30)) {
      PressSomething();
    } else if (pick < 52) {
      // The drawn controls (flight buttons, sticks): held, sometimes dragged.
      auto textures = Drawn(false);
      if (!textures.empty()) {
        const Rect& r = textures[static_cast<std::size_t>(rng_.Below(static_cast<int>(textures.size())))];
        const bool drag = rng_.Chance(0.3f);
        Tap(r.x + r.w * rng_.Range(0.2f, 0.8f), r.y + r.h * rng_.Range(0.2f, 0.8f), rng_.Between(10, 180),
            drag ? rng_.Range(-4, 4) : 0, drag ? rng_.Range(-4, 4) : 0);
      } else {
        Tap(rng_.Range(0, w - 1), rng_.Range(0, h - 1), rng_.Between(2, 40));
      }
    } else if (pick < 74) {
      // Fly or walk: the axes, the tilt and the keys a player would hold.
      feed.axes["Horizontal"] = rng_.Chance(0.3f) ? 0 : rng_.Range(-1, 1);
      feed.axes["Vertical"] = rng_.Chance(0.2f) ? 0 : rng_.Range(-0.4f, 1);
      feed.axes["Mouse X"] = rng_.Range(-3, 3);
      feed.axes["Mouse Y"] = rng_.Range(-2, 2);
      feed.acceleration = {rng_.Range(-0.6f, 0.6f), rng_.Range(-0.6f, 0.6f), -1};
      static const char* kKeys[] = {"W",       "A",         "S",          "D",         "Space",     "F",
                                    "UpArrow", "LeftArrow", "RightArrow", "DownArrow", "LeftShift", "R"};
      const std::string key = kKeys[rng_.Below(static_cast<int>(std::size(kKeys)))];
      feed.keysHeld.insert(key);
      keys_.push_back({key, rng_.Between(5, 120)});
      if (rng_.Chance(0.4f))
        feed.buttonsHeld.insert("Fire1");
      else
        feed.buttonsHeld.erase("Fire1");
    } else if (pick < 79) {
      // Pause, and resume a little later.
      Escape();
      escapeIn_ = rng_.Between(20, 120);
    } else if (pick < 90) {
      // Anywhere on the screen: a tap, a drag, or a mouse click.
      if (rng_.Chance(0.5f))
        Click(rng_.Range(0, w - 1), rng_.Range(0, h - 1));
      else
        Tap(rng_.Range(0, w - 1), rng_.Range(0, h - 1), rng_.Between(2, 60), rng_.Range(-6, 6), rng_.Range(-6, 6));
    } else if (pick < 93) {
      feed.keyTaps.push_back(rng_.Chance(0.5f) ? "Return" : "Tab");
    }
    // else: a moment of doing nothing.
  }

  void Escape() {
    e_.inputFeed().keyTaps.push_back("Escape");
    ++escapes_;
  }

  // Goal-directed: a button not yet pressed in this visit comes first, so menus are walked through.
  void PressSomething() {
    auto retained = VisibleButtons();
    auto drawn = Drawn(true);
    const int total = static_cast<int>(retained.size() + drawn.size());
    if (total == 0) return;
    std::vector<int> fresh;
    for (int i = 0; i < static_cast<int>(retained.size()); ++i)
      if (std::find(pressedHere_.begin(), pressedHere_.end(),
                    retained[static_cast<std::size_t>(i)]->gameObject().path()) == pressedHere_.end())
        fresh.push_back(i);
    int i = !fresh.empty() && rng_.Chance(0.7f)
                ? fresh[static_cast<std::size_t>(rng_.Below(static_cast<int>(fresh.size())))]
                : rng_.Below(total);
    if (i < static_cast<int>(retained.size())) {
      pending_ = retained[static_cast<std::size_t>(i)]->ref<hx::Button>();
      return;
    }
    const Rect& r = drawn[static_cast<std::size_t>(i) - retained.size()];
    Click(r.x + r.w * 0.5f, r.y + r.h * 0.5f);
    ++guiClicks_;
  }

  // Between frames, where a tap on a retained button lands, and the checks of the frame's outcome.
  void AfterFrame() {
    if (hx::Button* b = pending_.get()) {
      pressedHere_.push_back(b->gameObject().path());
      if (s_.PressButton(*b)) ++presses_;
    }
    pending_ = {};
    for (hx::GameObject* o : e_.AllObjects()) {
      if (Finite(o->transform().position())) continue;
      // Once an object, and a bounded report in all.
      std::string what = e_.activeSceneName() + "/" + o->path();
      if (std::find(reported_.begin(), reported_.end(), what) != reported_.end()) continue;
      reported_.push_back(what);
      Finding(o->path() + " has a non-finite position in " + e_.activeSceneName() + " at frame " +
              std::to_string(e_.frameCount()));
    }
  }

  Session& s_;
  hx::Engine& e_;
  Rng rng_;
  std::ostream& err_;
  std::vector<HeldFinger> fingers_;
  std::vector<HeldKey> keys_;
  hx::Ref<hx::Button> pending_;
  std::vector<std::string> pressedHere_, seen_, reported_;
  static constexpr int kMaxReported = 50;
  static constexpr int kLookEvery = 30;       // frames between two looks at what can be seen
  static constexpr int kRetryLoadEvery = 30;  // frames between two asks for the visited scene
  std::vector<Road> roads_;
  int mouseUpIn_ = -1, escapeIn_ = -1, cooldown_ = 0;
  int presses_ = 0, guiClicks_ = 0, escapes_ = 0, findings_ = 0, quits_ = 0;
  int roadsWon_ = 0, roadsTaken_ = 0;
  long long stillFrames_ = 0, loadingFrames_ = 0;
  bool frozenTold_ = false, loadTold_ = false;
  uint64_t lastSignature_ = 0;
  std::size_t logChecked_ = 0;
};

}  // namespace

int RunBot(Session& s, double seconds, int rounds, std::ostream& out, std::ostream& err) {
  const std::vector<int> scenes = s.engine().SceneIndices();
  if (scenes.empty()) {
    err << "heliops: --bot: the build list is empty\n";
    return 1;
  }
  Bot bot(s, s.options().seed, err);
  for (int round = 1; round <= rounds; ++round) {
    for (int index : scenes) out << bot.Visit(round, index, seconds).dump() << "\n" << std::flush;
    err << "bot: round " << round << " of " << rounds << ": " << scenes.size() << " scenes, resident " << ResidentKiB()
        << " KiB, findings " << bot.findings() << ", roads won " << bot.roadsWon() << " of " << bot.roadsTaken()
        << "\n";
  }
  return bot.findings() > 0 ? 1 : 0;
}

}  // namespace heliops
