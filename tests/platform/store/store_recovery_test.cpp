// Files that are not a readable store, and data directories the store cannot use.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "platform/store/store.hpp"
#include "platform/store/store_internal.hpp"
#include "store_fixture.hpp"

namespace hx::test {
namespace {

// Uses its own SQLite connection, so a test can change the file behind the store's back.
// sqlite3_open creates a missing file, which the case of another program's database relies on. A
// failed ASSERT here leaves only this helper; the calling test goes on.
void Sql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  // On success `err` is still null, which sqlite3_free accepts; on failure the message belongs to
  // the caller and must be freed.
  sqlite3_free(err);
  sqlite3_close(db);
}

// A real store file of several pages, closed cleanly (no -wal left).
void MakeValidStore(const fs::path& dir, int keys) {
  // The keys reach the file when `s` is destroyed at the end of this function, so callers may cut
  // or read the file straight afterwards. Later tests compare key0 with these 40 letters.
  auto s = Store::Open(dir, nullptr);
  for (int i = 0; i < keys; ++i) s->SetString("key" + std::to_string(i), std::string(40, 'v'));
}

// `name` becomes part of the gtest name, so it may hold only letters, digits and underscores.
// `make` runs in a data directory that already exists, and `movedName` is relative to that
// directory.
struct BadFileCase {
  const char* name;
  std::function<void(const fs::path& dir)> make;
  const char* movedName;  // what is moved aside: the store file, or only its -wal
};

const BadFileCase kBadFiles[] = {
    {"garbage", [](const fs::path& d) { WriteBytes(d / "progress.db", std::string(5000, '\x5a') + "not a database"); },
     "progress.db"},
    {"garbage_with_wal_and_shm",
     [](const fs::path& d) {
       // With both side files present the test takes its `hadWal` branch and checks that they move
       // together with the main file.
       WriteBytes(d / "progress.db", std::string(2000, '\x07'));
       WriteBytes(d / "progress.db-wal", "wal bytes");
       WriteBytes(d / "progress.db-shm", "shm bytes");
     },
     "progress.db"},
    {"truncated_valid_store",
     [](const fs::path& d) {
       MakeValidStore(d, 400);
       const auto size = fs::file_size(d / "progress.db");
       // More than 12288 bytes means the half that is kept is over 6144 bytes: the header survives
       // and later pages are lost. A smaller file could turn this into the header case below.
       ASSERT_GT(size, 4096u * 3);
       fs::resize_file(d / "progress.db", size / 2);
     },
     "progress.db"},
    {"truncated_inside_header",
     [](const fs::path& d) {
       MakeValidStore(d, 10);
       // An SQLite header is 100 bytes long, so a cut at 60 leaves only part of it.
       fs::resize_file(d / "progress.db", 60);
     },
     "progress.db"},
    {"another_programs_database",
     [](const fs::path& d) {
       // This is a sound SQLite file, so it can be rejected only for what it holds, not for being
       // unreadable.
       Sql(d / "progress.db",
           "CREATE TABLE scores(name TEXT, points INTEGER);"
           "INSERT INTO scores VALUES('ann', 3);");
     },
     "progress.db"},
    {"our_table_under_another_version",
     [](const fs::path& d) {
       MakeValidStore(d, 3);
       // The table and its three rows stay as the store wrote them; only the version number in the
       // file changes.
       Sql(d / "progress.db", "PRAGMA user_version=2;");
     },
     "progress.db"},
    {"directory_in_its_place",
     [](const fs::path& d) {
       // The file inside gives Contents something to compare: the listing reads "inside=kept;"
       // before and after the move.
       fs::create_directories(d / "progress.db");
       WriteBytes(d / "progress.db" / "inside", "kept");
     },
     "progress.db"},
    {"write_ahead_log_without_its_database",
     [](const fs::path& d) { WriteBytes(d / "progress.db-wal", std::string(4096, '\x01')); }, "progress.db-wal"},
};

// Byte contents of a file, or a listing of a directory, to prove it moved untouched.
std::string Contents(const fs::path& p) {
  // Only one level is read, and directory_iterator promises no order. Two listings compare
  // reliably here because the directory holds a single entry.
  if (!fs::is_directory(p)) return ReadBytes(p);
  std::string out;
  for (const auto& e : fs::directory_iterator(p)) out += e.path().filename().string() + "=" + ReadBytes(e.path()) + ";";
  return out;
}

class BadFileTest : public StoreDirTest, public ::testing::WithParamInterface<BadFileCase> {};

// Each case is made, its bytes are recorded, and only then is the store opened, since opening is
// what moves the file. The checks then cover the moved bytes, the one log line and the new store
// in turn.
TEST_P(BadFileTest, IsMovedAsideWithOneLineAndTheStoreStartsFresh) {
  fs::create_directories(dir_);
  GetParam().make(dir_);
  const fs::path bad = dir_ / GetParam().movedName;
  const std::string before = Contents(bad);
  // False when the -wal is itself the bad file, because then `before` already covers it. Building
  // a std::string makes this a comparison of text; two char pointers would compare addresses.
  const bool hadWal = fs::exists(dir_ / "progress.db-wal") && GetParam().movedName == std::string("progress.db");
  const std::string walBefore = hadWal ? ReadBytes(dir_ / "progress.db-wal") : "";

  auto s = Open();
  ASSERT_TRUE(s->persistent());
  EXPECT_TRUE(s->Snapshot().empty());

  const auto aside = AsideFiles();
  ASSERT_FALSE(aside.empty());
  const fs::path moved = aside.front();  // sorts before its own -shm and -wal
  EXPECT_EQ(Contents(moved), before);
  if (hadWal) {
    // The side files keep their suffix after the whole new name, so SQLite would still find them
    // beside the moved database.
    ASSERT_TRUE(fs::exists(moved.string() + "-wal"));
    EXPECT_EQ(ReadBytes(moved.string() + "-wal"), walBefore);
    EXPECT_TRUE(fs::exists(moved.string() + "-shm"));
  }
  ASSERT_EQ(log_.size(), 1u);
  // The quotes are part of the search: without the closing one, the path of progress.db would also
  // match a line about progress.db-wal.
  EXPECT_NE(log_[0].find("'" + bad.string() + "'"), std::string::npos) << log_[0];
  EXPECT_NE(log_[0].find("'" + moved.string() + "'"), std::string::npos) << log_[0];

  // The fresh store is a working one.
  s->SetInt("cash", 35001);
  // Destroying the store first saves the value and lets go of the file. `log_` is not cleared, so
  // a size of 1 below means the second opening added no line.
  s.reset();
  s = Open();
  EXPECT_EQ(s->GetInt("cash"), 35001);
  EXPECT_EQ(log_.size(), 1u);
}

// The generator replaces gtest's numeric suffixes, so a failure shows the case by name.
INSTANTIATE_TEST_SUITE_P(StoreRecovery, BadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

using StoreRecoveryTest = StoreDirTest;

TEST_F(StoreRecoveryTest, SecondBadFileNeverOverwritesTheFirst) {
  fs::create_directories(dir_);
  WriteBytes(db(), std::string(600, 'a'));
  Open().reset();
  // This replaces what the first Open left under the same name, so the second Open again meets a
  // bad file while the first one is still set aside.
  WriteBytes(db(), std::string(600, 'b'));
  Open().reset();
  const auto aside = AsideFiles();
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> contents = {ReadBytes(aside[0]), ReadBytes(aside[1])};
  // Sorting the contents keeps the test free of any rule about which of the two moved names comes
  // first.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents[0], std::string(600, 'a'));
  EXPECT_EQ(contents[1], std::string(600, 'b'));
  EXPECT_EQ(log_.size(), 2u);
}

// SQLite takes a file of zero bytes for a new, empty database, so there is nothing to move aside
// or report.
TEST_F(StoreRecoveryTest, EmptyFileIsAdoptedQuietly) {
  fs::create_directories(dir_);
  WriteBytes(db(), "");
  auto s = Open();
  EXPECT_TRUE(s->persistent());
  EXPECT_TRUE(log_.empty());
  EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(StoreRecoveryTest, StoreLockedByAnotherProcessIsLeftAlone) {
  MakeValidStore(dir_, 3);
  const std::string before = ReadBytes(db());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db().c_str(), &other), SQLITE_OK);
  // With a write-ahead log, BEGIN EXCLUSIVE alone still lets other connections read. The exclusive
  // locking mode shuts them out too, so Open cannot load the values.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  auto s = Open();
  EXPECT_FALSE(s->persistent());
  EXPECT_TRUE(AsideFiles().empty());
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("cannot be read now"), std::string::npos) << log_[0];
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  // Under the exclusive locking mode the ROLLBACK does not give up the file lock; closing the
  // connection does. The reopening below depends on it.
  sqlite3_close(other);
  // The store goes first, so the byte comparison also covers anything it might write while
  // closing.
  s.reset();
  EXPECT_EQ(ReadBytes(db()), before);
  EXPECT_EQ(Open()->Snapshot().size(), 3u);
}

