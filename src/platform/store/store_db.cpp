#include "platform/store/store_db.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace hx::store_detail {
namespace {

namespace fs = std::filesystem;

// Marks a file as ours ("HXPS") and its layout; anything else is another program's file.
constexpr int kApplicationId = 0x48585053;
constexpr int kSchemaVersion = 1;

enum TypeCode : int { kInt = 0, kFloat = 1, kString = 2 };

// Closes a connection on every way out of a function.
struct Conn {
  sqlite3* db = nullptr;
  ~Conn() { sqlite3_close_v2(db); }
};

struct Stmt {
  sqlite3_stmt* s = nullptr;
  ~Stmt() { sqlite3_finalize(s); }
};

std::string Message(sqlite3* db, int rc) {
  const char* m = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return m ? m : sqlite3_errstr(rc);
}

// Only what SQLite finds in the bytes makes a file bad: damage, not a database, or no table of
// ours in it. Everything else is the machine's state (a full disk, I/O, permissions, locks,
// memory) and passes, so the file is kept and read again later.
FileState Classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_ERROR:
      return FileState::Bad;
    default:
      return FileState::Busy;
  }
}

int QueryInt(sqlite3* db, const char* sql, int64_t& out) {
  Stmt st;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st.s, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(st.s);
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
  out = sqlite3_column_int64(st.s, 0);
  return SQLITE_OK;
}

int Exec(sqlite3* db, const char* sql, std::string& error) {
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) error = Message(db, rc);
  return rc;
}

// Reads one saved row; false when it cannot be a value the store wrote.
bool DecodeRow(sqlite3_stmt* st, Row& row) {
  if (sqlite3_column_type(st, 0) != SQLITE_TEXT) return false;
  const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  row.key.assign(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
  if (sqlite3_column_type(st, 1) != SQLITE_INTEGER) return false;
  const int64_t type = sqlite3_column_int64(st, 1);
  const int vt = sqlite3_column_type(st, 2);
  switch (type) {
    case kInt: {
      if (vt != SQLITE_INTEGER) return false;
      const int64_t v = sqlite3_column_int64(st, 2);
      if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
      row.value = static_cast<int32_t>(v);
      return true;
    }
    case kFloat: {
      // SQLite keeps a NaN as NULL; a NaN was what the game wrote, so it is what it reads back.
      if (vt == SQLITE_NULL) {
        row.value = std::numeric_limits<float>::quiet_NaN();
        return true;
      }
      if (vt != SQLITE_FLOAT) return false;
      const double d = sqlite3_column_double(st, 2);
      if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return false;
      row.value = static_cast<float>(d);
      return true;
    }
    case kString: {
      if (vt != SQLITE_TEXT) return false;
      const auto* s = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
      row.value = std::string(s ? s : "", static_cast<size_t>(sqlite3_column_bytes(st, 2)));
      return true;
    }
    default:
      return false;
  }
}

ReadResult Fail(FileState state, std::string reason) {
  ReadResult r;
  r.state = state;
  r.reason = std::move(reason);
  return r;
}

// "file:" URI of a path, for the immutable fallback.
std::string FileUri(const fs::path& file) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char ch : file.string()) {
    if (ch == '%' || ch == '?' || ch == '#' || ch < 0x20 || ch >= 0x7f) {
      uri += '%';
      uri += kHex[ch >> 4];
      uri += kHex[ch & 15];
    } else {
      uri += static_cast<char>(ch);
    }
  }
  return uri;
}

