/*
 * Drives the options screen from one table, whose rows name a setting, its page, its kind and what
 * it may hold. Less and More go through Step, which picks the next value by kind; most kinds hand
 * it to Apply, which changes the running settings and then has Keeper write the file. Key rows go
 * to Rebind instead, and Update takes the next key pressed once all keys have been released. From
 * Open to Close an input hook claims Escape for the screen. Refresh turns the current settings
 * back into text on every Update while the screen is open.
 */
#include "options/options_screen.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "ads/ad_settings.hpp"
#include "ads/adsfather.hpp"
#include "platform/audio/audio.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/input/input.hpp"
#include "platform/services/services.hpp"
#include "platform/services/settings.hpp"
#include "platform/services/settings_file.hpp"
#include "platform/services/settings_schema.hpp"
#include "progress/keys.hpp"

namespace heliops {

namespace {

using K = OptionKind;
// Page numbers index the pages and tabs lists in ShowPage, so both lists must follow this order. A
// further page also needs a larger kOptionPageCount, or ShowPage ignores it.
constexpr int kDisplay = 0, kSound = 1, kControls = 2, kKeys = 3, kGame = 4;

// Each row's range and default are those the front end reads the setting with: a row of the
// settings schema gives its label and default, and its choices are checked against its range.
const std::vector<OptionRow>& Rows() {
  // Built on the first call and constant from then on, so pointers from RowAt stay valid and
  // Update can tell two rows apart by their addresses.
  static const std::vector<OptionRow> rows = [] {
    // The position of a row is its identity: Refresh writes row i into values[i], Less, More and
    // Rebind take the same number, and Step reads row 0 as the fullscreen toggle. Inserting or
    // moving a row therefore means changing the screen's texts and buttons along with it.
    std::vector<OptionRow> r = {
        {.key = "video.fullscreen", .page = kDisplay, .kind = K::Toggle},
        {.key = "video.size", .label = "Window size", .page = kDisplay, .kind = K::Size},
        {.key = "video.vsync", .page = kDisplay, .kind = K::Toggle},
        {.key = "video.maxFps",
         .page = kDisplay,
         .kind = K::Choice,
         .choices = {0, 30, 60, 120, 144, 240},
         .unit = "none"},
        {.key = "video.renderScale",
         .page = kDisplay,
         .kind = K::Choice,
         .choices = {0, 0.5, 0.67, 0.75, 1},
         .unit = "auto"},
        {.key = "video.msaa", .page = kDisplay, .kind = K::Choice, .choices = {0, 2, 4, 8}},
        {.key = "sound.master",
         .page = kSound,
         .kind = K::Choice,
         .choices = {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1},
         .unit = "%"},
        {.key = "sound.music",
         .page = kSound,
         .kind = K::Choice,
         .choices = {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1},
         .unit = "%"},
        {.key = "sound.effects",
         .page = kSound,
         .kind = K::Choice,
         .choices = {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1},
         .unit = "%"},
        {.key = "input.mouseSensitivity",
         .page = kControls,
         .kind = K::Choice,
         .choices = {0.02, 0.05, 0.08, 0.1, 0.15, 0.2, 0.3, 0.5}},
        {.key = "input.commando.mouseSensitivity",
         .page = kControls,
         .kind = K::Choice,
         .choices = {0.02, 0.05, 0.08, 0.1, 0.15, 0.2, 0.3, 0.5},
         .unset = "input.mouseSensitivity"},
        {.key = "input.invertLook", .page = kControls, .kind = K::Toggle},
        {.key = "input.stickDeadZone",
         .page = kControls,
         .kind = K::Choice,
         .choices = {0, 0.05, 0.1, 0.15, 0.2, 0.3, 0.4}},
        {.key = "input.commando.padLookSpeed", .page = kControls, .kind = K::Choice, .choices = {0.5, 1, 1.5, 2, 3, 4}},
        {.key = "input.keys.up",
         .label = "Tilt forward",
         .page = kControls,
         .kind = K::KeyList,
         .defKey = "UpArrow",
         .group = "heli"},
        {.key = "input.keys.down",
         .label = "Tilt back",
         .page = kControls,
         .kind = K::KeyList,
         .defKey = "DownArrow",
         .group = "heli"},
        {.key = "input.keys.left",
         .label = "Tilt left",
         .page = kControls,
         .kind = K::KeyList,
         .defKey = "A",
         .moreKeys = {"LeftArrow"},
         .group = "heli"},
        {.key = "input.keys.right",
         .label = "Tilt right",
         .page = kControls,
         .kind = K::KeyList,
         .defKey = "D",
         .moreKeys = {"RightArrow"},
         .group = "heli"},
        {.key = "input.keys.forward",
         .label = "Fly forward",
         .page = kControls,
         .kind = K::KeyList,
         .defKey = "W",
         .group = "heli"},
        {.key = "input.keys.back",
         .label = "Fly back",
         .page = kControls,
         .kind = K::KeyList,
         .defKey = "S",
         .group = "heli"},
        {.key = "input.keys.gun",
         .label = "Gun",
         .page = kControls,
         .kind = K::KeyList,
         .defKey = "Space",
         .group = "heli"},
        {.key = "input.keys.missile",
         .label = "Missile",
         .page = kControls,
         .kind = K::KeyList,
         .defKey = "F",
         .group = "heli"},
        {.key = "input.commando.forward",
         .label = "Walk forward",
         .page = kKeys,
         .kind = K::Key,
         .defKey = "W",
         .group = "foot"},
        {.key = "input.commando.back",
         .label = "Walk back",
         .page = kKeys,
         .kind = K::Key,
         .defKey = "S",
         .group = "foot"},
        {.key = "input.commando.left",
         .label = "Walk left",
         .page = kKeys,
         .kind = K::Key,
         .defKey = "A",
         .group = "foot"},
        {.key = "input.commando.right",
         .label = "Walk right",
         .page = kKeys,
         .kind = K::Key,
         .defKey = "D",
         .group = "foot"},
        {.key = "input.commando.jump",
         .label = "Jump",
         .page = kKeys,
         .kind = K::Key,
         .defKey = "Space",
         .group = "foot"},
        {.key = "input.commando.reload",
         .label = "Reload",
         .page = kKeys,
         .kind = K::Key,
         .defKey = "R",
         .group = "foot"},
        {.key = "input.commando.use", .label = "Use", .page = kKeys, .kind = K::Key, .defKey = "E", .group = "foot"},
        {.key = "input.commando.run",
         .label = "Run",
         .page = kKeys,
         .kind = K::Key,
         .defKey = "LeftShift",
         .group = "foot"},
        {.key = "input.commando.nextWeapon",
         .label = "Next weapon",
         .page = kKeys,
         .kind = K::Key,
         .defKey = "Q",
         .group = "foot"},
        {.key = "input.boarded.climb",
         .label = "Boarded climb",
         .page = kKeys,
         .kind = K::Key,
         .defKey = "Space",
         .group = "boarded"},
        {.key = "input.boarded.descend",
         .label = "Boarded descend",
         .page = kKeys,
         .kind = K::Key,
         .defKey = "LeftShift",
         .group = "boarded"},
        {.key = "input.boarded.turnLeft",
         .label = "Boarded turn left",
         .page = kKeys,
         .kind = K::Key,
         .defKey = "Q",
         .group = "boarded"},
        {.key = "input.boarded.turnRight",
         .label = "Boarded turn right",
         .page = kKeys,
         .kind = K::Key,
         .defKey = "E",
         .group = "boarded"},
        {.key = "input.jet.turnLeft",
         .label = "Jet turn left",
         .page = kKeys,
         .kind = K::Key,
         .defKey = "A",
         .group = "jet"},
        {.key = "input.jet.turnRight",
         .label = "Jet turn right",
         .page = kKeys,
         .kind = K::Key,
         .defKey = "D",
         .group = "jet"},
        {.key = "input.jet.boost", .label = "Jet boost", .page = kKeys, .kind = K::Key, .defKey = "W", .group = "jet"},
        {.key = "input.jet.switchWeapon",
         .label = "Jet weapon switch",
         .page = kKeys,
         .kind = K::Key,
         .defKey = "R",
         .group = "jet"},
        {.key = "ads.enabled", .page = kGame, .kind = K::Ads},
    };
    // Labels and defaults are the schema's, so the screen and the loader cannot disagree.
    for (OptionRow& o : r)
      if (const hx::SettingRow* row = hx::FindSetting(o.key)) {
        // A key without a schema row keeps the label and default written in the table above.
        o.label = row->label;
        o.def = row->def;
      }
    return r;
  }();
  return rows;
}

// Sorted by area, from 480000 pixels up to 3686400, so that a step of +1 offers a larger window.
constexpr std::pair<int, int> kSizes[] = {{800, 600},  {1024, 768},  {1280, 720},  {1366, 768},
                                          {1600, 900}, {1920, 1080}, {2560, 1080}, {2560, 1440}};

// Keys a rebinding may not take: the back key and the menus' own.
constexpr std::string_view kReserved[] = {"Escape", "Return", "KeypadEnter", "F11"};

// The %g format drops trailing zeros, so 0.50 reads "0.5" and 1.0 reads "1".
std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// The default key comes first because KeyOf shows the front of the list and a rebinding replaces
// it.
std::vector<std::string> BuiltInKeys(const OptionRow& r) {
  std::vector<std::string> keys{std::string(r.defKey)};
  for (std::string_view k : r.moreKeys) keys.emplace_back(k);
  return keys;
}

std::string KeyOf(const OptionRow& r) {
  const hx::Settings& s = hx::Settings::Get();
  // A list is represented by its first key: with the built-in A and LeftArrow this returns "A". An
  // empty list gives an empty string.
  if (r.kind == K::KeyList) {
    std::vector<std::string> keys = s.Strings(r.key, BuiltInKeys(r));
    return keys.empty() ? std::string() : keys.front();
  }
  return s.String(r.key, r.defKey);
}

double NumberOf(const OptionRow& r) {
  const hx::Settings& s = hx::Settings::Get();
  // A row with an unset key follows that other setting until its own key is present:
  // input.commando.mouseSensitivity shows input.mouseSensitivity as long as nothing is stored for
  // it.
  if (!r.unset.empty() && !s.Has(r.key)) return s.Float(r.unset, static_cast<float>(r.def));
  return r.kind == K::Toggle ? (s.Bool(r.key, r.def != 0) ? 1 : 0) : s.Float(r.key, static_cast<float>(r.def));
}

// The offered value nearest to the loaded one (a hand-edited file may hold another).
int NearestChoice(const OptionRow& r, double v) {
  // The comparison is strict, so a tie keeps the earlier choice: 45 among 0, 30, 60 is 15 away
  // from both 30 and 60 and gives index 1, the 30.
  int best = 0;
  for (int i = 1; i < static_cast<int>(r.choices.size()); ++i)
    if (std::fabs(r.choices[static_cast<std::size_t>(i)] - v) <
        std::fabs(r.choices[static_cast<std::size_t>(best)] - v))
      best = i;
  return best;
}

// The display's own sizes when the front end found a choice of them, else a fixed list.
std::vector<std::pair<int, int>> Sizes() {
  const auto& found = hx::Engine::current().services().displaySizes;
  // A single size would leave nothing to step to, so two are the least that replace the fixed
  // list.
  if (found.size() >= 2) return found;
  return {std::begin(kSizes), std::end(kSizes)};
}

int SizeIndex(const std::vector<std::pair<int, int>>& sizes) {
  const hx::Settings& s = hx::Settings::Get();
  const int w = s.Int("video.width", 1280), h = s.Int("video.height", 720);
  int best = 0;
  long bestDiff = -1;
  for (int i = 0; i < static_cast<int>(sizes.size()); ++i) {
    const auto [sw, sh] = sizes[static_cast<std::size_t>(i)];
    // The distance is the difference in area plus the difference in width, which separates sizes
    // of equal area. A window of 1300 x 720 is 14400 + 20 = 14420 away from 1280 x 720 and 113088
    // + 66 = 113154 from 1366 x 768, so the former is taken.
    const long d = std::labs(static_cast<long>(sw) * sh - static_cast<long>(w) * h) + std::labs(sw - w);
    // A negative bestDiff means no size has been measured yet, so the first one is taken whatever
    // its distance.
    if (bestDiff < 0 || d < bestDiff) {
      best = i;
      bestDiff = d;
    }
  }
  return best;
}

const OptionRow* RowAt(int row) {
  const auto& rows = Rows();
  // Any number outside the table gives null, including the -1 that rebinding_ holds while no key
  // is awaited; Update depends on that.
  return row >= 0 && row < static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(row)] : nullptr;
}

}  // namespace