TEST_F(StoreRecoveryTest, RowsOfUnknownTypeAreSkippedWithOneLine) {
  {
    auto s = Open();
    s->SetInt("cash", 900);
    s->SetInt("HeliNum", 2);
  }
  // Each row is bad in its own way: a type code of 7, a number above the int32 maximum of
  // 2147483647, and text under the code that 'huge' uses for a number. Together they give the
  // count of 3 in the log line.
  Sql(db(),
      "INSERT INTO progress VALUES('weird', 7, 1);"
      "INSERT INTO progress VALUES('huge', 0, 5000000000);"
      "INSERT INTO progress VALUES('textint', 0, 'x');");
  auto s = Open();
  EXPECT_EQ(s->GetInt("cash"), 900);
  EXPECT_EQ(s->GetInt("HeliNum", 1), 2);
  EXPECT_FALSE(s->HasKey("weird"));
  EXPECT_FALSE(s->HasKey("huge"));
  EXPECT_FALSE(s->HasKey("textint"));
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("ignored 3 saved value(s)"), std::string::npos) << log_[0];
  EXPECT_TRUE(AsideFiles().empty());
  // A bad row is replaced by the next write of its key.
  s->SetInt("huge", 1);
  s.reset();
  EXPECT_EQ(Open()->GetInt("huge"), 1);
}

