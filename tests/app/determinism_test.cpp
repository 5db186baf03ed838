// The same script, seed and options give byte-identical output, over the game's own scenes, from
// two separate processes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
// One run of the game as its own process: what it prints (standard output, then standard error)
// and its exit status. Two processes share nothing but the files they are given.
std::string RunGame(const std::string& scene, const std::string& script, int& code) {
  static int runs = 0;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("heliops_det_" + std::to_string(::getpid()) + "_" + std::to_string(runs++));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "det.hx") << script;
  const std::string command = std::string("'") + HELIOPS_BINARY + "' --headless --scene " + scene +
                              " --seed 11 --platform android --data-dir '" + (dir / "data").string() + "' --config '" +
                              (dir / "none.json").string() + "' --script '" + (dir / "det.hx").string() + "' 2>'" +
                              (dir / "err").string() + "'";
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) {
    code = -1;
    return {};
  }
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  const int status = ::pclose(p);
  code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream err(dir / "err");
  std::stringstream e;
  e << err.rdbuf();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return out + e.str();
}
}  // namespace

TEST(Determinism, AFoughtMissionRunsTheSameTwice) {
  // Fly forward on the button, tilt, fire both weapons, take hits: randomness, physics and AI all run.
  const std::string script = R"(frames 2
touch 0 110 610
tilt 0.2 -0.1 -1
seconds 4
dump Plane TopBar
touch 1 1160 435
frames 30
lift 1
touch 2 961 612
seconds 6
lift 2
lift 0
damage Appache 100
seconds 2
dump
)";
  int a = 0, b = 0;
  std::string first = RunGame("level1", script, a);
  std::string second = RunGame("level1", script, b);
  ASSERT_EQ(a, 0) << first;
  ASSERT_EQ(b, 0) << second;
  EXPECT_EQ(first, second);
  // Two runs that printed nothing would also compare equal, so a minimum size shows that the dumps
  // were really produced.
  EXPECT_GT(first.size(), 1000u);
}

TEST(Determinism, TheMenusRunTheSameTwice) {
  const std::string script =
      "frames 3\npress \"menubox/ButtonClicks Start\"\nseconds 2\ndump\nkey Escape\nseconds 1\ndump\n";
  int a = 0, b = 0;
  std::string first = RunGame("CommandoMenu", script, a);
  ASSERT_EQ(a, 0) << first;
  EXPECT_EQ(first, RunGame("CommandoMenu", script, b));
}
