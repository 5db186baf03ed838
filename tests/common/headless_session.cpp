/*
 * Gives each headless run a scratch path built from tag, process id and a counter, points the
 * options into it, and creates the session only in Start, so options and scenes can be changed
 * until then.
 */
#include "common/headless_session.hpp"

#include <unistd.h>

#include <filesystem>

namespace testing_support {

ScratchDir::ScratchDir(const std::string& tag) {
  static int serial = 0;
  path = (std::filesystem::temp_directory_path() /
          ("heliops_" + tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(serial++)))
             .string();
  std::error_code ec;
  std::filesystem::remove_all(path, ec);  // a folder left by a crashed run of the same number
}

ScratchDir::~ScratchDir() {
  // Errors go into ec and are dropped: a throwing removal inside a destructor would end the whole
  // test program.
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

heliops::Options HeadlessOptions(const std::string& dir) {
  heliops::Options o;
  o.headless = true;
  o.dataDir = dir + "/data";
  o.config = dir + "/none.json";  // there is none: the defaults
  return o;
}

HeadlessSession::HeadlessSession(const std::string& tag) : dir_(tag) { options = HeadlessOptions(dir_.path); }

HeadlessSession::~HeadlessSession() = default;

int HeadlessSession::Start(std::ostream& err) {
  session_ = std::make_unique<heliops::Session>(options, scenes);
  return session_->Start(err);
}

}  // namespace testing_support