// Checks that the file is one of ours and whole, then reads every row. `rc` is the SQLite
// code of the step that failed.
ReadResult ReadThrough(const std::string& name, int flags, int busyMs, int& rc) {
  Conn c;
  rc = sqlite3_open_v2(name.c_str(), &c.db, flags, nullptr);
  if (rc != SQLITE_OK) return Fail(Classify(rc), "cannot open it: " + Message(c.db, rc));
  sqlite3_busy_timeout(c.db, busyMs);

  int64_t appId = 0, version = 0, objects = 0;
  if ((rc = QueryInt(c.db, "PRAGMA application_id", appId)) != SQLITE_OK ||
      (rc = QueryInt(c.db, "PRAGMA user_version", version)) != SQLITE_OK ||
      (rc = QueryInt(c.db, "SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK) {
    return Fail(Classify(rc), Message(c.db, rc));
  }
  if (appId == 0 && version == 0 && objects == 0) {
    ReadResult r;
    r.state = FileState::Empty;
    return r;
  }
  if (appId != kApplicationId || version != kSchemaVersion) {
    return Fail(FileState::Bad, "made by another program or version: application_id " + std::to_string(appId) +
                                    ", user_version " + std::to_string(version));
  }

  {
    Stmt chk;
    rc = sqlite3_prepare_v2(c.db, "PRAGMA quick_check", -1, &chk.s, nullptr);
    if (rc != SQLITE_OK) return Fail(Classify(rc), Message(c.db, rc));
    rc = sqlite3_step(chk.s);
    if (rc != SQLITE_ROW) return Fail(Classify(rc), Message(c.db, rc));
    const auto* res = reinterpret_cast<const char*>(sqlite3_column_text(chk.s, 0));
    if (!res || std::string_view(res) != "ok")
      return Fail(FileState::Bad, std::string("damaged: ") + (res ? res : "?"));
  }

  ReadResult r;
  Stmt sel;
  rc = sqlite3_prepare_v2(c.db, "SELECT key, type, value FROM progress", -1, &sel.s, nullptr);
  if (rc != SQLITE_OK) return Fail(Classify(rc), Message(c.db, rc));
  while ((rc = sqlite3_step(sel.s)) == SQLITE_ROW) {
    Row row;
    if (DecodeRow(sel.s, row)) {
      r.rows.push_back(std::move(row));
    } else if (r.badRows++ == 0) {
      r.firstBadKey = row.key;
    }
  }
  if (rc != SQLITE_DONE) return Fail(Classify(rc), Message(c.db, rc));
  rc = SQLITE_OK;
  r.state = FileState::Valid;
  return r;
}

// A file this user may not read is someone else's to fix: SQLite would only say it cannot
// open it, which looks like damage. errno 0 when it can be read.
int ReadPermission(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd >= 0) {
    ::close(fd);
    return 0;
  }
  return errno == EACCES || errno == EPERM ? errno : 0;
}

}  // namespace

ReadResult ReadFile(const fs::path& file, int busyMs) {
  std::error_code ec;
  const fs::file_status st = fs::status(file, ec);
  fs::path wal = file;
  wal += "-wal";
  const bool hasWal = fs::exists(wal, ec);
  if (!fs::exists(st)) {
    // A write-ahead log without its database would be replayed into the fresh file.
    if (hasWal) return Fail(FileState::Bad, "a write-ahead log without its database");
    return {};
  }
  if (!fs::is_regular_file(st)) return Fail(FileState::Bad, "not a regular file");
  for (const fs::path& p : {file, wal}) {
    if (p == wal && !hasWal) continue;
    if (const int err = ReadPermission(p))
      return Fail(FileState::Denied, p.filename().string() + ": " + std::strerror(err));
  }

  int rc = SQLITE_OK;
  ReadResult r = ReadThrough(file.string(), SQLITE_OPEN_READONLY, busyMs, rc);
  // Reading a WAL file needs its -shm, which a read-only directory or a full disk cannot hold.
  // With no -wal beside it the file alone is the whole store, so read it as immutable rather
  // than wait. A lock is another writer's: its -wal may appear any moment, so that waits.
  const int primary = rc & 0xff;
  if (r.state == FileState::Busy && !hasWal && primary != SQLITE_BUSY && primary != SQLITE_LOCKED) {
    int rc2 = SQLITE_OK;
    ReadResult again = ReadThrough(FileUri(file) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, busyMs, rc2);
    if (again.state == FileState::Valid || again.state == FileState::Empty) return again;
  }
  return r;
}

