/*
 * Parses, checks and runs the scripts that drive the game, and prints its state as JSON. RunScript
 * first has ParseScript split the text into words and check each line against the Commands and
 * Expectations tables, so a malformed script fails before its first step runs. A Runner then takes
 * the lines in order: input commands fill the engine's input feed, which the following frames play
 * out, while direct commands act on objects or the store at once. A handler returns false to stop
 * the run, leaving its message in failure_. Expectations look at everything since the run began,
 * whereas each dump shows only the log lines, sounds and links since the previous dump.
 */
#include "app/script.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <sstream>
#include <string_view>

#include "app/session.hpp"
#include "platform/audio/audio.hpp"
#include "platform/engine/inspector.hpp"
#include "platform/engine/physics_bridge.hpp"
#include "platform/input/input.hpp"
#include "platform/kits/damageable.hpp"
#include "platform/kits/view_aim.hpp"
#include "platform/services/services.hpp"
#include "platform/store/store.hpp"
#include "platform/ui/gui.hpp"
#include "platform/ui/ui.hpp"

namespace heliops {

using hx::Engine;
using hx::GameObject;

namespace {

// ------------------------------------------------------------------------------------------
// Parsing

bool Tokenize(const std::string& line, std::vector<std::string>& words, std::string& error) {
  // Blanks separate words outside quotes, and a carriage return counts as one so that files with
  // CRLF line ends read the same. A quote opens a quoted word only at the start of a word, so a"b
  // is one plain word holding the quote. Words already found stay in the list when the line fails.
  std::size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '#') {
      // A '#' starts a comment only at the start of a word (PATH#K picks a match).
      break;
    }
    std::string w;
    if (c == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        // A backslash escapes only a quote or another backslash; before any other character it
        // stays in the word, so "C:\dir" keeps its backslash.
        if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          w += line[i++];
        } else if (d == '"') {
          closed = true;
          break;
        } else {
          w += d;
        }
      }
      // The loop also ends at the end of the line, and only this flag tells that case from a
      // closing quote.
      if (!closed) {
        error = "unmatched quote";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w += line[i++];
    }
    // An empty pair of quotes gives an empty word, which still counts as a word when the line's
    // shape is checked.
    words.push_back(std::move(w));
  }
  return true;
}

// A number as a script writes it: decimal, finite, in the C locale whatever the process's is.
enum class Parsed { Ok, Huge, Bad };
// Converts the whole word or nothing: 1.5x stops before the end and is Bad. A single leading plus
// is skipped by hand because from_chars does not take one. It does read inf and nan, so the
// isfinite test turns those away. On Huge, v is left as the caller set it.
Parsed ParseDouble(const std::string& s, double& v) {
  const char* b = s.data();
  const char* e = b + s.size();
  if (b != e && *b == '+') ++b;
  if (b == e || *b == '+') return Parsed::Bad;
  auto [p, ec] = std::from_chars(b, e, v);
  if (p != e) return Parsed::Bad;
  if (ec == std::errc::result_out_of_range) return Parsed::Huge;
  return ec == std::errc() && std::isfinite(v) ? Parsed::Ok : Parsed::Bad;
}
bool IsNumber(const std::string& s) {
  double v = 0;
  return ParseDouble(s, v) == Parsed::Ok;
}
// Stricter than ParseDouble: an optional minus and digits that fit a long long. 5.0, 1e3 and +5
// are therefore not whole numbers here. A word that passes can go through std::stoll without
// throwing.
bool IsInt(const std::string& s) {
  long long v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}
// Gives 0 for a word that is no number, without reporting it, so a handler may rely on it only for
// words the parse has checked.
double Num(const std::string& s) {
  double v = 0;
  return ParseDouble(s, v) == Parsed::Ok ? v : 0;
}

// What a number word may hold. Every number is checked here, so the commands convert without
// overflow (a frame count, a float coordinate, an int of the store, a damage in whole points).
struct Range {
  double lo, hi;
  bool whole;
};
constexpr double kIntMin = -2147483648.0, kIntMax = 2147483647.0;
constexpr Range kFrames{0, 1e9, true};    // over 190 days at 60 frames a second
constexpr Range kSeconds{0, 1e7, false};  // the same order, whatever --dt is
constexpr Range kFinger{0, 9999, true};
constexpr Range kPixel{-kScriptPixels, kScriptPixels, false};  // GUI pixels, beyond any screen
constexpr Range kMouseButton{0, 2, true};
constexpr Range kAxis{-1e6, 1e6, false};  // axes, tilt
constexpr Range kScreen{1, 16384, true};
constexpr Range kInt{kIntMin, kIntMax, true};
// The bounds are the largest finite float and its negative, so the later cast from double to float
// cannot overflow.
constexpr Range kFloat{-3.4028234663852886e38, 3.4028234663852886e38, false};
constexpr Range kWorld{-1e7, 1e7, false};  // world coordinates, where floats still resolve metres
constexpr Range kCount{0, 1e9, true};
constexpr Range kFrameTime{0, 1, false};
constexpr Range kAnyNumber{-1.7976931348623157e308, 1.7976931348623157e308, false};

// A script word as an error message shows it: an over-long word is cut, at a character boundary.
std::string Shown(const std::string& w) {
  constexpr std::size_t kMax = 60;
  if (w.size() <= kMax) return w;
  // Bytes of the form 10xxxxxx continue a UTF-8 character. If the byte at the cut is one, the cut
  // moves back to the character's first byte, so a message never ends in half a character.
  std::size_t cut = kMax;
  while (cut > 0 && (static_cast<unsigned char>(w[cut]) & 0xC0) == 0x80) --cut;
  return w.substr(0, cut) + "... (" + std::to_string(w.size()) + " bytes)";
}

// Whole bounds go through long long so that they read as 1000000000; the stream would write 1e+09.
std::string RangeText(const Range& r) {
  auto t = [&](double v) {
    if (r.whole) return std::to_string(static_cast<long long>(v));
    std::ostringstream o;
    o << v;
    return o.str();
  };
  return (r.whole ? "a whole number from " : "a number from ") + t(r.lo) + " to " + t(r.hi);
}