TEST_F(StoreRecoveryTest, DataDirectoryThatCannotBeCreatedGivesMemoryOnly) {
  // In the first path a parent is a regular file; in the second the data directory itself is one.
  // Neither can become a directory.
  for (const fs::path& bad : {root_ / "file" / "data", root_ / "file"}) {
    SCOPED_TRACE(bad.string());
    WriteBytes(root_ / "file", "a regular file");
    log_.clear();
    // The fixture's Open always uses `dir_`, so these paths need a direct call with the same log
    // capture.
    auto s = Store::Open(bad, [this](const std::string& l) { log_.push_back(l); });
    EXPECT_FALSE(s->persistent());
    s->SetInt("cash", 5);
    s->Flush();
    EXPECT_EQ(s->GetInt("cash"), 5);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("'" + bad.string() + "'"), std::string::npos) << log_[0];
    EXPECT_EQ(ReadBytes(root_ / "file"), "a regular file");
  }
}

// A clock the test moves by hand, from now on.
struct ManualClock {
  StoreInternals::Clock::time_point t = StoreInternals::Clock::now();
  void Attach(Store& s) {
    // The callable reads `t` through `this`, so adding to `t` moves the store's time without
    // another Attach.
    StoreInternals::SetClock(s, [this] { return t; });
  }
};