void OptionsScreen::ClickSound() {
  // keys::kSound is the saved sound switch, on when missing; the plain kSound above is a page
  // number.
  if (hx::PlayerPrefs::GetInt(keys::kSound, 1) == 1) hx::PlayUiClip(click);
}

std::span<const OptionRow> OptionRows() { return Rows(); }
// This is the fixed list, even when Sizes offers the display's own.
std::span<const std::pair<int, int>> OptionSizes() { return kSizes; }

// Returned by reference so that a caller can put another writer in place of the file. An empty
// function is allowed: Apply then treats the change as unsaved.
std::function<bool(std::string_view, const SettingValue&)>& OptionsScreen::Keeper() {
  static std::function<bool(std::string_view, const SettingValue&)> keep = [](std::string_view key,
                                                                              const SettingValue& v) {
    const std::string& file = hx::Settings::Get().fileName();
    return std::visit([&](const auto& x) { return hx::WriteSetting(file, key, x); }, v);
  };
  return keep;
}

std::string OptionsScreen::ValueText(const OptionRow& r) {
  std::string v;
  switch (r.kind) {
    case K::Toggle:
      v = NumberOf(r) != 0 ? "On" : "Off";
      break;
    case K::Ads:
      v = adsettings::Enabled() ? "On" : "Off";
      break;
    case K::Size: {
      // Shows the stored width and height as they are, even when the pair is not among the offered
      // sizes.
      const hx::Settings& s = hx::Settings::Get();
      v = std::to_string(s.Int("video.width", 1280)) + " x " + std::to_string(s.Int("video.height", 720));
      break;
    }
    case K::Choice: {
      const double x = NumberOf(r);
      // Zero reads as a word only where the unit says so: "none" for video.maxFps, "automatic" for
      // video.renderScale, but a plain 0 for video.msaa. Percentages are rounded, since 0.7 held
      // as a float times 100 falls just under 70 and truncation would show 69%.
      if (x == 0 && r.unit == "none")
        v = "none";
      else if (x == 0 && r.unit == "auto")
        v = "automatic";
      else if (r.unit == "%")
        v = std::to_string(static_cast<int>(std::lround(x * 100))) + "%";
      else
        v = Number(x);
      break;
    }
    case K::Key:
    case K::KeyList:
      v = KeyOf(r);
      break;
  }
  return std::string(r.label) + ": " + v;
}