// Empty when the word is a number of that range; else the message.
std::string CheckNumber(const std::string& w, const Range& r) {
  // For a whole range, IsInt decides and the value is read again with stoll. Take the frames
  // range, 0 to 1e9: 60 passes, 2000000000 is out of range, and 2.5 is a bad number. 1e12 is not
  // in digits-only form, but it is a whole value above the range, so it gets the more helpful
  // range message. 1e3 lies inside the range and is a bad number for its form alone.
  double v = 0;
  const Parsed p = ParseDouble(w, v);
  std::string outOfRange = "number out of range '" + Shown(w) + "' (" + RangeText(r) + ")";
  if (r.whole ? IsInt(w) : p == Parsed::Ok) {
    if (r.whole) v = static_cast<double>(std::stoll(w));
    return v < r.lo || v > r.hi ? outOfRange : std::string();
  }
  // Too large for its type (1e400, or 1e19 frames) is out of range; anything else is no number of the kind.
  if (p == Parsed::Huge || (p == Parsed::Ok && r.whole && v == std::floor(v) && (v < r.lo || v > r.hi)))
    return outOfRange;
  return "bad number '" + Shown(w) + "'";
}

}  // namespace

// ------------------------------------------------------------------------------------------
// Running

namespace {

using Words = std::vector<std::string>;

// What a line's words are checked against before anything runs; sets the line's error on a fault.
class LineCheck {
 public:
  // The words must not be empty, as n leaves out the command at index 0. The object keeps
  // references to the words and to the error text, so both must outlive it, and the words may be
  // moved away only after the last check.
  LineCheck(const Words& w, int line, std::string& error)
      : w(w), n(static_cast<int>(w.size()) - 1), line_(line), error_(error) {}
  const Words& w;
  const int n;  // words after the command
  // Puts the line number in front of the message and returns false, so a check can end with return
  // Fail(...). RunScript adds the script's name before it.
  bool Fail(const std::string& msg) {
    error_ = std::to_string(line_) + ": " + msg;
    return false;
  }
  // The index counts from the command itself, so the first word after the command is 1.
  bool NumberAt(std::size_t i, const Range& r) {
    std::string why = CheckNumber(w[i], r);
    return why.empty() || Fail(why);
  }

 private:
  int line_;
  std::string& error_;
};

// Texts of the labels and buttons of the last GUI pass, in drawing order.
std::vector<std::string> GuiTexts(Engine& e) {
  std::vector<std::string> out;
  for (const auto& item : e.gui().drawList)
    if (item.kind != hx::GuiItem::Kind::Texture && !item.text.empty()) out.push_back(item.text);
  return out;
}

class Runner;

// One word of the script language: its name, the shape of its words, and what it does. A command's
// words are counted after it; an expectation's after its form. `numbers` are indices into those.
struct Verb {
  std::string_view name;
  // An expectation is compared with minWords alone, as its forms take an exact number of words.
  int minWords, maxWords;  // -1: any
  std::vector<std::pair<int, Range>> numbers;
  bool (*check)(LineCheck&);  // further checks of the form, or null
  // Set for every row of both tables. Run looks the command's row up again by name and calls this
  // on the Runner, with the whole line, command included.
  bool (Runner::*run)(const Words&);
  bool direct = false;  // acts on the game itself, not through its input: a recording keeps it as it is
};
// The result points into a table that lives as long as the program, so it may be kept. It is null
// for an unknown name.
const Verb* FindVerb(const std::vector<Verb>& table, std::string_view name) {
  for (const Verb& v : table)
    if (v.name == name) return &v;
  return nullptr;
}
// Declared ahead because Runner calls both, while the tables themselves need the handlers'
// addresses and so must come after the class.
const std::vector<Verb>& Commands();
const std::vector<Verb>& Expectations();

class Runner {
 public:
  Runner(Session& s, std::string name, std::ostream& out, std::ostream& err)
      : s_(s), e_(s.engine()), name_(std::move(name)), out_(out), err_(err), dt_(s.options().dt) {
    // The log, the sounds and the links may hold entries from before this run. These starting
    // positions keep an expectation from being met by something older than the script.
    logStart_ = hx::Log::Count();
    soundStart_ = e_.audio().PlayedCount();
    linkStart_ = e_.services().linksOpened.size();
    // The dump positions start at the same place but move forward with every dump; the start
    // positions stay put, so a dump never hides a line from a later expectation.
    dumpLog_ = logStart_;
    dumpSound_ = soundStart_;
    dumpLink_ = linkStart_;
  }

  // Returns 0 when the steps succeeded or the game asked to quit, and 3 at the first failed step,
  // whose message is written with the script's name and line.
  int Run(const std::vector<ScriptLine>& lines) {
    for (const auto& l : lines) {
      line_ = l.number;
      // Set before the step runs, so that after the loop it describes the last step run and not
      // the last line of the script.
      lastWasDump_ = !l.words.empty() && l.words[0] == "dump";
      if (!Do(l.words)) {
        err_ << name_ << ":" << line_ << ": " << failure_ << "\n";
        return 3;
      }
      if (s_.quitRequested()) {
        // Only a quit with lines left to run counts here; one asked for by the last line is an
        // ordinary end. The address comparison works because the loop takes its elements by
        // reference.
        quit_ = &l != &lines.back();
        break;
      }
    }
    return 0;
  }
  // The state as a `dump` with no paths prints it, unless the last step run printed it already.
  void FinalDump() {
    if (lastWasDump_ && !quit_) return;
    out_ << DumpState(s_, {}, dumpLog_, dumpSound_, dumpLink_) << "\n";
  }
  bool quit() const { return quit_; }
  int line() const { return line_; }