bool Has(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// A file its user may not read is someone else's to fix: it is neither moved nor written.
TEST_F(StoreRecoveryTest, UnreadableFileIsLeftAloneAndTheRunIsNotSaved) {
  MakeValidStore(dir_, 3);
  const std::string before = ReadBytes(db());
  ::chmod(root_.c_str(), 0755);
  // The body runs in the death test's child process. Its changes to `log_` and other memory are
  // lost to the parent, so those checks stand inside; only changes to files carry over.
  auto body = [&] {
    // The mode is changed inside the body, when the user running it owns the file and may change
    // it.
    fs::permissions(db(), fs::perms::none);
    auto s = Open();
    EXPECT_FALSE(s->persistent());
    EXPECT_NE(s->problem().find("not saved in this run"), std::string::npos) << s->problem();
    s->SetInt("cash", 5);
    s->Flush();
    EXPECT_EQ(s->GetInt("cash"), 5);
    EXPECT_TRUE(AsideFiles().empty());
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("it is left as it is"), std::string::npos) << log_[0];
  };
  // The child exits with 0 only if no check in the body failed, so this line carries all of the
  // body's results.
  EXPECT_EXIT(RunAsOrdinaryUser(root_, body), ::testing::ExitedWithCode(0), "");
  // The child's mode change is still on disk, and the parent needs read access for the comparison.
  fs::permissions(db(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadBytes(db()), before);
  EXPECT_EQ(Open()->Snapshot().size(), 3u);
}

// A folder or file that cannot be written at start is tried again, as a full disk is later.
TEST_F(StoreRecoveryTest, UnwritableStoreIsRetriedAndSavesOnceItCan) {
  const struct {
    const char* name;
    bool saved;                               // a store was written before
    // A function, not a path, because `dir_` is known only once the fixture has set it up.
    fs::path (*locked)(const fs::path& dir);  // what is made read-only
  } cases[] = {
      {"read-only folder with saved values", true, [](const fs::path& d) { return d; }},
      {"read-only empty folder", false, [](const fs::path& d) { return d; }},
      {"read-only file", true, [](const fs::path& d) { return d / "progress.db"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ec;
    // The previous case leaves a store holding 43, which would spoil the case that starts from an
    // empty folder.
    fs::remove_all(dir_, ec);
    fs::create_directories(dir_);
    // The temporary store is destroyed at the end of this statement, which saves 42 before the
    // folder or file is locked.
    if (c.saved) Store::Open(dir_, nullptr)->SetInt("cash", 42);
    ::chmod(root_.c_str(), 0755);
    const fs::path locked = c.locked(dir_);
    auto body = [&] {
      const auto mode = fs::status(locked).permissions();
      // On a folder, read and execute still allow listing and opening files but not creating them.
      fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
      auto s = Open();
      ManualClock clock;
      clock.Attach(*s);
      EXPECT_FALSE(s->persistent());
      EXPECT_NE(s->problem().find("not saved until that changes"), std::string::npos);
      // Saved values are loaded even though nothing can be written: 42 where a store existed,
      // otherwise the default 0.
      EXPECT_EQ(s->GetInt("cash"), c.saved ? 42 : 0);
      s->SetInt("cash", 43);
      clock.t += std::chrono::seconds(2);
      s->Tick();
      EXPECT_FALSE(s->persistent());
      EXPECT_EQ(log_.size(), 1u);  // told once, not every retry
      // The player makes it writable again; SQLite gave the -shm it made meanwhile the file's mode.
      for (const char* suffix : {"", "-wal", "-shm"}) {
        std::error_code ignored;
        // For a folder the suffix is dropped and the same mode is set three times; for a file it
        // reaches the side files too. Any that do not exist only set `ignored`.
        fs::permissions(locked.string() + (locked == dir_ ? "" : suffix), mode, ignored);
      }
      clock.t += std::chrono::seconds(2);
      s->Tick();
      EXPECT_TRUE(s->persistent());
      EXPECT_TRUE(s->problem().empty());
      EXPECT_TRUE(Has(log_, "works now"));
    };
    EXPECT_EXIT(RunAsOrdinaryUser(root_, body), ::testing::ExitedWithCode(0), "");
    // If the child stopped before restoring the mode, the parent could otherwise neither open the
    // store nor empty the folder for the next case.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    // The child process wrote 43, so finding it here proves that the value reached the file and
    // not just memory.
    EXPECT_EQ(Open()->GetInt("cash"), 43);
    EXPECT_TRUE(AsideFiles().empty());
  }
}

// A lock at start passes: the saved values are loaded when it does, and win over this
// run's writes of the same keys, which were made from defaults.
TEST_F(StoreRecoveryTest, StoreLockedAtStartIsReadWhenTheLockIsGone) {
  MakeValidStore(dir_, 3);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  auto s = Open();
  ManualClock clock;
  clock.Attach(*s);
  EXPECT_FALSE(s->persistent());
  EXPECT_FALSE(s->problem().empty());
  // key0 clashes with a saved key and newkey does not, so the two show both outcomes of the later
  // merge.
  s->SetString("key0", "from defaults");
  s->SetInt("newkey", 7);
  clock.t += std::chrono::seconds(2);
  // The lock is still held, so this attempt must fail and keep both writes for the next one.
  s->Tick();
  EXPECT_FALSE(s->persistent());
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  clock.t += std::chrono::seconds(2);
  s->Tick();
  EXPECT_TRUE(s->persistent());
  EXPECT_EQ(s->GetString("key0"), std::string(40, 'v'));
  EXPECT_EQ(s->GetInt("newkey"), 7);
  s.reset();
  auto again = Open();
  // Three saved keys plus newkey make four; key0 was merged, not added.
  EXPECT_EQ(again->Snapshot().size(), 4u);
  EXPECT_EQ(again->GetInt("newkey"), 7);
  EXPECT_TRUE(AsideFiles().empty());
}

}  // namespace
}  // namespace hx::test
