// The same script, seed and options give byte-identical output, over the game's own scenes.
#include <gtest/gtest.h>

#include <sstream>

#include "app/script.hpp"
#include "common/headless_session.hpp"

using namespace heliops;

namespace {
std::string RunGame(const std::string& scene, const std::string& script, int& code) {
  std::ostringstream out, err;
  {
    testing_support::HeadlessSession run("det");
    run.options.scene = scene;
    run.options.seed = 11;
    run.options.platform = hx::Platform::Android;
    code = run.Start(err);
    if (code < 0) code = RunScript(run.session(), script, "det.hx", out, err);
  }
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