  // --- commands --------------------------------------------------------------------------
  bool Frames(const Words& w) { return Advance(std::stoll(w[1])); }
  // Frames of no time advance nothing a number of seconds could count.
  bool Seconds(const Words& w) {
    // Rounds up to whole frames: 1 second at 0.4 seconds a frame is 2.5 and gives 3 frames. The
    // small subtraction absorbs division error, so a quotient that comes out a hair above 60 still
    // gives 60 frames and not 61.
    return Advance(dt_ > 0 ? static_cast<long long>(std::ceil(Num(w[1]) / dt_ - 1e-9)) : 0);
  }
  // Changes the length of the frames that follow, and with it how many frames a later seconds or
  // until-scene stands for.
  bool FrameTime(const Words& w) {
    dt_ = Num(w[1]);
    return true;
  }
  bool Focus(const Words& w) {
    s_.ApplicationPause(w[0] == "focus-lost");
    return true;
  }
  // hold-key, release-key, hold-button, release-button
  bool Hold(const Words& w) {
    // The command's own name selects the set and the action, so renaming one of these four rows in
    // the table changes what happens here. As both are sets, holding twice needs one release, and
    // releasing what is not held does nothing.
    std::set<std::string>& held = w[0].ends_with("-key") ? feed().keysHeld : feed().buttonsHeld;
    if (w[0].starts_with("hold-"))
      held.insert(w[1]);
    else
      held.erase(w[1]);
    return true;
  }
  bool UntilScene(const Words& w) {
    double limit = w.size() > 2 ? Num(w[2]) : 10.0;
    long long frames = dt_ > 0 ? static_cast<long long>(std::ceil(limit / dt_)) : 0;
    // Looks before the first frame and again after each one, so a scene that is already active
    // costs no frame. With a limit of 10 seconds at 0.5 a frame there are 20 frames and 21 looks.
    // With a frame time of 0 there is a single look.
    for (long long i = 0; i <= frames; ++i) {
      if (e_.activeSceneName() == w[1]) return true;
      if (i == frames) break;
      if (!Frame()) return false;
    }
    return Expected("scene " + Shown(w[1]) + " within " + w[2 < w.size() ? 2 : 1] + " s", e_.activeSceneName());
  }
  // Refuses a button that a player could not press, with a message for each reason, before handing
  // it to the session.
  bool Press(const Words& w) {
    GameObject* o = nullptr;
    if (!Resolve(w[1], o)) return false;
    auto* b = o->GetComponent<hx::Button>();
    if (!b) return Fail(Shown(w[1]) + " has no button");
    if (!o->activeInHierarchy()) return Fail("button " + Shown(w[1]) + " is inactive");
    if (!b->interactable) return Fail("button " + Shown(w[1]) + " is not interactable");
    if (!b->enabled()) return Fail("button " + Shown(w[1]) + " is disabled");
    s_.PressButton(*b);
    return true;
  }
  bool Gui(const Words& w) {
    // The caption goes to the engine's GUI for the next pass and also to the runner's own list,
    // which Frame compares with what the GUI left unmatched. A missing button is thus reported by
    // the step that runs the next frame, not by this one.
    e_.gui().presses.push_back(w[1]);
    guiWanted_.push_back(w[1]);
    return true;
  }
  bool Key(const Words& w) {
    feed().keyTaps.push_back(w[1]);
    return true;
  }
  // The comma runs the feed call, drops any result and yields true: these input steps cannot fail.
  // The fingers and coordinates were checked against their ranges in the parse.
  bool Touch(const Words& w) { return feed().TouchDown(Finger(w), F(w, 2), F(w, 3)), true; }
  bool Move(const Words& w) { return feed().TouchMove(Finger(w), F(w, 2), F(w, 3)), true; }
  bool Lift(const Words& w) { return feed().TouchLift(Finger(w)), true; }
  bool Cancel(const Words& w) { return feed().TouchCancel(Finger(w)), true; }
  bool Mouse(const Words& w) { return feed().PointerGui(F(w, 1), F(w, 2)), true; }
  bool MouseButton(const Words& w) {
    int b = static_cast<int>(Num(w[1]));
    if (b < 0 || b > 2) return Fail("mouse buttons are 0, 1 and 2");
    // The handler serves mouse-down and mouse-up, and stores true for the first and false for the
    // second.
    feed().mouse[static_cast<std::size_t>(b)] = w[0] == "mouse-down";
    return true;
  }
  bool Axis(const Words& w) {
    feed().axes[w[1]] = F(w, 2);
    return true;
  }
  bool Tilt(const Words& w) {
    feed().acceleration = {F(w, 1), F(w, 2), F(w, 3)};
    return true;
  }
  bool Screen(const Words& w) {
    feed().screenWidth = static_cast<int>(Num(w[1]));
    feed().screenHeight = static_cast<int>(Num(w[2]));
    return true;
  }
  bool Set(const Words& w) {
    if (w[2] == "int")
      e_.store().SetInt(w[1], static_cast<int32_t>(std::stoll(w[3])));
    else
      e_.store().SetFloat(w[1], F(w, 3));
    return true;
  }
  bool Call(const Words& w) {
    GameObject* o = nullptr;
    if (!Resolve(w[1], o)) return false;
    bool any = false;
    // The pointers are copied first so that the loop does not walk the object's own component list
    // while operations run, which may change it. Every component that has the operation gets the
    // call, not just the first.
    std::vector<hx::Component*> comps;
    for (const auto& comp : o->components()) comps.push_back(comp.get());
    for (hx::Component* comp : comps)
      if (e_.OpsOf(*comp).Find(w[2])) {
        any = true;
        comp->InvokeNow(w[2]);
      }
    if (any) return true;
    // The game would only log it; a script that calls nothing has not done its step.
    hx::Debug("Trying to Invoke method: " + o->name + "." + w[2] + " couldn't be called.");
    return Fail("no component of " + Shown(w[1]) + " has an operation " + Shown(w[2]));
  }
  bool Damage(const Words& w) {
    GameObject* killer = nullptr;
    // The optional fourth word names the killer. It is resolved before any damage is dealt, so a
    // wrong name leaves the target untouched; without the word the killer is null.
    if (w.size() > 3 && !Resolve(w[3], killer)) return false;
    GameObject* o = nullptr;
    if (!Resolve(w[1], o)) return false;
    hx::kits::Damageable* d = hx::kits::FindDamageable(*o);
    if (!d) return Fail(Shown(w[1]) + " has no damage component");
    d->ApplyDamage(static_cast<int>(std::stoll(w[2])), killer);
    return true;
  }
  bool DamageTag(const Words& w) {
    const int amount = static_cast<int>(std::stoll(w[2]));
    GameObject* killer = nullptr;
    if (w.size() > 3 && !Resolve(w[3], killer)) return false;
    // The killer may itself be destroyed by an earlier hit in the loop, so it is held as a
    // reference and asked for anew at each hit.
    hx::Ref<GameObject> killerRef = killer ? killer->ref() : hx::Ref<GameObject>{};
    // A hit may spawn or kill others: the list is taken first, and each object is looked at
    // again before its turn. Tagged parts of one damageable body take the hit once.
    std::vector<hx::Ref<GameObject>> targets;
    for (GameObject* o : e_.FindGameObjectsWithTag(w[1])) targets.push_back(o->ref());
    // These pointers serve only for comparing identity and are never followed, so an entry may
    // outlive its body.
    std::vector<const hx::kits::Damageable*> hit;
    for (const auto& r : targets) {
      GameObject* o = r.get();
      if (!o || !o->activeInHierarchy()) continue;
      hx::kits::Damageable* d = hx::kits::FindDamageable(*o);
      if (!d || std::find(hit.begin(), hit.end(), d) != hit.end()) continue;
      hit.push_back(d);
      d->ApplyDamage(amount, killerRef.get());
    }
    return true;
  }
  bool Place(const Words& w) {
    GameObject* o = nullptr;
    if (!Resolve(w[1], o)) return false;
    hx::Vec3 to;
    // Five words are the command, the path and three coordinates. Otherwise CheckPlace has left
    // only the form with a target object, whose current position is copied.
    if (w.size() == 5) {
      to = {F(w, 2), F(w, 3), F(w, 4)};
    } else {
      GameObject* target = nullptr;
      if (!Resolve(w[2], target)) return false;
      to = target->transform().position();
    }
    o->transform().SetPosition(to);
    // The physics side is told after the transform has moved, so that it finds the new position
    // there.
    e_.physics().Teleport(*o);
    return true;
  }
  bool Aim(const Words& w) {
    GameObject* o = nullptr;
    if (!Resolve(w[1], o)) return false;
    // Aiming goes through the object tagged Player: the view is the Aimable found on it or below
    // it, and it is turned toward the position the target has now.
    GameObject* player = e_.FindWithTag("Player");
    if (!player) return Fail("no active object tagged Player to aim with");
    auto* view = player->GetComponentInChildren<hx::kits::Aimable>();
    if (!view) return Fail("the player " + player->path() + " has no view to aim");
    view->AimAt(o->transform().position());
    return true;
  }
  bool Destroy(const Words& w) {
    GameObject* o = nullptr;
    if (!Resolve(w[1], o)) return false;
    e_.Destroy(o);
    return true;
  }
  bool DestroyTag(const Words& w) {
    for (GameObject* o : e_.FindGameObjectsWithTag(w[1])) e_.Destroy(o);
    return true;
  }
  bool Dump(const Words& w) {
    std::vector<std::string> paths(w.begin() + 1, w.end());
    // Every path must resolve before anything is printed, so a misspelt one fails the step instead
    // of giving a dump with no objects.
    for (const auto& p : paths) {
      GameObject* o = nullptr;
      if (!Resolve(p, o)) return false;
    }
    out_ << DumpState(s_, paths, dumpLog_, dumpSound_, dumpLink_) << "\n";
    return true;
  }
  // Hands over the whole line, so in the handlers below w[1] is the form and w[2] its first
  // argument.
  bool Expect(const Words& w) {
    if (const Verb* v = FindVerb(Expectations(), w[1])) return (this->*v->run)(w);
    return Fail("unknown expectation " + w[1]);
  }

