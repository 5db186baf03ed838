// Progress store: a flat map of int, float and string values under case-sensitive keys.
// Every Get and Set is a map access in memory; dirty values reach progress.db (SQLite, WAL)
// in one transaction, from Flush() or from Tick() about a second after the first unsaved write.
// Main thread only: no locking.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace hx {

class Store {
 public:
  using LogFn = std::function<void(const std::string&)>;
  using Value = std::variant<int32_t, float, std::string>;

  // Opens (or creates) dataDir/"progress.db". Never throws and never gives up:
  // - a data directory that cannot be created gives an in-memory store and one log line;
  // - one game at a time: the store holds an advisory lock on progress.db.lock beside the file;
  //   while another process holds it, its values are read but nothing is saved in this run;
  // - a file SQLite finds damaged or not a database (or another program's) is renamed to
  //   progress.db.bad-<UTC time> (with its -wal and -shm), one log line names both paths, and
  //   the store starts fresh;
  // - a file this user may not read is left alone, and nothing is saved in this run;
  // - any other failure is the machine's (a lock of SQLite's, a read-only folder or file, a
  //   full disk, I/O): the file is kept, its values read where they can be, and it is tried
  //   again about every second: a file read only then has its values loaded over this run's,
  //   and the writes since start are saved.
  // problem() says, for the player, why nothing is being saved.
  // `log` may be empty; otherwise it must outlive the store (a failed save logs).
  static std::unique_ptr<Store> Open(const std::filesystem::path& dataDir, const LogFn& log);
  // Nothing is ever saved.
  static std::unique_ptr<Store> InMemory();

  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;
  ~Store();  // flushes

  // A missing key, or a key last written with the other type, reads as the default.
  int32_t GetInt(std::string_view key, int32_t def = 0) const;
  float GetFloat(std::string_view key, float def = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view def = {}) const;
  bool HasKey(std::string_view key) const;

  // A key takes the type it was last written with.
  void SetInt(std::string_view key, int32_t v);
  void SetFloat(std::string_view key, float v);
  void SetString(std::string_view key, std::string_view v);
  // Every key gone, in memory at once and in the file with the next flush (it flushes now): the
  // player's reset. Until the file is emptied, what it held never comes back into this run.
  void DeleteAll();

  // Once per frame: flushes when the oldest unsaved write is at least 1 s old (steady clock).
  void Tick();
  // Writes every dirty value in one transaction (scene change, quit). A failed write keeps the
  // values dirty, logs once, and is retried by Tick.
  void Flush();

  bool persistent() const;  // attached to the file now
  // Why progress is not being saved (in memory only, not attached yet, or the last save
  // failed); empty while it is.
  const std::string& problem() const;
  // Values written in this run that are not in the file (waiting, failed, or never to be saved).
  std::size_t unsaved() const;

  // Every key with its value, sorted by key (state dumps).
  std::vector<std::pair<std::string, Value>> Snapshot() const;

 private:
  struct Impl;
  friend struct StoreInternals;  // test hooks, store_internal.hpp
  explicit Store(std::unique_ptr<Impl> impl);
  static std::unique_ptr<Store> OpenFile(const std::filesystem::path& dataDir, const LogFn& log);
  std::unique_ptr<Impl> impl_;
};

}  // namespace hx
