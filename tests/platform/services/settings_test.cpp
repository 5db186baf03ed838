/*
 * Checks how Settings parses JSON text, finds values by dotted path and falls back to the caller's
 * default when a value is missing or unusable. Most tests load a text into a local Settings object
 * and compare returned values and captured log lines, including the line number in each message.
 * Syntax errors are reported while loading, wrong types when the field is read, so the place where
 * a LogCapture is created decides which messages a test sees.
 */
#include "platform/services/settings.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/log.hpp"

using hx::Settings;

TEST(Settings, ValuesWithDefaultsAndDottedPaths) {
  Settings s;
  s.LoadText(R"({"links": {"more": "https://example.org/dev"}, "ads": {"sequences": [{"networks": [1, 2]}]},
               "video": {"fullscreen": true, "scale": 1.5}})",
             "settings.json");
  EXPECT_EQ(s.String("links.more", "x"), "https://example.org/dev");
  EXPECT_EQ(s.String("links.rate", "fallback"), "fallback");
  // A number in a path picks a list element: "0" is the first entry of "sequences".
  EXPECT_EQ(s.Ints("ads.sequences.0.networks", {}), (std::vector<int>{1, 2}));
  EXPECT_EQ(s.Count("ads.sequences"), 1u);
  EXPECT_TRUE(s.Bool("video.fullscreen", false));
  EXPECT_FLOAT_EQ(s.Float("video.scale", 1), 1.5f);
  EXPECT_EQ(s.Int("video.width", 1280), 1280);
}

TEST(Settings, BadValueNamesFileLineAndFieldOnceAndUsesTheDefault) {
  Settings s;
  s.LoadText("{\n  \"video\": {\n    \"width\": \"wide\"\n  }\n}\n", "/home/p/settings.json");
  hx::LogCapture cap;
  EXPECT_EQ(s.Int("video.width", 1280), 1280);
  // The same bad field read again gives the default again but must not log a second time.
  EXPECT_EQ(s.Int("video.width", 1280), 1280);
  ASSERT_EQ(cap.lines().size(), 1u);
  EXPECT_EQ(cap.lines()[0],
            "Settings: /home/p/settings.json:3: field 'video.width' should be a whole number; using the default.");
}

TEST(Settings, BrokenFileGivesOneMessageWithItsLineAndEveryDefault) {
  Settings s;
  // Created before LoadText because a syntax error is reported during loading.
  hx::LogCapture cap;
  s.LoadText("{\n  \"a\": 1,\n  \"b\": \n}\n", "settings.json");
  ASSERT_EQ(cap.lines().size(), 1u);
  EXPECT_EQ(cap.lines()[0], "Settings: settings.json:4: not valid JSON; using the built-in defaults for every field.");
  // "a" was well formed, yet it is dropped too: a broken file contributes no values at all.
  EXPECT_EQ(s.Int("a", 7), 7);
}

TEST(Settings, MissingFileIsNoError) {
  Settings s;
  hx::LogCapture cap;
  s.Load("/nonexistent/heliops/settings.json");
  EXPECT_TRUE(cap.lines().empty());
  EXPECT_EQ(s.String("x", "d"), "d");
}

namespace {
// The defaults in these helpers do not occur in the test texts, so getting one back shows that the
// file's value was refused.
bool IntIsDefault(const Settings& s) { return s.Int("links.more", 7) == 7; }
bool IntsAreDefault(const Settings& s) { return s.Ints("links.more", {7}) == std::vector<int>{7}; }
// Reads one field as four types. The caller still expects a single message, so an out-of-range
// number must be reported once however it is read.
bool AllAreDefault(const Settings& s) {
  return IntIsDefault(s) && IntsAreDefault(s) && s.Float("links.more", 7.5f) == 7.5f &&
         s.String("links.more", "d") == "d";
}
}  // namespace