  // --- expectations (w[1] is the form) -------------------------------------------------------
  bool ExpectScene(const Words& w) {
    if (e_.activeSceneName() == w[2]) return true;
    return Expected("scene " + Shown(w[2]), e_.activeSceneName().empty() ? "no scene" : e_.activeSceneName());
  }
  // Serves active and inactive. The object has to be found in both cases, so a missing object
  // fails inactive too.
  bool ExpectActive(const Words& w) {
    GameObject* o = nullptr;
    if (!Resolve(w[2], o)) return false;
    bool want = w[1] == "active";
    if (o->activeInHierarchy() == want) return true;
    return Expected(Shown(w[2]) + " " + w[1], want ? "inactive" : "active");
  }
  bool ExpectText(const Words& w) {
    GameObject* o = nullptr;
    if (!Resolve(w[2], o)) return false;
    auto* t = o->GetComponent<hx::Text>();
    if (!t) return Expected("text \"" + Shown(w[3]) + "\"", "no text on " + Shown(w[2]));
    if (t->text == w[3]) return true;
    return Expected("text \"" + Shown(w[3]) + "\"", "\"" + t->text + "\"");
  }
  bool ExpectSprite(const Words& w) {
    GameObject* o = nullptr;
    if (!Resolve(w[2], o)) return false;
    auto* im = o->GetComponent<hx::Image>();
    if (!im) return Expected("sprite " + Shown(w[3]), "no image on " + Shown(w[2]));
    if (im->sprite.name == w[3]) return true;
    return Expected("sprite " + Shown(w[3]), im->sprite.name.empty() ? "none" : im->sprite.name);
  }
  // An object without a button fails both forms; not-interactable asks for a button that is
  // switched off.
  bool ExpectInteractable(const Words& w) {
    GameObject* o = nullptr;
    if (!Resolve(w[2], o)) return false;
    auto* b = o->GetComponent<hx::Button>();
    if (!b) return Expected(Shown(w[2]) + " " + w[1], "no button");
    bool want = w[1] == "interactable";
    if (b->interactable == want) return true;
    return Expected(Shown(w[2]) + " " + w[1], want ? "not interactable" : "interactable");
  }
  bool ExpectStore(const Words& w) {
    auto& st = e_.store();
    // The word absent must be handled before Num, which would turn it into 0. As a result, absent
    // cannot be used to ask for a stored value.
    if (w[3] == "absent") {
      if (!st.HasKey(w[2])) return true;
      return Expected(Shown(w[2]) + " absent", "a value");
    }
    if (!st.HasKey(w[2])) return Expected(Shown(w[2]) + " = " + Shown(w[3]), "absent");
    double want = Num(w[3]);
    for (const auto& [k, v] : st.Snapshot()) {
      if (k != w[2]) continue;
      double got = 0;
      if (auto* i = std::get_if<int32_t>(&v))
        got = *i;
      else if (auto* fl = std::get_if<float>(&v))
        got = *fl;
      else
        return Expected(Shown(w[2]) + " = " + Shown(w[3]), "a text");
      // A stored float is widened to double, so 0.1 comes back as about 0.1000000015. The
      // tolerance lets a script write 0.1 and still match.
      if (std::fabs(got - want) <= 1e-4) return true;
      std::ostringstream g;
      g << got;
      return Expected(Shown(w[2]) + " = " + Shown(w[3]), g.str());
    }
    return Expected(Shown(w[2]) + " = " + Shown(w[3]), "absent");
  }
  bool ExpectTimescale(const Words& w) {
    if (std::fabs(e_.timeScale() - Num(w[2])) <= 1e-4) return true;
    std::ostringstream g;
    g << e_.timeScale();
    return Expected("time scale " + Shown(w[2]), g.str());
  }
  bool ExpectLog(const Words& w) {
    bool seen = false;
    // Compares whole lines, not parts of them. Both forms cover the run from its start, so no-log
    // fails on a line logged at any earlier step.
    for (const auto& l : hx::Log::Since(logStart_))
      if (l == w[2]) seen = true;
    if (seen == (w[1] == "log")) return true;
    return Expected(w[1] == "log" ? "log \"" + Shown(w[2]) + "\"" : "no log \"" + Shown(w[2]) + "\"",
                    seen ? "it was logged" : "no such line");
  }
  bool ExpectCount(const Words& w) {
    auto n = e_.FindGameObjectsWithTag(w[2]).size();
    if (std::fabs(static_cast<double>(n) - Num(w[3])) <= 1e-4) return true;
    return Expected(Shown(w[3]) + " active objects tagged " + Shown(w[2]), std::to_string(n));
  }
  bool ExpectLink(const Words& w) {
    const auto& links = e_.services().linksOpened;
    for (std::size_t i = linkStart_; i < links.size(); ++i)
      if (links[i] == w[2]) return true;
    return Expected("link \"" + Shown(w[2]) + "\" opened", "no such link");
  }
  bool ExpectSound(const Words& w) {
    for (const auto& clip : e_.audio().PlayedSince(soundStart_))
      if (clip == w[2]) return true;
    return Expected("sound " + Shown(w[2]) + " played", "no such sound");
  }
  bool ExpectField(const Words& w) {
    GameObject* o = nullptr;
    if (!Resolve(w[2], o)) return false;
    // The first field of that name settles the result, even if another one follows. Numbers held
    // as double are compared with a tolerance, so 2 and 2.0 are equal; other kinds must match
    // FieldText to the letter.
    for (const auto& fv : hx::InspectObject(*o)) {
      if (fv.name != w[3]) continue;
      std::string got = hx::FieldText(fv);
      if (auto* d = std::get_if<double>(&fv.value)) {
        if (IsNumber(w[4]) && std::fabs(*d - Num(w[4])) <= 1e-4) return true;
      } else if (got == w[4]) {
        return true;
      }
      return Expected(Shown(w[3]) + " = " + Shown(w[4]), got);
    }
    return Expected(Shown(w[3]) + " = " + Shown(w[4]), "no such field on " + Shown(w[2]));
  }
  bool ExpectGui(const Words& w) {
    // Looks at the list of the last GUI pass and does not draw again, so a change made by the
    // previous step shows only after another frame.
    bool seen = false;
    for (const auto& text : GuiTexts(e_)) seen = seen || text == w[2];
    if (seen == (w[1] == "gui")) return true;
    return Expected(w[1] == "gui" ? "gui \"" + Shown(w[2]) + "\"" : "no gui \"" + Shown(w[2]) + "\"",
                    seen ? "it was drawn" : "no such label or button");
  }