bool OptionsScreen::isOpen() const {
  // A screen object that is not there counts as closed, which also keeps Update idle.
  const hx::GameObject* s = screen.get();
  return s && s->activeSelf();
}

// The hook captures this, so it must not outlive the component.
OptionsScreen::~OptionsScreen() { HoldBackKey(false); }

void OptionsScreen::HoldBackKey(bool hold) {
  hx::Engine* e = hx::Engine::currentOrNull();
  // The destructor comes through here too, possibly when no engine is left to hold a hook.
  if (!e) return;
  hx::InputState& in = e->input();
  // The old hook goes first, so opening twice does not leave two of them; 0 stands for no hook.
  if (backHook_ != 0) in.RemoveHook(backHook_);
  backHook_ = 0;
  back_ = false;
  if (!hold) return;
  backHook_ = in.AddHook([this](hx::InputState& s) {
    // Erasing the press hides it from whatever reads this input state after the hook. It is kept
    // in back_ for the next Update.
    if (isOpen() && s.keysDown.erase("Escape") > 0) back_ = true;
  });
}

void OptionsScreen::Open() {
  ClickSound();
  if (hx::GameObject* s = screen.get()) s->SetActive(true);
  HoldBackKey(true);
  rebinding_ = -1;
  Say("");
  // Reopens on the page last shown; ShowPage also hides a leftover reset question and refreshes
  // the texts.
  ShowPage(page_);
}

