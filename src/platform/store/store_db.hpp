// The SQLite side of the progress store. Internal: only the store's own files include it,
// and it keeps sqlite3.h out of everything else.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/store.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace hx::store_detail {

struct Row {
  std::string key;
  Store::Value value;
};

enum class FileState {
  Missing,  // nothing there: create it
  Empty,    // an SQLite file with nothing in it: adopt it
  Valid,    // one of ours; rows holds its values
  Bad,      // SQLite finds it damaged or not a database, or it is another program's: move it aside
  Busy,     // the machine's state stops it now (lock, full disk, I/O, memory): keep it, try again later
  Denied,   // no permission to read it (or its -wal): leave it alone, save nothing
};

struct ReadResult {
  FileState state = FileState::Missing;
  std::string reason;     // why Bad or Busy
  std::vector<Row> rows;  // Valid only
  int badRows = 0;        // rows skipped for a bad key, type or value
  std::string firstBadKey;
};

// Looks at an existing store file through a read-only connection, so a file that turns out
// not to be ours is left byte for byte as it was.
// `busyMs`: how long to wait for another process's lock before calling the file Busy.
ReadResult ReadFile(const std::filesystem::path& file, int busyMs = 200);

// A read-write connection to a store file in WAL mode, schema in place.
class Db {
 public:
  static std::unique_ptr<Db> Open(const std::filesystem::path& file, std::string& error);
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;
  ~Db();

  // One transaction: Begin, Put..., Commit; Rollback after any failure.
  bool Begin(std::string& error);
  bool Put(std::string_view key, const Store::Value& value, std::string& error);
  // Rows in batches of one statement each: a large save pays the statement's cost per batch.
  struct Row {
    std::string_view key;
    const Store::Value* value;
  };
  bool PutAll(std::span<const Row> rows, std::string& error);
  // Every row gone (a reset), inside the transaction.
  bool DeleteAll(std::string& error);
  static constexpr int kBatch = 64;
  bool Commit(std::string& error);
  void Rollback();

  uint64_t commits() const { return commits_; }

 private:
  Db() = default;
  static int OnCommit(void* self);
  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* putBatch_ = nullptr;  // kBatch rows a step
  uint64_t commits_ = 0;
};

}  // namespace hx::store_detail
