// The settings a player sets by number or switch: one row each, with its type, range, default
// and label. The settings loader checks values against it and the options screen shows it, so a
// new setting is one row here.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace hx {

enum class SettingType { Bool, Int, Float };

struct SettingRow {
  std::string_view key;  // dotted path in settings.json
  SettingType type;
  double min, max;  // inclusive; a Bool row is 0 to 1
  double def;       // the built-in default
  std::string_view label;
  bool zeroIsAutomatic = false;  // 0 lets the game choose, outside the range
};

std::span<const SettingRow> SettingsSchema();
// The row of a key; nullptr when the schema has none.
const SettingRow* FindSetting(std::string_view key);
// Empty when `value` may be stored under the row; otherwise what is wrong, as the settings'
// message says it ("should be from 120 to 4320; using the default 720.").
std::string Validate(const SettingRow& row, double value);

// The loaded value of the key, checked against its row: absent, of another type or out of
// range gives the default (`def` where the default depends on the machine), and a value that
// is wrong gives one message naming the file, the line and the field.
int SettingInt(std::string_view key, std::optional<int> def = {});
float SettingFloat(std::string_view key, std::optional<float> def = {});
bool SettingBool(std::string_view key);

}  // namespace hx