TEST(Settings, BadNumbersAreRefusedWithTheFieldsOwnLineAndNeverAbort) {
  const struct {
    const char* name;
    const char* text;
    bool (*isDefault)(const Settings&);
    const char* message;  // after "Settings: s.json:"
  } cases[] = {
      {"double overflow", R"({"links":{"more":1e400}})", AllAreDefault,
       "1: field 'links.more' holds a number out of range; using the default."},
      {"negative overflow", "{\n \"links\": {\n  \"more\": -1e309\n }\n}", AllAreDefault,
       "3: field 'links.more' holds a number out of range; using the default."},
      {"2^64-1", "{\"links\": {\n\"more\": 18446744073709551615}}", IntIsDefault,
       "2: field 'links.more' should be a whole number; using the default."},
      {"2^32+1", "{\"links\": {\"more\": 4294967297}}", IntIsDefault,
       "1: field 'links.more' should be a whole number; using the default."},
      {"list element", "{\"links\": {\n\"more\": [1, 4294967297]}}", IntsAreDefault,
       "2: field 'links.more' should be a list of whole numbers; using the default."},
      {"after a byte-order mark", "\xEF\xBB\xBF{\n\"links\": {\"more\": 1e400}}", AllAreDefault,
       "2: field 'links.more' holds a number out of range; using the default."},
      {"the field's own line, not the key's first mention", "{\"a\": {\"more\": 1},\n \"links\":\n {\n \"more\": []}}",
       IntIsDefault, "4: field 'links.more' should be a whole number; using the default."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Settings s;
    hx::LogCapture cap;
    s.LoadText(c.text, "s.json");
    EXPECT_TRUE(c.isDefault(s));
    // Compares the whole list, so an extra message fails as surely as a missing one.
    EXPECT_EQ(cap.lines(), std::vector<std::string>{std::string("Settings: s.json:") + c.message});
  }
}

TEST(Settings, AProblemWithAMissingFieldNamesTheLineOfItsEnclosingField) {
  Settings s;
  s.LoadText("{\"a\": 1,\n \"ads\": {\n  \"adSequences\": [\n   {\"failOver\": \"EMPTY\"}]}}", "s.json");
  hx::LogCapture cap;
  s.Problem("ads.adSequences.0.networks", "lists no network.");
  s.Problem("nowhere.at.all", "is odd.");
  EXPECT_EQ(cap.lines(),
            (std::vector<std::string>{"Settings: s.json:4: field 'ads.adSequences.0.networks' lists no network.",
                                      "Settings: s.json:1: field 'nowhere.at.all' is odd."}));
}

TEST(Settings, OnlyJsonNumbersCountAsOutOfRange) {
  // C's strtod would take the first two whole and the start of the third, so a check built on it
  // alone would wrongly call them numbers out of range.
  for (const char* text : {R"({"a": 0x1p99999})", R"({"a": -inf})", R"({"a": 1e999x})"}) {
    SCOPED_TRACE(text);
    Settings s;
    hx::LogCapture cap;
    s.LoadText(text, "s.json");
    ASSERT_EQ(cap.lines().size(), 1u);
    EXPECT_NE(cap.lines()[0].find("not valid JSON"), std::string::npos) << cap.lines()[0];
  }
}

TEST(Settings, FloatsThatOverflowAFloatAreRefused) {
  Settings s;
  // The largest float is about 3.4e38, so 1e39 and -3.5e38 fit a double but not a float. 1e-50 is
  // too small for a float and is accepted as 0 without a message, hence two log lines in all.
  s.LoadText("{\"video\": {\"scale\": 1e39, \"gamma\": -3.5e38, \"tiny\": 1e-50}}", "s.json");
  hx::LogCapture cap;
  EXPECT_FLOAT_EQ(s.Float("video.scale", 1), 1);
  EXPECT_FLOAT_EQ(s.Float("video.gamma", 1), 1);
  EXPECT_FLOAT_EQ(s.Float("video.tiny", 1), 0);
  EXPECT_TRUE(cap.contains("Settings: s.json:1: field 'video.scale' should be a number in range; using the default."));
  EXPECT_EQ(cap.lines().size(), 2u);
}

TEST(Settings, OtherFieldsOfAFileWithAnOverflowStillCount) {
  Settings s;
  // The name holds an escaped quote followed by 1e999. That is string content, so handling the
  // overflow in "width" must neither change it nor stop the later fields from being read.
  s.LoadText(R"({"video": {"width": 1e999, "height": 900, "name": "a\"1e999\u00e9"}})", "s.json");
  EXPECT_EQ(s.Int("video.width", 1280), 1280);
  EXPECT_EQ(s.Int("video.height", 720), 900);
  EXPECT_EQ(s.String("video.name", ""), "a\"1e999\xc3\xa9");
}

TEST(Settings, FilesThatAreNotSettingsFilesAreRefusedWithAMessage) {
  const auto dir = std::filesystem::temp_directory_path() / ("hx_settings_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  // Makes a directory that has a settings file's name, and the parent directory with it.
  std::filesystem::create_directories(dir / "folder.json");
  {
    std::ofstream big(dir / "big.json", std::ios::binary);
    // Valid JSON, 9 bytes over the limit because of the characters around the filler, so size
    // alone is the reason for refusal.
    big << "{\"a\": \"" << std::string(Settings::kMaxBytes, 'x') << "\"}";
  }
  {
    std::ofstream ok(dir / "ok.json", std::ios::binary);
    ok << "{\"a\": \"fine\"}";
  }
  struct Case {
    const char* file;
    const char* message;  // after the path
  } cases[] = {
      {"folder.json", ": is a folder, not a settings file; using the built-in defaults."},
      {"big.json", ": is larger than 1 MB; using the built-in defaults."},
      {"ok.json", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Settings s;
    hx::LogCapture cap;
    s.Load(dir / c.file);
    if (c.message) {
      EXPECT_EQ(cap.lines(), std::vector<std::string>{"Settings: " + (dir / c.file).string() + c.message});
      // big.json does define "a"; the default shows that none of it was used.
      EXPECT_EQ(s.String("a", "d"), "d");
    } else {
      EXPECT_TRUE(cap.lines().empty());
      EXPECT_EQ(s.String("a", "d"), "fine");
    }
  }
  std::filesystem::remove_all(dir);
}

TEST(Settings, DeepNestingIsNoCrash) {
  Settings s;
  // 100,000 nested lists would exhaust the stack of a parser that recurses once per level without
  // a limit.
  const std::string deep = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  s.LoadText(deep, "s.json");
  // Holds whether the text is refused or read as a list, since "a" is no whole number either way;
  // the point is to get this far.
  EXPECT_EQ(s.Int("a", 3), 3);
}
