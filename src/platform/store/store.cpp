#include "platform/store/store.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <system_error>
#include <unordered_map>

#include "platform/store/store_db.hpp"
#include "platform/store/store_internal.hpp"

namespace hx {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Tick saves once the oldest unsaved write is this old; with one frame of slack a write
// reaches the file well within 2 s.
constexpr auto kFlushAge = std::chrono::seconds(1);

struct KeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

std::string UtcStamp() {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// Renames the file and its -wal and -shm to "<file>.bad-<UTC time>[-n]" plus the same
// suffixes, choosing n so that none of the three names is taken. `from` and `to` name the
// first thing moved. Stops at the first failure: a -wal left behind must not meet a fresh file,
// so the caller then keeps the store in memory.
bool MoveAside(const fs::path& file, fs::path& from, fs::path& to, std::string& error) {
  static constexpr const char* kSuffixes[] = {"", "-wal", "-shm"};
  const std::string base = file.string() + ".bad-" + UtcStamp();
  std::string aside;
  for (int n = 1; n < 1000 && aside.empty(); ++n) {
    const std::string cand = n == 1 ? base : base + "-" + std::to_string(n);
    if (std::none_of(std::begin(kSuffixes), std::end(kSuffixes), [&](const char* s) { return Exists(cand + s); })) {
      aside = cand;
    }
  }
  if (aside.empty()) {
    error = "no free name beside it";
    return false;
  }
  for (const char* s : kSuffixes) {
    const fs::path src = file.string() + s;
    if (!Exists(src)) continue;
    const fs::path dst = aside + s;
    std::error_code ec;
    fs::rename(src, dst, ec);
    if (ec) {
      error = ec.message();
      return false;
    }
    if (from.empty()) {
      from = src;
      to = dst;
    }
  }
  return true;
}

// The instance lock: an advisory lock on a file beside the store, held while the store lives.
enum class Lock { Taken, Held, Unavailable };

Lock TakeLock(const fs::path& file, int& fd, std::string& error) {
  if (fd >= 0) return Lock::Taken;
  int f = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  // A read-only folder or a full disk may still hold the file from an earlier run.
  if (f < 0) f = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (f < 0) {
    error = std::strerror(errno);
    return Lock::Unavailable;
  }
  if (::flock(f, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(f);
    error = std::strerror(err);
    return err == EWOULDBLOCK ? Lock::Held : Lock::Unavailable;
  }
  fd = f;
  return Lock::Taken;
}

template <typename T, typename Arg>
bool SameValue(const Store::Value& v, const Arg& x) {
  const T* cur = std::get_if<T>(&v);
  if (!cur) return false;
  if constexpr (std::is_same_v<T, float>) {
    return std::bit_cast<uint32_t>(*cur) == std::bit_cast<uint32_t>(x);  // NaN-safe, tells 0 from -0
  } else {
    return *cur == x;
  }
}

}  // namespace

struct Store::Impl {
  struct Entry {
    Value value;
    bool dirty = false;
  };
  using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

  // Sparse buckets: a read of a key never written (a default) ends at an empty bucket, not a chain.
  Impl() { map.max_load_factor(0.25f); }
  ~Impl() {
    db.reset();  // the file is closed before another game may take it
    if (lockFd >= 0) ::close(lockFd);
  }

  Map map;
  // Node pointers of an unordered_map survive rehashing; only DeleteAll erases keys, and it
  // empties this list with the map.
  std::vector<Map::value_type*> dirty;
  bool wipe = false;                        // the file's rows are to go at the next flush
  std::vector<store_detail::Db::Row> rows;  // the flush's list, kept to reuse its memory
  Clock::time_point oldestDirty{};
  std::function<Clock::time_point()> now = [] { return Clock::now(); };
  std::unique_ptr<store_detail::Db> db;  // none: in memory only, or not attached yet
  fs::path file;
  fs::path lockFile;
  int lockFd = -1;
  // Keys written while nothing can be saved any more (memory only): progress this run loses.
  std::size_t lost = 0;
  LogFn log;
  bool failing = false;  // the last flush failed; logged once until one succeeds
  // Not attached yet, and worth trying again: the file was locked (read it first), or it
  // could not be written (read-only folder or file, full disk).
  bool retryRead = false, retryOpen = false;
  Clock::time_point lastAttempt{};
  std::string problem;  // why progress is not being saved; empty while it is

  bool Attaching() const { return retryRead || retryOpen; }

  std::string AnotherGame() const {
    return "another game is using " + Quoted(file.parent_path()) + " (it holds " + Quoted(lockFile) + ")";
  }
  // Nothing will be saved in this run: what is waiting to be saved is lost with it.
  void GiveUp(const std::string& why) {
    problem = why + "; progress is not saved in this run";
    Log("progress store: " + problem);
    lost += dirty.size();
    dirty.clear();
  }

  void Log(const std::string& line) const {
    if (log) log(line);
  }

  template <typename T>
  const T* Find(std::string_view key) const {
    auto it = map.find(key);
    return it == map.end() ? nullptr : std::get_if<T>(&it->second.value);
  }

  template <typename T, typename Arg>
  void Set(std::string_view key, const Arg& v) {
    auto it = map.find(key);
    if (it == map.end()) {
      it = map.emplace(std::string(key), Entry{Value(std::in_place_type<T>, v), false}).first;
    } else {
      if (SameValue<T>(it->second.value, v)) return;  // nothing new to save
      it->second.value.template emplace<T>(v);
    }
    MarkDirty(*it);
  }

  void MarkDirty(Map::value_type& e) {
    if (e.second.dirty) return;
    e.second.dirty = true;
    if (!db && !Attaching()) {
      ++lost;
      return;
    }
    if (dirty.empty()) oldestDirty = now();
    dirty.push_back(&e);
  }

  // Saved values win over this run's: they were written before this run read its defaults.
  void Adopt(std::vector<store_detail::Row>& rows) {
    for (auto& row : rows) {
      auto it = map.find(row.key);
      if (it == map.end()) {
        map.emplace(std::move(row.key), Entry{std::move(row.value), false});
      } else {
        it->second.value = std::move(row.value);
        it->second.dirty = false;
      }
    }
    std::erase_if(dirty, [](Map::value_type* e) { return !e->second.dirty; });
  }

  // One attempt to reach the file; true once attached.
  bool TryAttach() {
    lastAttempt = now();
    if (retryRead) {
      store_detail::ReadResult read = store_detail::ReadFile(file, 10);
      switch (read.state) {
        case store_detail::FileState::Busy:
          return false;
        case store_detail::FileState::Denied:
        case store_detail::FileState::Bad:
          // Changed into something this run must not touch: stop trying, keep it as it is.
          retryRead = false;
          problem = Quoted(file) + " cannot be used (" + read.reason + "); progress is not saved in this run";
          Log("progress store: " + problem);
          return false;
        case store_detail::FileState::Valid:
          if (!wipe) Adopt(read.rows);  // reset since: what the file held is no longer wanted
          break;
        case store_detail::FileState::Missing:
        case store_detail::FileState::Empty:
          break;
      }
      retryRead = false;
      retryOpen = true;
    }
    std::string error;
    switch (TakeLock(lockFile, lockFd, error)) {
      case Lock::Taken:
        break;
      case Lock::Held:
        // Another game took the folder meanwhile: its progress is its own.
        retryOpen = false;
        GiveUp(AnotherGame());
        return false;
      case Lock::Unavailable:
        return false;
    }
    db = store_detail::Db::Open(file, error);
    if (!db) return false;
    retryOpen = false;
    problem.clear();
    Log("progress store: saving to " + Quoted(file) + " works now");
    failing = false;
    return true;
  }

  void DeleteAll() {
    dirty.clear();
    map.clear();
    if (!db && !Attaching()) return;  // nothing is saved in this run
    wipe = true;
    oldestDirty = now();
    Flush();
  }

  void Flush() {
    if (dirty.empty() && !wipe) return;
    if (!db && (!Attaching() || !TryAttach())) {
      if (Attaching()) oldestDirty = now();  // retry on the next period
      return;
    }
    if (dirty.empty() && !wipe) return;  // all of it was older than what the file holds
    std::string error;
    rows.clear();
    for (const auto* e : dirty) rows.push_back({e->first, &e->second.value});
    bool ok = db->Begin(error);
    ok = ok && (!wipe || db->DeleteAll(error));
    ok = ok && db->PutAll(rows, error);
    ok = ok && db->Commit(error);
    if (!ok) {
      db->Rollback();
      if (!failing) {
        Log("progress store: cannot save " + std::to_string(dirty.size()) + " value(s) to " + Quoted(file) + " (" +
            error + "); will retry");
        problem = "cannot save to " + Quoted(file) + " (" + error + "); progress is not saved until that changes";
      }
      failing = true;
      oldestDirty = now();  // retry on the next period, not every frame
      return;
    }
    for (auto* e : dirty) e->second.dirty = false;
    dirty.clear();
    wipe = false;
    if (failing) Log("progress store: saving to " + Quoted(file) + " works again");
    failing = false;
    problem.clear();
  }
};

Store::Store(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Store::~Store() {
  try {
    impl_->Flush();
  } catch (...) {  // quitting goes on; the values of the last second are lost
  }
}

std::unique_ptr<Store> Store::InMemory() { return std::unique_ptr<Store>(new Store(std::make_unique<Impl>())); }

std::unique_ptr<Store> Store::Open(const fs::path& dataDir, const LogFn& log) {
  try {
    return OpenFile(dataDir, log);
  } catch (const std::exception& e) {  // out of memory, or a logger that threw
    try {
      if (log) log(std::string("progress store: cannot open it (") + e.what() + "); progress is kept in memory only");
    } catch (...) {
    }
  } catch (...) {
  }
  return InMemory();
}

std::unique_ptr<Store> Store::OpenFile(const fs::path& dataDir, const LogFn& log) {
  auto impl = std::make_unique<Impl>();
  impl->log = log;
  auto memoryOnly = [&](const std::string& line) {
    impl->problem = line.substr(line.find(": ") + 2) + "; progress is not saved in this run";
    impl->Log(line + "; progress is kept in memory only");
    impl->log = nullptr;
    return std::unique_ptr<Store>(new Store(std::move(impl)));
  };
  // Told once; Tick and Flush keep trying, and say when saving works.
  auto retrying = [&](const std::string& line) {
    impl->problem = line.substr(line.find(": ") + 2) + "; progress is not saved until that changes";
    impl->Log(line + "; progress is kept in memory and saving is retried");
    impl->failing = true;
    impl->lastAttempt = impl->now();
    return std::unique_ptr<Store>(new Store(std::move(impl)));
  };

  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec || !fs::is_directory(dataDir, ec)) {
    if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
    return memoryOnly("progress store: cannot create the data directory " + Quoted(dataDir) + " (" + ec.message() +
                      ")");
  }
  impl->file = dataDir / "progress.db";
  impl->lockFile = dataDir / "progress.db.lock";

  std::string lockError;
  const Lock lock = TakeLock(impl->lockFile, impl->lockFd, lockError);
  if (lock == Lock::Held) {
    // The other game's values are shown, never written over, and its file never moved aside.
    store_detail::ReadResult read = store_detail::ReadFile(impl->file);
    if (read.state == store_detail::FileState::Valid)
      for (auto& row : read.rows) impl->map.emplace(std::move(row.key), Impl::Entry{std::move(row.value), false});
    impl->problem = impl->AnotherGame() + "; progress is not saved in this run";
    impl->Log("progress store: " + impl->problem);
    impl->log = nullptr;
    return std::unique_ptr<Store>(new Store(std::move(impl)));
  }

  store_detail::ReadResult read = store_detail::ReadFile(impl->file);
  switch (read.state) {
    case store_detail::FileState::Busy:
      impl->retryRead = true;
      return retrying("progress store: " + Quoted(impl->file) + " cannot be read now (" + read.reason + ")");
    case store_detail::FileState::Denied:
      return memoryOnly("progress store: " + Quoted(impl->file) + " cannot be read (" + read.reason +
                        "); it is left as it is");
    case store_detail::FileState::Bad: {
      fs::path from, to;
      std::string error;
      if (!MoveAside(impl->file, from, to, error)) {
        return memoryOnly("progress store: " + Quoted(impl->file) + " is not a readable progress store (" +
                          read.reason + ") and cannot be moved aside (" + error + ")");
      }
      impl->Log("progress store: " + Quoted(from) + " is not a readable progress store (" + read.reason +
                "); moved it to " + Quoted(to) + " and started a fresh one");
      break;
    }
    case store_detail::FileState::Valid:
      for (auto& row : read.rows) impl->map.emplace(std::move(row.key), Impl::Entry{std::move(row.value), false});
      if (read.badRows > 0) {
        impl->Log("progress store: ignored " + std::to_string(read.badRows) + " saved value(s) with a bad type in " +
                  Quoted(impl->file) + " (first key '" + read.firstBadKey + "')");
      }
      break;
    case store_detail::FileState::Missing:
    case store_detail::FileState::Empty:
      break;
  }

  // Nothing is written without the lock: a folder where it cannot be taken is tried again.
  if (lock == Lock::Unavailable) {
    impl->retryOpen = true;
    return retrying("progress store: cannot lock " + Quoted(impl->lockFile) + " (" + lockError + ")");
  }
  std::string error;
  impl->db = store_detail::Db::Open(impl->file, error);
  if (!impl->db) {
    impl->retryOpen = true;
    return retrying("progress store: cannot write " + Quoted(impl->file) + " (" + error + ")");
  }
  return std::unique_ptr<Store>(new Store(std::move(impl)));
}

int32_t Store::GetInt(std::string_view key, int32_t def) const {
  const int32_t* v = impl_->Find<int32_t>(key);
  return v ? *v : def;
}

float Store::GetFloat(std::string_view key, float def) const {
  const float* v = impl_->Find<float>(key);
  return v ? *v : def;
}

std::string Store::GetString(std::string_view key, std::string_view def) const {
  const std::string* v = impl_->Find<std::string>(key);
  return v ? *v : std::string(def);
}

bool Store::HasKey(std::string_view key) const { return impl_->map.find(key) != impl_->map.end(); }

void Store::SetInt(std::string_view key, int32_t v) { impl_->Set<int32_t>(key, v); }
void Store::SetFloat(std::string_view key, float v) { impl_->Set<float>(key, v); }
void Store::SetString(std::string_view key, std::string_view v) { impl_->Set<std::string>(key, v); }

void Store::Tick() {
  // A locked file is read as soon as it can be, so saved values show up early.
  if (impl_->retryRead && impl_->now() - impl_->lastAttempt >= kFlushAge) impl_->TryAttach();
  if (impl_->dirty.empty() && !impl_->wipe) return;
  if (impl_->now() - impl_->oldestDirty >= kFlushAge) impl_->Flush();
}

void Store::Flush() { impl_->Flush(); }

void Store::DeleteAll() { impl_->DeleteAll(); }

bool Store::persistent() const { return impl_->db != nullptr; }

std::size_t Store::unsaved() const { return impl_->dirty.size() + impl_->lost; }

const std::string& Store::problem() const { return impl_->problem; }

std::vector<std::pair<std::string, Store::Value>> Store::Snapshot() const {
  std::vector<std::pair<std::string, Value>> out;
  out.reserve(impl_->map.size());
  for (const auto& [k, e] : impl_->map) out.emplace_back(k, e.value);
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

void StoreInternals::SetClock(Store& store, std::function<Clock::time_point()> now) {
  store.impl_->now = std::move(now);
}

uint64_t StoreInternals::Commits(const Store& store) { return store.impl_->db ? store.impl_->db->commits() : 0; }

}  // namespace hx