void OptionsScreen::Close() {
  ClickSound();
  // A rebinding still waiting for its key is dropped, otherwise it would go on at the next
  // opening.
  rebinding_ = -1;
  HoldBackKey(false);
  if (hx::GameObject* s = screen.get()) s->SetActive(false);
}

void OptionsScreen::ShowPage(int page) {
  // An unknown page changes nothing, so page_ is always one that Open can show again.
  if (page < 0 || page >= kOptionPageCount) return;
  page_ = page;
  rebinding_ = -1;
  // Changing the page withdraws the reset question, and ResetProgress then refuses until it is
  // asked again.
  if (hx::GameObject* c = confirmReset.get()) c->SetActive(false);
  for (int i = 0; i < static_cast<int>(pages.size()); ++i)
    if (hx::GameObject* p = pages[static_cast<std::size_t>(i)].get()) p->SetActive(i == page);
  for (int i = 0; i < static_cast<int>(tabs.size()); ++i)
    if (hx::Image* t = tabs[static_cast<std::size_t>(i)].get()) t->color = i == page ? shownTabColor : tabColor;
  Refresh();
}

void OptionsScreen::AskReset() {
  ClickSound();
  rebinding_ = -1;
  if (hx::GameObject* c = confirmReset.get()) c->SetActive(true);
}

