/*
 * Checks the settings table: each row's type, range, default and label, and what the typed readers
 * do with values outside the range. The fixture builds a small JSON text around one key, loads it
 * into the shared Settings object and returns the line the key landed on. The tests then read the
 * key through its row and compare both the value and the logged message. TearDown resets the
 * shared object after each fixture test.
 */
#include "platform/services/settings_schema.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/log.hpp"
#include "platform/services/settings.hpp"

namespace {

struct SettingsFixture : ::testing::Test {
  void TearDown() override { hx::Settings::Get().Reset(); }
  // A small file holding the value, one key a line as a player writes it; returns the line of the
  // value's own key.
  int Load(const std::string& key, const std::string& value) {
    std::string text = "{\n", close = "}\n";
    int line = 1;
    for (std::size_t from = 0;;) {
      const auto dot = key.find('.', from);
      ++line;
      text += "\"" + key.substr(from, dot == std::string::npos ? std::string::npos : dot - from) + "\": ";
      if (dot == std::string::npos) break;
      text += "{\n";
      // One more closing brace for each level opened, which keeps the text valid at any depth.
      close = "}\n" + close;
      from = dot + 1;
    }
    // The path only labels messages here; the content comes from the text.
    hx::Settings::Get().LoadText(text + value + "\n" + close, "/home/p/settings.json");
    return line;
  }
};

// Reads through the getter matching the row's type, without a caller's default, so the table's own
// default applies. Everything becomes a double so that one table of cases can cover all three
// types.
double Read(const hx::SettingRow& row) {
  switch (row.type) {
    case hx::SettingType::Bool:
      return hx::SettingBool(row.key) ? 1 : 0;
    case hx::SettingType::Int:
      return hx::SettingInt(row.key);
    case hx::SettingType::Float:
      return hx::SettingFloat(row.key);
  }
  return -1;
}

using SettingsSchema = SettingsFixture;

TEST_F(SettingsSchema, OutOfRangeValuesAreRefusedWithFileLineAndField) {
  const struct {
    const char* key;
    const char* value;
    const char* message;
  } cases[] = {
      {"video.height", "-5", "should be from 120 to 4320; using the default 720."},
      {"video.msaa", "100", "should be from 0 to 8; using the default 4."},
      {"video.renderScale", "1e30", "should be from 0.25 to 1, or 0 for automatic; using the default automatic."},
      {"video.renderScale", "0.1", "should be from 0.25 to 1, or 0 for automatic; using the default automatic."},
      {"video.maxFps", "-1", "should be from 0 to 1000; using the default 120."},
      {"input.stickDeadZone", "1e38", "should be from 0 to 0.9; using the default 0.15."},
      {"input.mouseSensitivity", "1e38", "should be from 0.001 to 10; using the default 0.1."},
      {"input.commando.mouseFire", "7", "should be from -1 to 2; using the default 0."},
  };
  // 1e30 and 1e38 still fit in a float, so it is the range that refuses them, not an overflow. For
  // renderScale 0 is allowed on its own, while 0.1 lies between it and the minimum of 0.25 and is
  // refused.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.value);
    const int line = Load(c.key, c.value);
    // Capture starts after loading, so the single line expected below must come from the read.
    hx::LogCapture log;
    const hx::SettingRow* row = hx::FindSetting(c.key);
    ASSERT_NE(row, nullptr);
    EXPECT_FLOAT_EQ(static_cast<float>(Read(*row)), static_cast<float>(row->def));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "Settings: /home/p/settings.json:" + std::to_string(line) + ": field '" +
                                  std::string(c.key) + "' " + c.message);
  }
}

TEST_F(SettingsSchema, ValuesInRangeAreTakenQuietly) {
  const struct {
    const char* key;
    const char* value;
    double read;
  } cases[] = {
      {"video.height", "4320", 4320},         {"video.msaa", "0", 0},          {"video.renderScale", "0.25", 0.25f},
      {"video.renderScale", "0", 0},          {"video.maxFps", "0", 0},        {"input.mouseSensitivity", "0.5", 0.5f},
      {"input.commando.mouseFire", "-1", -1}, {"video.fullscreen", "true", 1},
  };
  // Several values sit exactly on a limit, such as 4320 for height and -1 for mouseFire: both ends
  // of a range are allowed.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.value);
    Load(c.key, c.value);
    hx::LogCapture log;
    EXPECT_FLOAT_EQ(static_cast<float>(Read(*hx::FindSetting(c.key))), static_cast<float>(c.read));
    EXPECT_TRUE(log.lines().empty());
  }
}

// A default the caller gives (one that depends on the machine) is what a bad value falls back to.
TEST_F(SettingsSchema, TheCallersDefaultIsTheFallback) {
  Load("video.msaa", "100");
  hx::LogCapture log;
  // The table's default for this key is 4; the 0 passed here must win, both as the result and in
  // the message.
  EXPECT_EQ(hx::SettingInt("video.msaa", 0), 0);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("using the default 0."), std::string::npos) << log.lines()[0];
}

TEST(SettingsSchemaTable, EveryRowHasARangeHoldingItsDefaultAndALabel) {
  for (const hx::SettingRow& row : hx::SettingsSchema()) {
    SCOPED_TRACE(std::string(row.key));
    EXPECT_LT(row.min, row.max);
    // Validate returns an empty string for an accepted value, so a default outside its own range
    // fails here.
    EXPECT_EQ(hx::Validate(row, row.def), "");
    EXPECT_FALSE(row.label.empty());
    // Compares addresses: the lookup must give this very row. Two rows sharing a key would fail,
    // since a lookup can return only one of them.
    EXPECT_EQ(hx::FindSetting(row.key), &row);
  }
  EXPECT_EQ(hx::FindSetting("video.nothing"), nullptr);
}

}  // namespace