std::unique_ptr<Db> Db::Open(const fs::path& file, std::string& error) {
  std::unique_ptr<Db> d(new Db());
  // One thread owns the store, so the connection needs no mutex of its own (it took one per bound value).
  int rc = sqlite3_open_v2(file.string().c_str(), &d->db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    error = Message(d->db_, rc);
    return nullptr;
  }
  if (sqlite3_db_readonly(d->db_, "main") == 1) {
    error = "the file is read-only";
    return nullptr;
  }
  sqlite3_busy_timeout(d->db_, 200);
  // WAL keeps the file whole through a crash at any point; NORMAL only risks the last
  // commits on power loss, never the file.
  if (Exec(d->db_, "PRAGMA journal_mode=WAL", error) != SQLITE_OK) return nullptr;
  if (Exec(d->db_, "PRAGMA synchronous=NORMAL", error) != SQLITE_OK) return nullptr;

  if (Exec(d->db_, "BEGIN IMMEDIATE", error) != SQLITE_OK) return nullptr;
  int64_t version = 0;
  rc = QueryInt(d->db_, "PRAGMA user_version", version);
  if (rc != SQLITE_OK) {
    error = Message(d->db_, rc);
    return nullptr;  // closing rolls back
  }
  if (version == 0) {
    const std::string schema =
        "CREATE TABLE IF NOT EXISTS progress(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
        "WITHOUT ROWID;"
        "PRAGMA application_id=" +
        std::to_string(kApplicationId) +
        ";"
        "PRAGMA user_version=" +
        std::to_string(kSchemaVersion) + ";";
    if (Exec(d->db_, schema.c_str(), error) != SQLITE_OK) return nullptr;
  }
  if (Exec(d->db_, "COMMIT", error) != SQLITE_OK) return nullptr;

  // The game runs on one thread; a flush must not stall a frame for long behind another process.
  sqlite3_busy_timeout(d->db_, 50);
  rc = sqlite3_prepare_v3(d->db_, "INSERT OR REPLACE INTO progress(key, type, value) VALUES(?1, ?2, ?3)", -1,
                          SQLITE_PREPARE_PERSISTENT, &d->put_, nullptr);
  if (rc != SQLITE_OK) {
    error = Message(d->db_, rc);
    return nullptr;
  }
  std::string batch = "INSERT OR REPLACE INTO progress(key, type, value) VALUES";
  for (int i = 0; i < kBatch; ++i) batch += i ? ",(?,?,?)" : "(?,?,?)";
  rc = sqlite3_prepare_v3(d->db_, batch.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &d->putBatch_, nullptr);
  if (rc != SQLITE_OK) {
    error = Message(d->db_, rc);
    return nullptr;
  }
  sqlite3_commit_hook(d->db_, &Db::OnCommit, d.get());
  return d;
}

Db::~Db() {
  sqlite3_finalize(putBatch_);
  sqlite3_finalize(put_);
  sqlite3_close_v2(db_);
}

int Db::OnCommit(void* self) {
  ++static_cast<Db*>(self)->commits_;
  return 0;
}

bool Db::Begin(std::string& error) { return Exec(db_, "BEGIN IMMEDIATE", error) == SQLITE_OK; }

bool Db::Put(std::string_view key, const Store::Value& value, std::string& error) {
  sqlite3_reset(put_);
  sqlite3_clear_bindings(put_);
  sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const auto* i = std::get_if<int32_t>(&value)) {
    sqlite3_bind_int(put_, 2, kInt);
    sqlite3_bind_int(put_, 3, *i);
  } else if (const auto* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(put_, 2, kFloat);
    sqlite3_bind_double(put_, 3, static_cast<double>(*f));
  } else {
    const auto& s = std::get<std::string>(value);
    sqlite3_bind_int(put_, 2, kString);
    sqlite3_bind_text(put_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
  const int rc = sqlite3_step(put_);
  sqlite3_reset(put_);
  if (rc != SQLITE_DONE) {
    error = Message(db_, rc);
    return false;
  }
  return true;
}

namespace {
void BindRow(sqlite3_stmt* st, int at, std::string_view key, const Store::Value& value) {
  sqlite3_bind_text(st, at, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const auto* i = std::get_if<int32_t>(&value)) {
    sqlite3_bind_int(st, at + 1, kInt);
    sqlite3_bind_int(st, at + 2, *i);
  } else if (const auto* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(st, at + 1, kFloat);
    sqlite3_bind_double(st, at + 2, static_cast<double>(*f));
  } else {
    const auto& s = std::get<std::string>(value);
    sqlite3_bind_int(st, at + 1, kString);
    sqlite3_bind_text(st, at + 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
}
}  // namespace

bool Db::PutAll(std::span<const Row> rows, std::string& error) {
  std::size_t i = 0;
  for (; i + kBatch <= rows.size(); i += kBatch) {
    sqlite3_reset(putBatch_);
    for (int r = 0; r < kBatch; ++r) BindRow(putBatch_, 3 * r + 1, rows[i + r].key, *rows[i + r].value);
    const int rc = sqlite3_step(putBatch_);
    sqlite3_reset(putBatch_);
    if (rc != SQLITE_DONE) {
      error = Message(db_, rc);
      return false;
    }
  }
  for (; i < rows.size(); ++i)
    if (!Put(rows[i].key, *rows[i].value, error)) return false;
  return true;
}

bool Db::Commit(std::string& error) { return Exec(db_, "COMMIT", error) == SQLITE_OK; }

bool Db::DeleteAll(std::string& error) { return Exec(db_, "DELETE FROM progress", error) == SQLITE_OK; }

void Db::Rollback() {
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace hx::store_detail
