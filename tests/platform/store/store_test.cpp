/*
 * Checks a key-value store that answers reads from memory and saves int, float and string values
 * to a SQLite file. A test writes through the setters and lets a Flush, a Tick or the end of the
 * store's scope save them. It then compares what a second store reads back, or what OnDisk() finds
 * while the first store is still open. Timing tests drive Tick with a hand-moved clock, and log_
 * shows whether the store reported trouble.
 */
#include "platform/store/store.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <limits>

#include "platform/store/store_internal.hpp"
#include "store_fixture.hpp"

namespace hx::test {
namespace {

using namespace std::chrono_literals;
using Value = Store::Value;

// The index check comes first, so std::get<float>(b) can't throw on a variant of another type.
// Floats are compared by their bits because == calls NaN unequal to itself and takes -0.0f and
// 0.0f for the same.
bool SameBits(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  if (const auto* f = std::get_if<float>(&a))
    return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
  return a == b;
}

// A clock the test moves by hand.
struct FakeClock {
  StoreInternals::Clock::time_point t = StoreInternals::Clock::time_point{} + 1h;
  void Attach(Store& s) {
    // The lambda reads t through this, so adding to t moves the store's time with no second
    // Attach.
    StoreInternals::SetClock(s, [this] { return t; });
  }
};

using StoreTest = StoreDirTest;

TEST_F(StoreTest, FreshStoreGivesEachReadersDefault) {
  auto s = Open();
  EXPECT_TRUE(s->persistent());
  EXPECT_EQ(s->GetInt("sound", 1), 1);
  EXPECT_EQ(s->GetInt("manualcalib"), 0);
  EXPECT_EQ(s->GetInt("HeliNum", 1), 1);
  EXPECT_EQ(s->GetFloat("xangle"), 0.0f);
  EXPECT_EQ(s->GetString("marker", "none"), "none");
  EXPECT_FALSE(s->HasKey("UnlockedLevels"));
  EXPECT_TRUE(s->Snapshot().empty());
  EXPECT_TRUE(log_.empty());
}

TEST_F(StoreTest, ValuesSurviveReopenBitForBit) {
  // The explicit lengths keep the bytes after a nul: built from the plain literal, "a\0b" would
  // become just "a". The last two entries do the same for keys, one empty and one with a nul
  // inside.
  const std::vector<std::pair<std::string, Value>> cases = {
      {"cash", int32_t{0}},
      {"int max", std::numeric_limits<int32_t>::max()},
      {"int min", std::numeric_limits<int32_t>::min()},
      {"xangle", 361.25f},
      {"minus zero", -0.0f},
      {"denormal", std::numeric_limits<float>::denorm_min()},
      {"float max", std::numeric_limits<float>::max()},
      {"infinity", -std::numeric_limits<float>::infinity()},
      {"nan", std::numeric_limits<float>::quiet_NaN()},
      {"text", std::string("gamepad \xC3\xA9 profile")},
      {"text with nul", std::string("a\0b", 3)},
      {"empty text", std::string()},
      {"", int32_t{7}},
      {std::string("key\0nul", 7), int32_t{8}},
  };
  {
    auto s = Open();
    for (const auto& [k, v] : cases) {
      std::visit(
          [&, &k = k](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            // if constexpr drops the branches for other types; with a plain if, the call to SetInt
            // would also have to compile for a std::string.
            if constexpr (std::is_same_v<T, int32_t>)
              s->SetInt(k, x);
            else if constexpr (std::is_same_v<T, float>)
              s->SetFloat(k, x);
            else
              s->SetString(k, x);
          },
          v);
    }
  }  // the destructor flushes
  auto s = Open();
  for (const auto& [k, v] : cases) {
    auto snap = s->Snapshot();
    auto it = std::find_if(snap.begin(), snap.end(), [&, &k = k](const auto& e) { return e.first == k; });
    ASSERT_NE(it, snap.end()) << "key '" << k << "'";
    EXPECT_TRUE(SameBits(it->second, v)) << "key '" << k << "'";
  }
  EXPECT_EQ(s->Snapshot().size(), cases.size());
  EXPECT_TRUE(log_.empty());
}

// A large save goes out in batches of rows: every type, and the rows past the last full batch,
// come back as they were written.
TEST_F(StoreTest, ALargeSaveComesBackWhole) {
  // 197 keys, which leaves 5 over after three groups of 64.
  const int n = 3 * 64 + 5;
  // The remainder of i by 3 picks the type: 0 gives the int -500, 1 the float 0.125, 2 the string
  // "text", a nul and "2". It depends on i alone, so calling it again after the reopen gives the
  // expected value.
  auto value = [](int i) -> Value {
    if (i % 3 == 0) return int32_t{i * 7 - 500};
    if (i % 3 == 1) return static_cast<float>(i) / 8.0f;
    return std::string("text\0", 5) + std::to_string(i);
  };
  {
    auto s = Open();
    for (int i = 0; i < n; ++i) {
      const std::string k = "key " + std::to_string(i);
      Value v = value(i);
      if (auto* x = std::get_if<int32_t>(&v))
        s->SetInt(k, *x);
      else if (auto* f = std::get_if<float>(&v))
        s->SetFloat(k, *f);
      else
        s->SetString(k, std::get<std::string>(v));
    }
  }
  auto s = Open();
  const auto snap = s->Snapshot();
  ASSERT_EQ(snap.size(), static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const std::string k = "key " + std::to_string(i);
    auto it = std::find_if(snap.begin(), snap.end(), [&](const auto& e) { return e.first == k; });
    ASSERT_NE(it, snap.end()) << k;
    EXPECT_TRUE(SameBits(it->second, value(i))) << k;
  }
}

TEST_F(StoreTest, KeyKeepsTheTypeItWasLastWrittenWith) {
  {
    auto s = Open();
    s->SetInt("k", 5);
    // A getter of another type returns its default and converts nothing: the stored int 5 reads as
    // 7.5f here, and the 2.5f below reads as 9.
    EXPECT_EQ(s->GetFloat("k", 7.5f), 7.5f);
    EXPECT_EQ(s->GetString("k", "d"), "d");
    s->SetFloat("k", 2.5f);
    EXPECT_EQ(s->GetInt("k", 9), 9);
    EXPECT_EQ(s->GetFloat("k"), 2.5f);
    EXPECT_TRUE(s->HasKey("k"));
    s->SetString("s", "x");
    // Puts "x" in the file now, so that the next write must replace a saved string with an int and
    // not just a pending one.
    s->Flush();
    s->SetInt("s", 3);  // changes type after it was saved as a string
  }
  auto s = Open();
  EXPECT_EQ(s->GetFloat("k"), 2.5f);
  EXPECT_EQ(s->GetInt("k", -1), -1);
  EXPECT_EQ(s->GetInt("s"), 3);
  EXPECT_EQ(s->GetString("s", "d"), "d");
}

TEST_F(StoreTest, KeysAreCaseSensitive) {
  {
    auto s = Open();
    s->SetFloat("Player1X", 4.0f);
    s->SetFloat("Player1y", 5.0f);
    s->SetInt("Unlockedmissions", 3);
  }
  auto s = Open();
  EXPECT_EQ(s->GetFloat("Player1X"), 4.0f);
  EXPECT_FALSE(s->HasKey("Player1x"));
  EXPECT_FALSE(s->HasKey("Player1Y"));
  EXPECT_EQ(s->GetInt("UnlockedMissions"), 0);
  EXPECT_EQ(s->GetInt("Unlockedmissions"), 3);
}

TEST_F(StoreTest, SnapshotIsSortedByKeyWithTypedValues) {
  auto s = Open();
  s->SetInt("b", 2);
  s->SetFloat("a", 1.5f);
  s->SetString("C", "c");
  const auto snap = s->Snapshot();
  ASSERT_EQ(snap.size(), 3u);
  // Capitals sort before small letters, since keys compare by byte: 'C' is 0x43 and 'a' is 0x61.
  EXPECT_EQ(snap[0].first, "C");
  EXPECT_EQ(std::get<std::string>(snap[0].second), "c");
  EXPECT_EQ(snap[1].first, "a");
  EXPECT_EQ(std::get<float>(snap[1].second), 1.5f);
  EXPECT_EQ(snap[2].first, "b");
  EXPECT_EQ(std::get<int32_t>(snap[2].second), 2);
}

// The age runs from the first unsaved write, at 0 ms. At 900 ms nothing is saved; at 1000 ms both
// keys are, though xangle is just 100 ms old. The limit itself counts as old enough.
TEST_F(StoreTest, WritesStayInMemoryUntilTheOldestIsOneSecondOld) {
  auto s = Open();
  FakeClock clock;
  clock.Attach(*s);
  s->SetInt("cash", 100);
  s->Tick();
  clock.t += 900ms;
  s->SetInt("cash", 250);  // a newer write does not postpone the older one
  s->SetFloat("xangle", 3.0f);
  s->Tick();
  EXPECT_TRUE(OnDisk().empty());
  clock.t += 100ms;
  s->Tick();
  const auto disk = OnDisk();
  ASSERT_EQ(disk.size(), 2u);
  EXPECT_EQ(std::get<int32_t>(disk[0].second), 250);
  EXPECT_EQ(std::get<float>(disk[1].second), 3.0f);
  // A write after the flush starts a new period.
  s->SetInt("cash", 300);
  clock.t += 999ms;
  s->Tick();
  EXPECT_EQ(std::get<int32_t>(OnDisk()[0].second), 250);
  clock.t += 1ms;
  s->Tick();
  EXPECT_EQ(std::get<int32_t>(OnDisk()[0].second), 300);
}

TEST_F(StoreTest, FlushWritesEveryDirtyValueInOneTransaction) {
  auto s = Open();
  const uint64_t before = StoreInternals::Commits(*s);
  for (int i = 0; i < 100; ++i) s->SetInt("k" + std::to_string(i), i);
  // Ten writes to one key make one row with the last value, so the file holds 100 + 1 = 101 rows;
  // xangle sorts after the k keys and is therefore disk.back().
  for (int i = 0; i < 10; ++i) s->SetFloat("xangle", static_cast<float>(i));
  s->Flush();
  EXPECT_EQ(StoreInternals::Commits(*s), before + 1);
  const auto disk = OnDisk();
  ASSERT_EQ(disk.size(), 101u);
  EXPECT_EQ(std::get<float>(disk.back().second), 9.0f);

  // Nothing dirty, or the same value written again: no transaction at all.
  s->Flush();
  s->SetInt("k5", 5);
  s->SetFloat("xangle", 9.0f);
  s->Flush();
  EXPECT_EQ(StoreInternals::Commits(*s), before + 1);
}

TEST_F(StoreTest, FailedFlushKeepsValuesLogsOnceAndRetries) {
  auto s = Open();
  FakeClock clock;
  clock.Attach(*s);
  s->SetInt("cash", 500);
  s->Flush();

  // Another process holds the write lock.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db().c_str(), &other), SQLITE_OK);
  // In SQLite, BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write, so
  // the store can't save until the ROLLBACK.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  s->SetInt("cash", 700);
  s->Flush();
  clock.t += 1s;
  // This retry fails too, since the lock is still held, but it adds no second log line.
  s->Tick();
  EXPECT_EQ(s->GetInt("cash"), 700);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("cannot save 1 value(s) to '" + db().string() + "'"), std::string::npos) << log_[0];

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  clock.t += 1s;
  // The first save to succeed after a failure logs once more, and the 700 kept in memory reaches
  // the file without a new SetInt.
  s->Tick();
  ASSERT_EQ(log_.size(), 2u);
  EXPECT_NE(log_[1].find("works again"), std::string::npos) << log_[1];
  EXPECT_EQ(std::get<int32_t>(OnDisk()[0].second), 700);
}

// The player's reset: every key gone at once and from the file, and what comes after it kept.
TEST_F(StoreTest, DeleteAllEmptiesTheStoreAndItsFileAndLaterWritesAreKept) {
  {
    auto s = Open();
    s->SetInt("cash", 4000);
    s->SetInt("tigerstat", 1);
    s->SetFloat("xangle", 2.5f);
    s->Flush();
    s->SetInt("UnlockedLevels", 3);  // not yet saved when the reset comes
    // Drops the unsaved UnlockedLevels along with the saved keys; if it stayed pending, a later
    // flush would bring it back.
    s->DeleteAll();
    EXPECT_FALSE(s->HasKey("cash"));
    EXPECT_EQ(s->GetInt("HeliNum", 1), 1);
    EXPECT_TRUE(s->Snapshot().empty());
    s->SetInt("cash", 5);
  }
  auto s = Open();
  const auto kept = s->Snapshot();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].first, "cash");
  EXPECT_EQ(s->GetInt("cash", 0), 5);
}

TEST(InMemoryStoreTest, HoldsValuesAndSavesNothing) {
  auto s = Store::InMemory();
  EXPECT_FALSE(s->persistent());
  s->SetInt("cash", 10);
  s->SetFloat("TimeLeft", 12.5f);
  s->Tick();
  s->Flush();
  EXPECT_EQ(s->GetInt("cash"), 10);
  EXPECT_EQ(s->GetFloat("TimeLeft"), 12.5f);
  EXPECT_EQ(s->Snapshot().size(), 2u);
}

}  // namespace
}  // namespace hx::test