void OptionsScreen::ResetProgress() {
  ClickSound();
  hx::GameObject* c = confirmReset.get();
  if (!c || !c->activeSelf()) return;  // only from the question
  c->SetActive(false);
  // Clears the whole of PlayerPrefs, so the kSound switch goes along with the cash and the
  // unlocked missions. The click above has to come first to be played by the player's own setting.
  hx::PlayerPrefs::DeleteAll();
  hx::Log::Write("Options: progress reset by the player.");
  Say("Progress reset: the game starts over from here.");
}

void OptionsScreen::KeepProgress() {
  ClickSound();
  if (hx::GameObject* c = confirmReset.get()) c->SetActive(false);
  Say("Progress kept.");
}

void OptionsScreen::Less(int row) { Step(row, -1); }
void OptionsScreen::More(int row) { Step(row, +1); }

// dir is -1 or +1. Toggles and advertisements flip whichever way is pressed, and key rows start a
// rebinding either way.
void OptionsScreen::Step(int index, int dir) {
  const OptionRow* r = RowAt(index);
  if (!r) return;
  ClickSound();
  // Any step ends a rebinding in progress; for a key row, Rebind below sets the number anew.
  rebinding_ = -1;
  const std::string label(r->label);
  switch (r->kind) {
    case K::Toggle: {
      const bool on = NumberOf(*r) == 0;
      // A failed Apply has already put its reason in the status line, so the success text must not
      // overwrite it.
      if (Apply(r->key, SettingValue(on))) Say(label + (on ? " on" : " off"));
      break;
    }
    case K::Ads: {
      // This switch is held by adsettings and does not pass through Apply. Turning it on asks for
      // the banner at once if an adsfather exists.
      const bool on = !adsettings::Enabled();
      adsettings::SetEnabled(on);
      if (on)
        if (adsfather* a = adsfather::Instance()) a->ShowADMOBBanner();
      Say(std::string("Advertisements ") + (on ? "on" : "off"));
      break;
    }
    case K::Choice: {
      // Steps start from the nearest offered value: a stored 100 for video.maxFps counts as 120,
      // so More gives 144 and Less gives 60.
      const int at = NearestChoice(*r, NumberOf(*r)) + dir;
      if (at < 0 || at >= static_cast<int>(r->choices.size())) {
        // Refused here, before anything is written.
        Say(label + " goes from " + Number(r->choices.front()) + " to " + Number(r->choices.back()) + ".");
        break;
      }
      const double v = r->choices[static_cast<std::size_t>(at)];
      if (const hx::SettingRow* row = hx::FindSetting(r->key))
        if (const std::string why = hx::Validate(*row, v); !why.empty()) {
          Say(label + " " + why + ".");  // the loader would refuse it at the next start
          break;
        }
      if (Apply(r->key, SettingValue(v))) Say(ValueText(*r));
      break;
    }
    case K::Size: {
      const std::vector<std::pair<int, int>> sizes = Sizes();
      const int at = SizeIndex(sizes) + dir;
      if (at < 0 || at >= static_cast<int>(sizes.size())) {
        auto text = [](std::pair<int, int> s) { return std::to_string(s.first) + " x " + std::to_string(s.second); };
        Say("Window size goes from " + text(sizes.front()) + " to " + text(sizes.back()) + ".");
        break;
      }
      const auto [w, h] = sizes[static_cast<std::size_t>(at)];
      // The height is tried only after the width was accepted, and the message appears only when
      // both were. The note on fullscreen comes from row 0 of the table.
      if (Apply("video.width", SettingValue(static_cast<double>(w))) &&
          Apply("video.height", SettingValue(static_cast<double>(h))))
        Say(ValueText(*r) + (NumberOf(Rows()[0]) != 0 ? " (used when fullscreen is off)" : ""));
      break;
    }
    case K::Key:
    case K::KeyList:
      Rebind(index);
      break;
  }
  Refresh();
}