 private:
  // Returns false so that a handler can keep the message and stop the run in one statement; Run
  // does the printing.
  bool Fail(std::string msg) {
    failure_ = std::move(msg);
    return false;
  }
  bool Expected(const std::string& what, const std::string& got) { return Fail("expected " + what + ", got " + got); }
  hx::InputFeed& feed() { return e_.inputFeed(); }
  static float F(const Words& w, std::size_t i) { return static_cast<float>(Num(w[i])); }
  static int Finger(const Words& w) { return static_cast<int>(Num(w[1])); }

  bool Do(const Words& w) {
    const Verb* v = FindVerb(Commands(), w[0]);
    if (!v) return Fail("unknown command " + w[0]);  // the parse let none through
    // Recorded before it runs, so a direct step is on record even if it fails.
    if (v->direct) s_.Record(w);
    return (this->*v->run)(w);
  }

  bool Advance(long long n) {
    // A quit ends the loop early but counts as success; Run sees the request and stops there. A
    // negative or zero count runs nothing.
    for (long long i = 0; i < n; ++i) {
      if (!Frame()) return false;
      if (s_.quitRequested()) return true;
    }
    return true;
  }
  bool Frame() {
    s_.Frame(dt_);
    // A caption pressed but drawn by no button fails the step that asked for it.
    auto& g = e_.gui();
    for (const auto& c : guiWanted_) {
      for (const auto& u : g.unmatched)
        if (u == c) return Fail("no GUI button \"" + c + "\" was drawn");
    }
    // Each caption is checked after one frame only. Several gui lines before the same frame are
    // checked together.
    guiWanted_.clear();
    return true;
  }

