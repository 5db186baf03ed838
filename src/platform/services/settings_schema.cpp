/*
 * Holds the table of player settings and reads loaded values through it. SettingInt, SettingFloat
 * and SettingBool pick a default and call Checked, which finds the row, has Read fetch the value
 * from Settings as the row's type, and passes it to Validate. Values travel as double, with
 * booleans as 1 or 0, so one range check serves all three types. The table is constant, so rows
 * handed out stay valid for the whole run.
 */
#include "platform/services/settings_schema.hpp"

#include <array>
#include <cassert>
#include <cmath>
#include <cstdio>

#include "platform/services/settings.hpp"

namespace hx {

namespace {

using T = SettingType;

// Keys must be unique, because the lookup stops at the first match. The default 0 of
// video.renderScale lies below its minimum of 0.25 and is accepted only because its last column
// sets zeroIsAutomatic.
constexpr std::array kRows{
    SettingRow{"video.width", T::Int, 160, 7680, 1280, "Window width"},
    SettingRow{"video.height", T::Int, 120, 4320, 720, "Window height"},
    SettingRow{"video.fullscreen", T::Bool, 0, 1, 0, "Fullscreen"},
    SettingRow{"video.vsync", T::Bool, 0, 1, 1, "Vertical sync"},
    SettingRow{"video.msaa", T::Int, 0, 8, 4, "Smooth edges"},
    SettingRow{"video.renderScale", T::Float, 0.25, 1, 0, "3-D resolution", true},
    SettingRow{"video.mergeStatic", T::Bool, 0, 1, 1, "Merge static scenery"},
    SettingRow{"video.maxFps", T::Int, 0, 1000, 120, "Frame rate cap"},
    SettingRow{"input.mouseSensitivity", T::Float, 0.001, 10, 0.1, "Mouse sensitivity"},
    // Absent, on foot looks as fast as flying, as before it had a setting of its own.
    SettingRow{"input.commando.mouseSensitivity", T::Float, 0.001, 10, 0.1, "Mouse sensitivity on foot"},
    SettingRow{"input.stickDeadZone", T::Float, 0, 0.9, 0.15, "Stick dead zone"},
    SettingRow{"input.commando.padLookSpeed", T::Float, 0, 20, 1.5, "Pad look speed"},
    SettingRow{"input.commando.mouseFire", T::Int, -1, 2, 0, "Mouse button that fires (-1: none)"},
    SettingRow{"input.invertLook", T::Bool, 0, 1, 0, "Invert look"},
    SettingRow{"sound.master", T::Float, 0, 1, 1, "Master volume"},
    SettingRow{"sound.music", T::Float, 0, 1, 1, "Music volume"},
    SettingRow{"sound.effects", T::Float, 0, 1, 1, "Effects volume"},
    SettingRow{"ads.enabled", T::Bool, 0, 1, 1, "Advertisements"},
};

std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// A default of 0 reads "automatic" for video.renderScale but "0" for video.maxFps, whose row lacks
// the flag.
std::string DefaultText(const SettingRow& row, double def) {
  if (row.type == T::Bool) return def != 0 ? "true" : "false";
  if (row.zeroIsAutomatic && def == 0) return "automatic";
  return Number(def);
}

const SettingRow& Row(std::string_view key) {
  const SettingRow* row = FindSetting(key);
  assert(row && "a setting read through the schema needs its row");
  return *row;
}

// The value as the row's type reads it, or nothing (with the type's message) when absent or wrong.
std::optional<double> Read(const SettingRow& row, double def) {
  const Settings& s = Settings::Get();
  if (!s.Has(row.key)) return std::nullopt;
  switch (row.type) {
    case T::Bool:
      return s.Bool(row.key, def != 0) ? 1.0 : 0.0;
    case T::Int:
      return s.Int(row.key, static_cast<int>(def));
    case T::Float:
      return s.Float(row.key, static_cast<float>(def));
  }
  return std::nullopt;
}

// An absent field returns `def` without a range check, so a default passed in by a caller must
// already fit the row. For video.msaa set to 16 the message says "should be from 0 to 8; using the
// default 4."
double Checked(std::string_view key, double def) {
  const SettingRow& row = Row(key);
  const std::optional<double> v = Read(row, def);
  if (!v) return def;
  if (const std::string why = Validate(row, *v); !why.empty()) {
    Settings::Get().Problem(row.key, why + "; using the default " + DefaultText(row, def) + ".");
    return def;
  }
  return *v;
}

}  // namespace

std::span<const SettingRow> SettingsSchema() { return kRows; }

const SettingRow* FindSetting(std::string_view key) {
  for (const SettingRow& row : kRows)
    if (row.key == key) return &row;
  return nullptr;
}

std::string Validate(const SettingRow& row, double value) {
  // Tested before the range, which would refuse this 0.
  if (row.zeroIsAutomatic && value == 0) return {};
  // NaN and infinities are refused, and Int and Bool rows also need a whole number: 2.5 fails for
  // video.msaa though it lies between 0 and 8.
  if (std::isfinite(value) && value >= row.min && value <= row.max &&
      (row.type == T::Float || value == std::floor(value)))
    return {};
  if (row.type == T::Bool) return "should be true or false";
  std::string what = "should be from " + Number(row.min) + " to " + Number(row.max);
  if (row.zeroIsAutomatic) what += ", or 0 for automatic";
  return what;
}

// The row's default is used only when the caller gives none; an explicit 0 still counts as given,
// since the optional is tested and not its value.
int SettingInt(std::string_view key, std::optional<int> def) {
  return static_cast<int>(Checked(key, def ? *def : Row(key).def));
}

float SettingFloat(std::string_view key, std::optional<float> def) {
  return static_cast<float>(Checked(key, def ? *def : Row(key).def));
}

bool SettingBool(std::string_view key) { return Checked(key, Row(key).def) != 0; }

}  // namespace hx
