// What the player is told at start when this run's progress will not be kept.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/session.hpp"
#include "platform/store/store.hpp"

using namespace heliops;
namespace fs = std::filesystem;

TEST(Start, AStoreThatCannotSaveIsSaidOnStandardError) {
  const fs::path root = fs::temp_directory_path() / ("heliops_start_" + std::to_string(::getpid()));
  const struct {
    const char* name;
    std::function<fs::path()> make;  // the data folder
    const char* said;                // empty: nothing
  } cases[] = {
      {"usable folder", [&] { return root / "ok"; }, nullptr},
      {"folder that is a file",
       [&] {
         std::ofstream(root / "file") << "x";
         return root / "file";
       },
       "heliops: progress store: cannot create the data directory"},
      {"store locked by another program", [&] { return root / "locked"; }, "heliops: progress store: '"},
  };
  sqlite3* other = nullptr;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(root);
    fs::create_directories(root);
    const fs::path data = c.make();
    if (std::string(c.name).find("locked") != std::string::npos) {
      // Opening a store first creates the data folder, which make() only named; SQLite creates a
      // missing file but not a missing folder, so the next open relies on this.
      hx::Store::Open(data, {})->SetInt("cash", 1);
      ASSERT_EQ(sqlite3_open((data / "progress.db").c_str(), &other), SQLITE_OK);
      // The exclusive transaction stays open on this connection until it is closed below, so the
      // session meets a locked database for its whole life.
      sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
    }
    Options o;
    o.headless = true;
    o.dataDir = data.string();
    o.config = (root / "none.json").string();
    std::ostringstream err;
    {
      Session s(o, [](hx::Engine& e) { e.AddScene(0, "Empty", [](hx::SceneBuild&) {}); });
      // Start is expected to return a negative value in each case, the usable folder included, so
      // the stream alone tells the cases apart.
      EXPECT_LT(s.Start(err), 0);
    }
    if (c.said) {
      // Searching back from position 0 can match at the start alone, so no other output may come
      // before the store's message.
      EXPECT_EQ(err.str().rfind(c.said, 0), 0u) << err.str();
      EXPECT_NE(err.str().find("progress is not saved"), std::string::npos) << err.str();
    } else {
      EXPECT_EQ(err.str(), "");
    }
    if (other) sqlite3_close(other);
    other = nullptr;
  }
  fs::remove_all(root);
}
