// The same script, seed and options give byte-identical output, over the game's own scenes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/script.hpp"
#include "app/session.hpp"

using namespace heliops;

namespace {
std::string RunGame(const std::string& scene, const std::string& script, int& code) {
  static int runs = 0;
  Options o;
  o.headless = true;
  o.scene = scene;
  o.seed = 11;
  o.platform = hx::Platform::Android;
  o.dataDir = (std::filesystem::temp_directory_path() /
               ("heliops_det_" + std::to_string(::getpid()) + "_" + std::to_string(runs++)))
                  .string();
  o.config = o.dataDir + "/none.json";
  std::ostringstream out, err;
  {
    Session s(o);
    code = s.Start(err);
    if (code < 0) code = RunScript(s, script, "det.hx", out, err);
  }
  std::error_code ec;
  std::filesystem::remove_all(o.dataDir, ec);
  return out.str() + err.str();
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
