/*
 * Checks WriteSetting, which changes one dotted field in a JSON settings file, against real files
 * in a directory made afresh for each test. A case writes a starting text, calls WriteSetting,
 * then loads the result through Settings::Get() or compares the raw text. That object is shared by
 * the whole process, so TearDown resets it to keep values from reaching the next test.
 */
#include "platform/services/settings_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/engine/log.hpp"
#include "platform/services/settings.hpp"

namespace {

namespace fs = std::filesystem;

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          (std::string("heliops-settings-file-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier, interrupted run of the same test may have left.
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = dir / "settings.json";
  }
  void TearDown() override {
    fs::remove_all(dir);
    hx::Settings::Get().Reset();
  }
  // The temporary stream closes at the end of the statement, so the text is in the file before the
  // caller goes on. Earlier content is replaced.
  void Write(const std::string& text) { std::ofstream(file) << text; }
  std::string Read() {
    std::stringstream ss;
    ss << std::ifstream(file).rdbuf();
    return ss.str();
  }
  fs::path dir, file;
};

TEST_F(SettingsFile, AValueIsKeptBesideWhatTheFileAlreadySays) {
  struct Case {
    const char* before;  // nullptr: no file yet
    bool links;          // the file's other field survives
  } cases[] = {{nullptr, false},
               {R"({"links": {"appId": "x"}})", true},
               {R"({"ads": {"enabled": true, "minInterval": 30}})", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before ? c.before : "no file");
    // Each case starts without the previous case's file, which the nullptr case depends on.
    fs::remove(file);
    if (c.before) Write(c.before);
    ASSERT_TRUE(hx::WriteSetting(file, "ads.enabled", false));
    hx::Settings::Get().Load(file);
    EXPECT_FALSE(hx::Settings::Get().Bool("ads.enabled", true));
    if (c.links) {
      EXPECT_EQ(hx::Settings::Get().String("links.appId", ""), "x");
    }
    for (const auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path(), file);  // no temporary left
  }
  // Still reads the file loaded for the last case: minInterval must survive a change to its
  // neighbour "enabled".
  EXPECT_EQ(hx::Settings::Get().Float("ads.minInterval", 0), 30);
}

TEST_F(SettingsFile, AFileItCannotReadAsOneObjectIsLeftAsItIs) {
  // Three different refusals: text that does not parse, a top level that is a list, and an "ads"
  // that is a number and so cannot hold "enabled".
  for (const char* text : {"{ not json", "[1, 2]", R"({"ads": 3})"}) {
    SCOPED_TRACE(text);
    Write(text);
    hx::LogCapture log;
    EXPECT_FALSE(hx::WriteSetting(file, "ads.enabled", false));
    EXPECT_EQ(Read(), text);
    EXPECT_FALSE(log.lines().empty());
  }
}

}  // namespace

namespace {

// Another game's write in progress, or one that crashed, holds a temporary file beside the
// settings: this write must not take its name.
TEST_F(SettingsFile, TheTemporaryFileIsThisProcesssOwn) {
  // A directory under this name cannot be opened or replaced as a plain file, so a write relying
  // on that fixed name would fail.
  fs::create_directories(dir / "settings.json.tmp");
  Write(R"({"links": {"appId": "x"}})");
  ASSERT_TRUE(hx::WriteSetting(file, "ads.enabled", false));
  hx::Settings::Get().Load(file);
  EXPECT_FALSE(hx::Settings::Get().Bool("ads.enabled", true));
  for (const auto& e : fs::directory_iterator(dir))
    EXPECT_TRUE(e.path() == file || e.path() == dir / "settings.json.tmp") << e.path();
}

// Scripted, replayed and bot runs: the switch holds for the run, the file stays as it was.
TEST_F(SettingsFile, ChangesKeptInMemoryLeaveTheFileAlone) {
  const std::string before = R"({"ads": {"enabled": true}})";
  Write(before);
  // WriteSetting still reports success in this mode, although nothing reaches the disk. The switch
  // sits in the shared object, so it is turned off again below.
  hx::Settings::Get().KeepChangesInMemory(true);
  EXPECT_TRUE(hx::WriteSetting(file, "ads.enabled", false));
  hx::Settings::Get().KeepChangesInMemory(false);
  EXPECT_EQ(Read(), before);
}

}  // namespace
