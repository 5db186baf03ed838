// The options screen: display, sound, controls and game settings, opened over the menus and
// the pause panels. Each change is refused on screen when it is out of range, applied to what is
// loaded at once (the front end follows the settings' revision), and kept in the settings file.
#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/audio/audio.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/ui.hpp"

namespace heliops {

enum class OptionKind {
  Toggle,   // on or off
  Choice,   // one of `choices`, stepped with less and more
  Size,     // the window size: video.width and video.height from `sizes`
  Key,      // one key (a text setting)
  KeyList,  // the first key of a list of keys; the others stay
  Ads,      // the advertising switch
};

struct OptionRow {
  std::string_view key;      // the setting's dotted path
  std::string_view label{};  // the schema's, for a row it has
  int page = 0;              // index into kOptionPages
  OptionKind kind = OptionKind::Toggle;
  std::vector<double> choices{};             // Choice: the values offered, in order
  double def = 0;                            // Toggle and Choice
  std::string_view defKey{};                 // Key rows: the built-in key
  std::vector<std::string_view> moreKeys{};  // KeyList: the built-in list's other keys, which stay
  std::string_view group{};                  // Key rows of one group never share a key
  std::string_view unit{};                   // "%": a 0-1 value shown as a percentage; "none" / "auto": how 0 reads
  std::string_view unset{};                  // Choice: while the setting is absent it reads as this one
};

inline constexpr std::string_view kOptionPages[] = {"DISPLAY", "SOUND", "CONTROLS", "KEYS", "GAME"};
constexpr int kOptionPageCount = 5;

std::span<const OptionRow> OptionRows();
// The window sizes offered (width, height), smallest first.
std::span<const std::pair<int, int>> OptionSizes();

using SettingValue = std::variant<bool, double, std::string, std::vector<std::string>>;

class OptionsScreen : public hx::Component {
  HX_COMPONENT(OptionsScreen)
 public:
  hx::Ref<hx::GameObject> screen;              // the overlay, inactive while closed
  std::vector<hx::Ref<hx::GameObject>> pages;  // one a group, in kOptionPages order
  std::vector<hx::Ref<hx::Image>> tabs;        // the buttons that show them
  hx::Color tabColor{}, shownTabColor{0.42f, 0.78f, 0.36f, 1};
  std::vector<hx::Ref<hx::Text>> values;  // one a row of OptionRows(): "Fullscreen: Off"
  hx::Ref<hx::Text> status;               // what the last change did
  hx::Ref<hx::GameObject> confirmReset;   // the question before the progress goes
  hx::AudioClip click;

  void Open();
  void Close();
  void ShowPage(int page);
  void Less(int row);
  void More(int row);
  void Rebind(int row);
  // Reset progress: asked first, with what is lost; only "Reset" erases it.
  void AskReset();
  void ResetProgress();
  void KeepProgress();
  // What the question names as lost.
  static constexpr const char* kResetQuestion =
      "Reset all progress? You lose your cash, the helicopters you bought and their upgrades, the missions "
      "and commando levels you unlocked and the arcade best scores. Your settings stay.";

  ~OptionsScreen() override;
  void Update() override;
  void Operations(hx::Ops& ops) override;

  bool isOpen() const;
  int page() const { return page_; }
  int rebinding() const { return rebinding_; }

  // Where a change is kept for the next start (the settings file by default); false when it
  // could not be. Tests put their own here.
  static std::function<bool(std::string_view key, const SettingValue& v)>& Keeper();
  // The text a row shows now.
  static std::string ValueText(const OptionRow& row);

 private:
  void Step(int row, int dir);
  bool Apply(std::string_view key, const SettingValue& v);
  void Say(const std::string& line);
  void ClickSound();
  void Refresh();
  int page_ = 0;
  int rebinding_ = -1;  // the row waiting for a key
  bool armed_ = false;  // every key was up since the rebinding began
  // While open the screen takes the back key before the panel under it can see it.
  void HoldBackKey(bool hold);
  int backHook_ = 0;
  bool back_ = false;  // the back key was pressed this frame
};

}  // namespace heliops