  // Objects whose path from their scene root ends with the names of PATH; #K picks one.
  bool Resolve(const std::string& path, GameObject*& found) {
    std::string p = path;
    long long pick = -1;
    auto hash = p.rfind('#');
    // The suffix counts only when digits follow the last hash: Door#a is an ordinary name, and the
    // digit test keeps out #-1, which IsInt alone would accept. IsInt also turns away numbers too
    // long for stoll.
    if (hash != std::string::npos && hash + 1 < p.size() && std::isdigit(static_cast<unsigned char>(p[hash + 1])) &&
        IsInt(p.substr(hash + 1))) {
      pick = std::stoll(p.substr(hash + 1));
      p = p.substr(0, hash);
    }
    std::vector<std::string> parts;
    std::stringstream ss(p);
    std::string part;
    while (std::getline(ss, part, '/')) parts.push_back(part);
    std::vector<GameObject*> matches;
    for (GameObject* o : e_.AllObjects()) {
      const GameObject* cur = o;
      bool ok = true;
      // Compares from the last name upward through the parents. Arm/Hand matches any Hand whose
      // parent is an Arm, however deep the Arm sits, and fails if the names outnumber the
      // ancestors.
      for (std::size_t i = parts.size(); i-- > 0;) {
        if (!cur || cur->name != parts[i]) {
          ok = false;
          break;
        }
        cur = cur->parent();
      }
      if (ok) matches.push_back(o);
    }
    // K counts from 0 in the order of AllObjects, so Enemy#2 is the third match. Without a suffix
    // the path must match exactly one object, since a silent choice among several could act on the
    // wrong one.
    if (pick >= 0) {
      if (pick >= static_cast<long long>(matches.size()))
        return Fail("no object " + Shown(path) + " (" + std::to_string(matches.size()) + " match " + Shown(p) + ")");
      found = matches[static_cast<std::size_t>(pick)];
      return true;
    }
    if (matches.empty()) return Fail("no object matches " + Shown(path));
    if (matches.size() > 1) return Fail(std::to_string(matches.size()) + " objects match " + Shown(path));
    found = matches[0];
    return true;
  }

  Session& s_;
  Engine& e_;
  std::string name_;
  std::ostream& out_;
  std::ostream& err_;
  int line_ = 0;
  bool lastWasDump_ = false, quit_ = false;
  std::string failure_;
  // Captions asked for by gui and not yet checked by a frame.
  std::vector<std::string> guiWanted_;
  // Starts as the session's frame time; frame-time replaces it for this runner alone.
  double dt_;
  std::size_t logStart_, soundStart_, linkStart_;
  std::size_t dumpLog_, dumpSound_, dumpLink_;
};

// --- the checks of forms that a count and a range do not say --------------------------------

bool CheckPlace(LineCheck& c) {
  // PATH TARGET, or PATH X Y Z.
  if (c.n == 3) return c.Fail("wrong number of words for 'place'");
  // Reached with two words or four, and only four hold coordinates, at indices 2 to 4 of the line.
  for (std::size_t i = 2; c.n == 4 && i <= 4; ++i)
    if (!c.NumberAt(i, kWorld)) return false;
  return true;
}
// The type word decides the range of the value: 1.5 is accepted for float and refused for int.
bool CheckSet(LineCheck& c) {
  if (c.w[2] != "int" && c.w[2] != "float") return c.Fail("set takes int or float, not '" + Shown(c.w[2]) + "'");
  return c.NumberAt(3, c.w[2] == "int" ? kInt : kFloat);
}
bool CheckExpect(LineCheck& c) {
  const Verb* v = FindVerb(Expectations(), c.w[1]);
  if (!v) return c.Fail("unknown expectation '" + Shown(c.w[1]) + "'");
  // One word is taken off for the form. In expect count Enemy 3, n is 3 and the form has the 2
  // words it needs; its number index 1 becomes 1 + 2, which is the word 3.
  if (c.n - 1 != v->minWords) return c.Fail("wrong number of words for 'expect " + c.w[1] + "'");
  for (const auto& [i, r] : v->numbers)
    if (!c.NumberAt(static_cast<std::size_t>(i) + 2, r)) return false;
  return !v->check || v->check(c);
}
// The value is either the word absent or a number, so a text in the store cannot be asked for.
bool CheckStoreValue(LineCheck& c) { return c.w[3] == "absent" || c.NumberAt(3, kAnyNumber); }

using R = Runner;

// The script language. Adding a command: one row here and its handler in Runner.
const std::vector<Verb>& Commands() {
  // Some handlers serve several rows and tell them apart by the command's name, and Run knows dump
  // by its name, so a renamed row needs its handler looked at too. The row for place allows 2 to 4
  // words because minimum and maximum cannot say 2 or 4; its check refuses 3.
  static const std::vector<Verb> table = {
      {"frames", 1, 1, {{0, kFrames}}, nullptr, &R::Frames},
      {"seconds", 1, 1, {{0, kSeconds}}, nullptr, &R::Seconds},
      {"until-scene", 1, 2, {{1, kSeconds}}, nullptr, &R::UntilScene},
      {"press", 1, 1, {}, nullptr, &R::Press},
      {"gui", 1, 1, {}, nullptr, &R::Gui},
      {"key", 1, 1, {}, nullptr, &R::Key},
      {"hold-key", 1, 1, {}, nullptr, &R::Hold},
      {"release-key", 1, 1, {}, nullptr, &R::Hold},
      {"hold-button", 1, 1, {}, nullptr, &R::Hold},
      {"release-button", 1, 1, {}, nullptr, &R::Hold},
      {"frame-time", 1, 1, {{0, kFrameTime}}, nullptr, &R::FrameTime},
      {"focus-lost", 0, 0, {}, nullptr, &R::Focus},
      {"focus-gained", 0, 0, {}, nullptr, &R::Focus},
      {"touch", 3, 3, {{0, kFinger}, {1, kPixel}, {2, kPixel}}, nullptr, &R::Touch},
      {"move", 3, 3, {{0, kFinger}, {1, kPixel}, {2, kPixel}}, nullptr, &R::Move},
      {"lift", 1, 1, {{0, kFinger}}, nullptr, &R::Lift},
      {"cancel", 1, 1, {{0, kFinger}}, nullptr, &R::Cancel},
      {"mouse", 2, 2, {{0, kPixel}, {1, kPixel}}, nullptr, &R::Mouse},
      {"mouse-down", 1, 1, {{0, kMouseButton}}, nullptr, &R::MouseButton},
      {"mouse-up", 1, 1, {{0, kMouseButton}}, nullptr, &R::MouseButton},
      {"axis", 2, 2, {{1, kAxis}}, nullptr, &R::Axis},
      {"tilt", 3, 3, {{0, kAxis}, {1, kAxis}, {2, kAxis}}, nullptr, &R::Tilt},
      {"screen", 2, 2, {{0, kScreen}, {1, kScreen}}, nullptr, &R::Screen},
      {"set", 3, 3, {}, CheckSet, &R::Set, true},
      {"call", 2, 2, {}, nullptr, &R::Call, true},
      {"damage", 2, 3, {{1, kInt}}, nullptr, &R::Damage, true},
      {"damage-tag", 2, 3, {{1, kInt}}, nullptr, &R::DamageTag, true},
      {"place", 2, 4, {}, CheckPlace, &R::Place, true},
      {"aim", 1, 1, {}, nullptr, &R::Aim, true},
      {"destroy", 1, 1, {}, nullptr, &R::Destroy, true},
      {"destroy-tag", 1, 1, {}, nullptr, &R::DestroyTag, true},
      {"dump", 0, -1, {}, nullptr, &R::Dump},
      {"expect", 1, -1, {}, CheckExpect, &R::Expect},
  };
  return table;
}

// The forms of `expect`: words after the form, exactly.
const std::vector<Verb>& Expectations() {
  // The paired forms share a handler that compares w[1] with one of the two names and takes
  // anything else as the opposite.
  static const std::vector<Verb> table = {
      {"scene", 1, 1, {}, nullptr, &R::ExpectScene},
      {"active", 1, 1, {}, nullptr, &R::ExpectActive},
      {"inactive", 1, 1, {}, nullptr, &R::ExpectActive},
      {"text", 2, 2, {}, nullptr, &R::ExpectText},
      {"sprite", 2, 2, {}, nullptr, &R::ExpectSprite},
      {"interactable", 1, 1, {}, nullptr, &R::ExpectInteractable},
      {"not-interactable", 1, 1, {}, nullptr, &R::ExpectInteractable},
      {"store", 2, 2, {}, CheckStoreValue, &R::ExpectStore},
      {"timescale", 1, 1, {{0, kAnyNumber}}, nullptr, &R::ExpectTimescale},
      {"log", 1, 1, {}, nullptr, &R::ExpectLog},
      {"no-log", 1, 1, {}, nullptr, &R::ExpectLog},
      {"count", 2, 2, {{1, kCount}}, nullptr, &R::ExpectCount},
      {"link", 1, 1, {}, nullptr, &R::ExpectLink},
      {"sound", 1, 1, {}, nullptr, &R::ExpectSound},
      {"field", 3, 3, {}, nullptr, &R::ExpectField},
      {"gui", 1, 1, {}, nullptr, &R::ExpectGui},
      {"no-gui", 1, 1, {}, nullptr, &R::ExpectGui},
  };
  return table;
}

}  // namespace

