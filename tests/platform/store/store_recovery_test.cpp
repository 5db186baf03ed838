// Files that are not a readable store, and data directories the store cannot use.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include "platform/store/store.hpp"
#include "store_fixture.hpp"

namespace hx::test {
namespace {

void Sql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

// A real store file of several pages, closed cleanly (no -wal left).
void MakeValidStore(const fs::path& dir, int keys) {
  auto s = Store::Open(dir, nullptr);
  for (int i = 0; i < keys; ++i) s->SetString("key" + std::to_string(i), std::string(40, 'v'));
}

struct BadFileCase {
  const char* name;
  std::function<void(const fs::path& dir)> make;
  const char* movedName;  // what is moved aside: the store file, or only its -wal
};

const BadFileCase kBadFiles[] = {
    {"garbage",
     [](const fs::path& d) { WriteBytes(d / "progress.db", std::string(5000, '\x5a') + "not a database"); },
     "progress.db"},
    {"garbage_with_wal_and_shm",
     [](const fs::path& d) {
       WriteBytes(d / "progress.db", std::string(2000, '\x07'));
       WriteBytes(d / "progress.db-wal", "wal bytes");
       WriteBytes(d / "progress.db-shm", "shm bytes");
     },
     "progress.db"},
    {"truncated_valid_store",
     [](const fs::path& d) {
       MakeValidStore(d, 400);
       const auto size = fs::file_size(d / "progress.db");
       ASSERT_GT(size, 4096u * 3);
       fs::resize_file(d / "progress.db", size / 2);
     },
     "progress.db"},
    {"truncated_inside_header",
     [](const fs::path& d) {
       MakeValidStore(d, 10);
       fs::resize_file(d / "progress.db", 60);
     },
     "progress.db"},
    {"another_programs_database",
     [](const fs::path& d) { Sql(d / "progress.db", "CREATE TABLE scores(name TEXT, points INTEGER);"
                                                      "INSERT INTO scores VALUES('ann', 3);"); },
     "progress.db"},
    {"our_table_under_another_version",
     [](const fs::path& d) {
       MakeValidStore(d, 3);
       Sql(d / "progress.db", "PRAGMA user_version=2;");
     },
     "progress.db"},
    {"directory_in_its_place",
     [](const fs::path& d) {
       fs::create_directories(d / "progress.db");
       WriteBytes(d / "progress.db" / "inside", "kept");
     },
     "progress.db"},
    {"write_ahead_log_without_its_database",
     [](const fs::path& d) { WriteBytes(d / "progress.db-wal", std::string(4096, '\x01')); },
     "progress.db-wal"},
};

// Byte contents of a file, or a listing of a directory, to prove it moved untouched.
std::string Contents(const fs::path& p) {
  if (!fs::is_directory(p)) return ReadBytes(p);
  std::string out;
  for (const auto& e : fs::directory_iterator(p)) out += e.path().filename().string() + "=" + ReadBytes(e.path()) + ";";
  return out;
}

class BadFileTest : public StoreDirTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadFileTest, IsMovedAsideWithOneLineAndTheStoreStartsFresh) {
  fs::create_directories(dir_);
  GetParam().make(dir_);
  const fs::path bad = dir_ / GetParam().movedName;
  const std::string before = Contents(bad);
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
    ASSERT_TRUE(fs::exists(moved.string() + "-wal"));
    EXPECT_EQ(ReadBytes(moved.string() + "-wal"), walBefore);
    EXPECT_TRUE(fs::exists(moved.string() + "-shm"));
  }
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("'" + bad.string() + "'"), std::string::npos) << log_[0];
  EXPECT_NE(log_[0].find("'" + moved.string() + "'"), std::string::npos) << log_[0];

  // The fresh store is a working one.
  s->SetInt("cash", 35001);
  s.reset();
  s = Open();
  EXPECT_EQ(s->GetInt("cash"), 35001);
  EXPECT_EQ(log_.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(StoreRecovery, BadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

using StoreRecoveryTest = StoreDirTest;

TEST_F(StoreRecoveryTest, SecondBadFileNeverOverwritesTheFirst) {
  fs::create_directories(dir_);
  WriteBytes(db(), std::string(600, 'a'));
  Open().reset();
  WriteBytes(db(), std::string(600, 'b'));
  Open().reset();
  const auto aside = AsideFiles();
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> contents = {ReadBytes(aside[0]), ReadBytes(aside[1])};
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents[0], std::string(600, 'a'));
  EXPECT_EQ(contents[1], std::string(600, 'b'));
  EXPECT_EQ(log_.size(), 2u);
}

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
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  auto s = Open();
  EXPECT_FALSE(s->persistent());
  EXPECT_TRUE(AsideFiles().empty());
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("cannot be read now"), std::string::npos) << log_[0];
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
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
  Sql(db(), "INSERT INTO progress VALUES('weird', 7, 1);"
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
  for (const fs::path& bad : {root_ / "file" / "data", root_ / "file"}) {
    SCOPED_TRACE(bad.string());
    WriteBytes(root_ / "file", "a regular file");
    log_.clear();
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

// Modes do not stop root, so these only run as an ordinary user.
TEST_F(StoreRecoveryTest, UnreadableFileIsMovedAside) {
  if (RunningAsRoot()) GTEST_SKIP() << "permissions do not apply to root";
  MakeValidStore(dir_, 3);
  fs::permissions(db(), fs::perms::none);
  auto s = Open();
  EXPECT_TRUE(s->persistent());
  EXPECT_TRUE(s->Snapshot().empty());
  ASSERT_EQ(AsideFiles().size(), 1u);
  EXPECT_EQ(log_.size(), 1u);
}

TEST_F(StoreRecoveryTest, ReadOnlyDataDirectoryKeepsSavedValuesInMemory) {
  if (RunningAsRoot()) GTEST_SKIP() << "permissions do not apply to root";
  {
    auto s = Open();
    s->SetInt("cash", 42);
  }
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  auto s = Open();
  EXPECT_FALSE(s->persistent());
  EXPECT_EQ(s->GetInt("cash"), 42);
  EXPECT_EQ(log_.size(), 1u);
  EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(StoreRecoveryTest, ReadOnlyEmptyDataDirectoryGivesMemoryOnly) {
  if (RunningAsRoot()) GTEST_SKIP() << "permissions do not apply to root";
  fs::create_directories(dir_);
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  auto s = Open();
  EXPECT_FALSE(s->persistent());
  EXPECT_EQ(log_.size(), 1u);
}

}  // namespace
}  // namespace hx::test
