// A mission played through the front end (keys, mouse, focus) with --record replays headless,
// from the recording alone, to the same final dump.
// Built only with the desktop front end (HELIOPS_DESKTOP=ON).
#ifdef HELIOPS_HAS_DESKTOP
#include <gtest/gtest.h>

#include <sstream>

#include "app/desktop/testing.hpp"
#include "app/options.hpp"
#include "app/session.hpp"
#include "desktop_fixture.hpp"

namespace {
// Blank lines are passed over, so "a\nb\n\n" gives "b". Text without a non-empty line gives an
// empty string.
std::string LastLine(const std::string& s) {
  std::istringstream in(s);
  std::string line, last;
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  return last;
}
}  // namespace

// Two sessions run one after the other: the first is driven by pushed events and writes the
// recording, the second is built from parsed arguments and gets its input from that file alone.
// Both final dumps are then compared byte by byte.
TEST(DesktopReplay, APlayedMissionReplaysHeadlessToTheSameFinalDump) {
  desktop_test::ScratchDir dir("replay");
  const std::string recording = dir.path + "/run.hx";
  // Headless: the off-screen window, the same front end, events and all.
  heliops::Options o = testing_support::HeadlessOptions(dir.path);
  o.frames = 240;
  o.scene = "level1";
  o.seed = 3;
  o.record = recording;
  std::ostringstream out, err;
  std::string played;
  {
    heliops::Session s(o);
    ASSERT_LT(s.Start(err), 0) << err.str();
    int frame = 0;
    int rc = heliops::desktop::RunDesktopWith(s, out, err, [&] {
      using namespace heliops::desktop;
      // Frames count from 1. No release of W is pushed until frame 230, so the shots, the pause
      // and the loss of focus all fall between its press and its release.
      switch (++frame) {
        case 5:
          PushKey("W", true);
          break;  // forward, on the drawn button
        case 40:
          PushKey("Space", true);
          break;
        case 70:
          PushKey("Space", false);
          break;
        case 80:
          PushKey("F", true);
          break;
        case 81:
          PushKey("F", false);
          break;
        case 100:
          PushMouseButton(640, 360, true);
          break;
        case 101:
          PushMouseButton(640, 360, false);
          break;
        case 120:
          PushKey("Escape", true);
          break;  // pause
        case 121:
          PushKey("Escape", false);
          break;
        case 170:
          PushKey("Escape", true);
          break;  // and resume
        case 171:
          PushKey("Escape", false);
          break;
        case 190:
          PushFocus(false);
          break;
        case 200:
          PushFocus(true);
          break;
        case 230:
          PushKey("W", false);
          break;
        default:
          break;
      }
    });
    if (rc == 1) GTEST_SKIP() << "no off-screen OpenGL here: " << err.str();
    ASSERT_EQ(rc, 0) << err.str();
    std::ostringstream end;
    // A stream of its own keeps the run's other output away from LastLine.
    s.FinishRecording(end);
    played = LastLine(end.str());
  }
  // Two empty dumps would compare equal, so the first is shown to be a real one before anything is
  // replayed.
  ASSERT_NE(played.find("\"scene\":\"level1\""), std::string::npos) << played;

  // Scene, seed and frame count are left out on purpose: they must come from the recording. The
  // separate data directory keeps the first run's saves out of the replay.
  std::vector<std::string> args{
      "heliops", "--data-dir", dir.path + "/replay", "--config", "/nonexistent/settings.json", "--script", recording};
  // These pointers point into the strings of `args`, which must stay alive and unchanged until
  // parsing is done.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  heliops::Options r;
  ASSERT_EQ(heliops::ParseOptions(static_cast<int>(argv.size()), argv.data(), r, out, err), -1) << err.str();
  std::ostringstream replayed;
  {
    heliops::Session s(r);
    ASSERT_LT(s.Start(err), 0) << err.str();
    ASSERT_EQ(s.RunHeadless(replayed, err), 0) << err.str();
  }
  const std::string again = LastLine(replayed.str());
  // On a difference, say where: the dumps are long.
  std::size_t at = 0;
  while (at < again.size() && at < played.size() && again[at] == played[at]) ++at;
  // Both checks are needed: with "abc" played and "abcd" replayed, `at` stops at 3 and equals the
  // played size, so only the sizes tell them apart.
  EXPECT_EQ(again.size(), played.size());
  // The window opens 200 bytes before the difference; the test on `at` keeps the unsigned
  // subtraction from wrapping near the start.
  EXPECT_EQ(at, played.size()) << "from byte " << at << ": played " << played.substr(at > 200 ? at - 200 : 0, 400)
                               << "\nreplayed " << again.substr(at > 200 ? at - 200 : 0, 400);
}

#endif  // HELIOPS_HAS_DESKTOP