// Stops at the first faulty line and puts its number in the error. Accepted lines are appended to
// out with the numbers they have in the text, blank and comment lines included in the count, so
// messages at run time point to the right line.
bool ParseScript(const std::string& text, std::vector<ScriptLine>& out, std::string& error) {
  // Editors on some systems start a UTF-8 file with a byte-order mark.
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  std::istringstream in(text.starts_with(kBom) ? text.substr(kBom.size()) : text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::vector<std::string> words;
    std::string why;
    if (!Tokenize(line, words, why)) {
      error = std::to_string(number) + ": " + why;
      return false;
    }
    // Blank and comment-only lines are dropped here, which lets the runner read the first word of
    // a line without a test.
    if (words.empty()) continue;
    LineCheck c(words, number, error);
    const Verb* v = FindVerb(Commands(), words[0]);
    if (!v) return c.Fail("unknown command '" + Shown(words[0]) + "'");
    if (c.n < v->minWords || (v->maxWords >= 0 && c.n > v->maxWords))
      return c.Fail("wrong number of words for '" + words[0] + "'");
    // An optional number is checked only when present. until-scene Menu has one word after the
    // command, so index 1 is passed over; with until-scene Menu 5 it is checked, as word 2 of the
    // line.
    for (const auto& [i, r] : v->numbers)
      if (i < c.n && !c.NumberAt(static_cast<std::size_t>(i) + 1, r)) return false;
    if (v->check && !v->check(c)) return false;
    out.push_back(ScriptLine{number, std::move(words)});
  }
  return true;
}

// The name - reads standard input to its end. On failure the message is written here and text
// stays as it was.
bool ReadScript(const std::string& name, std::string& text, std::ostream& err) {
  std::stringstream ss;
  if (name == "-") {
    ss << std::cin.rdbuf();
    text = ss.str();
    return true;
  }
  // With an error code the folder test does not throw. For a path that does not exist it gives
  // false, and opening the file below then reports the trouble.
  std::error_code ec;
  // A folder opens as a stream on Linux and reads as nothing: that would pass having run nothing.
  if (std::filesystem::is_directory(name, ec)) {
    err << "heliops: the script " << name << " is a folder, not a file\n";
    return false;
  }
  std::ifstream in(name, std::ios::binary);
  if (in) ss << in.rdbuf();
  // An empty file sets the fail state on ss and not on in, so it passes as an empty script instead
  // of as a read error.
  if (!in || in.bad()) {
    err << "heliops: cannot read the script " << name << "\n";
    return false;
  }
  text = ss.str();
  return true;
}