void OptionsScreen::Rebind(int index) {
  const OptionRow* r = RowAt(index);
  if (!r || (r->kind != K::Key && r->kind != K::KeyList)) return;
  rebinding_ = index;
  // The key or button that led here may still be down; Update waits for its release before it
  // listens.
  armed_ = false;
  Say("Press the new key for " + std::string(r->label) + " (Escape keeps " + KeyOf(*r) + ").");
}

// True means the running game has the new value, even if the file could not be written; that case
// only goes to the log. False means nothing was changed and the reason is in the status line.
bool OptionsScreen::Apply(std::string_view key, const SettingValue& v) {
  const bool set = std::visit([&](const auto& x) { return hx::Settings::Get().Set(key, x); }, v);
  if (!set) {
    Say("Cannot change " + std::string(key) + ": the settings file holds something else there.");
    return false;
  }
  if (auto& keep = Keeper(); !keep || !keep(key, v))
    hx::Log::Write("Options: " + std::string(key) + " changed for this run only: the settings file was not written.");
  return true;
}

void OptionsScreen::Say(const std::string& line) {
  if (hx::Text* t = status.get()) t->text = line;
}

void OptionsScreen::Refresh() {
  const auto& rows = Rows();
  // Stops at the shorter of the two lists, so a screen with fewer texts than rows is accepted.
  for (std::size_t i = 0; i < values.size() && i < rows.size(); ++i)
    if (hx::Text* t = values[i].get()) t->text = ValueText(rows[i]);
}

