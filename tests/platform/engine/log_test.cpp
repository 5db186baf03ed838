/*
 * Checks that log lines reach the attached file at once and that passing the size cap moves the
 * old contents aside.
 */
#include "platform/engine/log.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {
std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
}  // namespace

TEST(LogFile, EachLineIsInTheFileAsSoonAsItIsWrittenAndTheCapKeepsOnePreviousFile) {
  const auto dir = std::filesystem::temp_directory_path() / ("hx_log_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto file = dir / "heliops.log";
  ASSERT_TRUE(hx::Log::AttachFile(file, 64));
  hx::Log::Write("first line");
  // Read while the log is still attached, as after a crash: nothing waits in a buffer.
  EXPECT_EQ(Read(file), "first line\n");
  // The file holds 11 bytes and this line adds 61, making 72 against a cap of 64. The line is
  // still kept whole in the old file; the next one opens a fresh file.
  hx::Log::Write(std::string(60, 'x'));
  hx::Log::Write("after the cap");
  EXPECT_EQ(Read(file), "after the cap\n");
  EXPECT_EQ(Read(dir.string() + "/heliops.log.1"), "first line\n" + std::string(60, 'x') + "\n");
  hx::Log::DetachFile();
  std::filesystem::remove_all(dir);
}