// Returns 2 for a script that does not parse, the runner's 3 for a failed step, kExitCutRecording
// for a recording that ran but lacks its end mark, and 0 otherwise.
int RunScript(Session& s, const std::string& text, const std::string& name, std::ostream& out, std::ostream& err) {
  std::vector<ScriptLine> lines;
  std::string error;
  if (!ParseScript(text, lines, error)) {
    err << name << ":" << error << "\n";
    return 2;
  }
  // A recording ends with its marker, so one cut off (a crash mid-run) is told from a whole one.
  const bool recording =
      text.find('\n') != std::string::npos && text.find(std::string("\n") + kRecordingMark) == text.find('\n');
  bool cut = false;
  // The text counts as a recording when kRecordingMark directly follows its first line break, so
  // that the second line begins with it. The test for a line break comes first because two failed
  // searches would compare equal.
  if (recording) {
    std::string_view t = text;
    while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.remove_suffix(1);
    // With the line ends at the back removed, what follows the last line break is the last line
    // with content, and it must equal kEndMark exactly.
    const auto last = t.rfind('\n');
    cut = t.substr(last == std::string_view::npos ? 0 : last + 1) != kEndMark;
  }
  if (cut && !text.ends_with('\n')) {
    // The last line is cut in the middle: run the whole lines before it.
    std::string whole = text.substr(0, text.rfind('\n') + 1);
    if (!ParseScript(whole, lines, error)) {
      err << name << ":" << error << "\n";
      return 2;
    }
  }
  Runner r(s, name, out, err);
  const int rc = r.Run(lines);
  // An ordinary script prints only what its own dump lines ask for, and a failed step has already
  // been reported.
  if (!recording || rc != 0) return rc;
  // A replayed run that quit (the exit dialog's Yes) ends with the dump its recording ends with.
  if (r.quit() || cut) r.FinalDump();
  if (!cut) return rc;
  err << name << ": the recording ends early, after line " << (lines.empty() ? 0 : lines.back().number) << " (no '"
      << kEndMark << "' line: the recorded run was cut off); the dump above is where it got to\n";
  return kExitCutRecording;
}

// ------------------------------------------------------------------------------------------
// Dumps

namespace {
using ojson = nlohmann::ordered_json;

ojson Vec(hx::Vec3 v) { return ojson::array({v.x, v.y, v.z}); }

// The keys text, sprite and interactable appear only on objects with the matching component, and
// tag only when it is not Untagged, so a reader must treat a missing key as not applicable.
ojson ObjectJson(GameObject& o) {
  ojson j;
  j["path"] = o.path();
  j["active"] = o.activeInHierarchy();
  if (o.tag != "Untagged") j["tag"] = o.tag;
  j["pos"] = Vec(o.transform().position());
  j["rot"] = Vec(o.transform().eulerAngles());
  if (auto* t = o.GetComponent<hx::Text>()) j["text"] = t->text;
  if (auto* im = o.GetComponent<hx::Image>()) j["sprite"] = im->sprite.name;
  if (auto* b = o.GetComponent<hx::Button>()) j["interactable"] = b->interactable;
  ojson fields = ojson::object();
  // Vectors become arrays of three numbers, and other values go in as their own JSON type. Fields
  // are stored by name, so if two share one, the later value stands.
  for (const auto& fv : hx::InspectObject(o)) {
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, hx::Vec3>)
            fields[fv.name] = Vec(v);
          else
            fields[fv.name] = v;
        },
        fv.value);
  }
  if (!fields.empty()) j["fields"] = std::move(fields);
  return j;
}
}  // namespace

// Writes one line of JSON whose keys keep the order in which they are set here. The three
// positions are taken by reference and moved to the present, so the next call with the same
// variables reports only what came after. An empty list of paths means all objects.
std::string DumpState(Session& s, const std::vector<std::string>& paths, std::size_t& logFrom, std::size_t& soundFrom,
                      std::size_t& linkFrom) {
  Engine& e = s.engine();
  ojson j;
  j["frame"] = e.frameCount();
  j["time"] = e.time();
  j["timeScale"] = e.timeScale();
  j["scene"] = e.activeSceneName();
  j["sceneIndex"] = e.activeSceneIndex();
  ojson objs = ojson::array();
  if (paths.empty()) {
    for (GameObject* o : e.AllObjects()) objs.push_back(ObjectJson(*o));
  } else {
    for (GameObject* o : e.AllObjects()) {
      for (const auto& p : paths) {
        std::string want = p.substr(0, p.rfind('#') == std::string::npos ? p.size() : p.rfind('#'));
        std::string path = o->path();
        // Matches whole names at the end of the path. Arm/Hand, 8 characters, fits Robot/Arm/Hand,
        // 14 characters, because the character at 14 - 8 - 1 = 5 is a slash; ForeArm/Hand does not
        // fit.
        if (path == want ||
            (path.size() > want.size() && path.compare(path.size() - want.size(), want.size(), want) == 0 &&
             path[path.size() - want.size() - 1] == '/')) {
          objs.push_back(ObjectJson(*o));
          // An object that fits several of the paths is written once.
          break;
        }
      }
    }
  }
  j["objects"] = std::move(objs);
  ojson store = ojson::object();
  // Each stored value keeps its type in the JSON, so a number and a text with the same digits can
  // be told apart.
  for (const auto& kv : e.store().Snapshot()) std::visit([&](const auto& x) { store[kv.first] = x; }, kv.second);
  j["store"] = std::move(store);
  j["listener"] = {{"volume", hx::AudioListener::volume()}, {"paused", hx::AudioListener::pause()}};
  j["log"] = hx::Log::Since(logFrom);
  logFrom = hx::Log::Count();
  j["sounds"] = e.audio().PlayedSince(soundFrom);
  soundFrom = e.audio().PlayedCount();
  const auto& links = e.services().linksOpened;
  // The start is held to the size of the list, so a position beyond its end gives an empty list
  // instead of an invalid range.
  j["links"] = std::vector<std::string>(links.begin() + static_cast<std::ptrdiff_t>(std::min(linkFrom, links.size())),
                                        links.end());
  linkFrom = links.size();
  j["gui"] = GuiTexts(e);
  return j.dump();
}

}  // namespace heliops
