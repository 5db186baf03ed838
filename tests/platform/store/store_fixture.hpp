// A fresh data directory per test and a capture of the store's log lines.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/store/store.hpp"
#include "platform/store/store_db.hpp"

namespace hx::test {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

class StoreDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "hx_store_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root_ = tmpl;
    dir_ = root_ / "data";
  }
  void TearDown() override {
    // Permission cases leave modes that would stop the clean-up.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(root_, ec);
  }

  std::unique_ptr<Store> Open() {
    return Store::Open(dir_, [this](const std::string& line) { log_.push_back(line); });
  }
  // What a second reader of the file sees, which is what a restart would see (read beside the
  // open store, which holds the folder's instance lock).
  std::vector<std::pair<std::string, Store::Value>> OnDisk() {
    store_detail::ReadResult read = store_detail::ReadFile(db());
    EXPECT_TRUE(read.state == store_detail::FileState::Valid || read.state == store_detail::FileState::Missing)
        << read.reason;
    std::vector<std::pair<std::string, Store::Value>> out;
    for (auto& row : read.rows) out.emplace_back(std::move(row.key), std::move(row.value));
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
  }
  fs::path db() const { return dir_ / "progress.db"; }
  // Names in the data directory that start with "progress.db.bad-".
  std::vector<fs::path> AsideFiles() const {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir_, ec)) {
      if (e.path().filename().string().rfind("progress.db.bad-", 0) == 0) out.push_back(e.path());
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  fs::path root_;
  fs::path dir_;
  std::vector<std::string> log_;
};

inline bool RunningAsRoot() { return geteuid() == 0; }

// Modes do not stop root: as root, `body` runs in a child process that has become the
// unprivileged user "nobody" and owns the test's files; otherwise it simply runs.
// Use inside a death test (EXPECT_EXIT), since the child ends the process.
inline void RunAsOrdinaryUser(const fs::path& root, const std::function<void()>& body) {
  if (!RunningAsRoot()) {
    body();
    std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  constexpr uid_t kNobody = 65534;
  std::error_code ec;
  ::chown(root.c_str(), kNobody, kNobody);
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    ::lchown(it->path().c_str(), kNobody, kNobody);
  if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) std::_Exit(2);
  ::dup2(2, 1);  // the death test shows the child's standard error, where its failures then go
  body();
  std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
}

}  // namespace hx::test