void OptionsScreen::Update() {
  if (!isOpen()) return;
  Refresh();  // a switch made elsewhere shows too
  const hx::InputState& in = hx::Engine::current().input();
  // Reading the flag also clears it, so one press of Escape acts once.
  const bool back = std::exchange(back_, false);
  const OptionRow* r = RowAt(rebinding_);
  if (!r) {
    // The back key leaves the screen, as BACK does.
    if (back) Close();
    return;
  }
  // The key that pressed the button is not the new one: wait until every key is up.
  if (!armed_) {
    armed_ = in.keysHeld.empty();
    return;
  }
  if (!back && in.keysDown.empty()) return;
  // The hook has already removed Escape from keysDown, so it arrives here through back and wins
  // over other keys. Of several keys pressed in the same frame, the first in the set's order is
  // taken.
  const std::string key = back ? "Escape" : *in.keysDown.begin();
  // Cleared before the outcome is known, so each return below ends the rebinding; r still points
  // into the constant table.
  rebinding_ = -1;
  const std::string label(r->label), old = KeyOf(*r);
  if (key == "Escape") {
    Say(label + " keeps " + old + ".");
    return;
  }
  if (std::find(std::begin(kReserved), std::end(kReserved), key) != std::end(kReserved)) {
    Say(key + " is kept for the menus; " + label + " keeps " + old + ".");
    return;
  }
  // Puts a key into a row in the form the row keeps: one string for Key, the whole list for
  // KeyList with only its front replaced. For A and LeftArrow, a new J gives J and LeftArrow,
  // while a new LeftArrow gives LeftArrow alone.
  auto store = [&](const OptionRow& row, const std::string& k) {
    if (row.kind == K::Key) return Apply(row.key, SettingValue(k));
    std::vector<std::string> keys = hx::Settings::Get().Strings(row.key, BuiltInKeys(row));
    if (keys.empty())
      keys.push_back(k);
    else
      keys.front() = k;
    // The rest of the list must not keep the new key twice.
    keys.erase(std::remove(keys.begin() + 1, keys.end(), k), keys.end());
    return Apply(row.key, SettingValue(keys));
  };
  // A key another action of the same controls has already: the two swap.
  for (const OptionRow& other : Rows()) {
    // Only rows of the same group can clash, so W may serve the helicopter, walking and the jet at
    // once. With Jump on Space and Reload on R, giving R to Jump moves Reload to Space.
    if (&other == r || other.group != r->group || KeyOf(other) != key) continue;
    // The other row is changed only once this one has taken the key, and the swap is announced
    // only when both were stored.
    if (store(*r, key) && store(other, old))
      Say(label + " is now " + key + "; " + std::string(other.label) + ", which had it, is now " + old + ".");
    Refresh();
    return;
  }
  if (store(*r, key)) Say(label + " is now " + key + ".");
  Refresh();
}

void OptionsScreen::Operations(hx::Ops& ops) {
  ops.Add("Open", &OptionsScreen::Open);
  ops.Add("Close", &OptionsScreen::Close);
  ops.Add("ShowPage", &OptionsScreen::ShowPage);
  // Less, More and Rebind expect a row's position in Rows(), and ShowPage a page number; values
  // out of range are ignored.
  ops.Add("Less", &OptionsScreen::Less);
  ops.Add("More", &OptionsScreen::More);
  ops.Add("Rebind", &OptionsScreen::Rebind);
  ops.Add("AskReset", &OptionsScreen::AskReset);
  ops.Add("ResetProgress", &OptionsScreen::ResetProgress);
  ops.Add("KeepProgress", &OptionsScreen::KeepProgress);
}

}  // namespace heliops
