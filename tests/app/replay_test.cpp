// A run recorded with --record replays, headless from the recording alone, to the same final dump.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/options.hpp"
#include "app/script.hpp"
#include "app/session.hpp"
#include "common/headless_session.hpp"
#include "platform/input/input.hpp"
#include "platform/store/store.hpp"
#include "platform/ui/ui.hpp"

using namespace heliops;
using hx::GameObject;

namespace {

// Folds everything the game can read of its input, every frame, into one number it describes.
struct InputEcho : hx::Component {
  HX_COMPONENT(InputEcho)
 public:
  // Decimal text of h_ after the latest Fold. It reads "0" until the first one, although h_ itself
  // starts from a non-zero value.
  std::string digest = "0";
  int taps = 0, pauses = 0;
  // Xors each byte in, then multiplies, so order counts: the same pieces folded in another order
  // give another digest. Reading the bytes as unsigned char keeps values above 127 from being
  // sign-extended.
  void Fold(const std::string& s) {
    for (unsigned char c : s) h_ = (h_ ^ c) * 1099511628211ull;
    digest = std::to_string(h_);
  }
  void Update() override {
    // snprintf cuts what does not fit without failing, and the lost characters would drop out of
    // the digest, so a longer format below needs a larger buffer.
    char buf[160];
    for (const hx::Touch& t : hx::Input::touches()) {
      // %a prints the exact binary value in hexadecimal. With %f, two positions that differ only
      // past the sixth decimal would fold alike and a rounding loss in the recording would go
      // unseen.
      std::snprintf(buf, sizeof buf, "t%d:%d:%a,%a;", t.fingerId, static_cast<int>(t.phase), t.position.x,
                    t.position.y);
      Fold(buf);
    }
    const hx::Vec2 m = hx::Input::mousePosition();
    std::snprintf(buf, sizeof buf, "m%a,%a,%d%d;", m.x, m.y, hx::Input::GetMouseButtonDown(0),
                  hx::Input::GetMouseButtonUp(0));
    Fold(buf);
    for (const char* k : {"Escape", "W", "Left Shift"})
      Fold(std::to_string(hx::Input::GetKeyDown(k)) + std::to_string(hx::Input::GetKey(k)));
    Fold(std::to_string(hx::Input::GetButtonDown("Fire1")));
    // The frame length and the window size are folded too, so a replay that fed the right input
    // over frames of another length would still end with another digest.
    std::snprintf(buf, sizeof buf, "a%a,%a,%a;dt%a;s%dx%d", hx::Input::GetAxis("Horizontal"),
                  hx::Input::GetAxis("Mouse X"), hx::Input::acceleration().x, hx::Time::deltaTime(),
                  hx::Screen::width(), hx::Screen::height());
    Fold(buf);
  }
  // Counts both directions: one pause followed by its resume makes pauses 2.
  void OnApplicationPause(bool p) override {
    ++pauses;
    Fold(p ? "paused" : "resumed");
  }
  // Both buttons are bound here, so taps cannot say which one was pressed. Folding the tap fixes
  // its place among the frames' input.
  void Tap() {
    ++taps;
    Fold("tap");
  }
  // Bind(echo, "Tap") refers to the operation by this name, so the two strings must stay the same.
  void Operations(hx::Ops& ops) override { ops.Add("Tap", &InputEcho::Tap); }
  // The dump prints these under the type's name, as in "InputEcho.taps":2, which is the text the
  // tests search for.
  void Describe(hx::Fields& f) override {
    f.Field("digest", digest);
    f.Field("taps", taps);
    f.Field("pauses", pauses);
  }

 private:
  // Running state behind digest. It is unsigned, so the multiplication in Fold wraps instead of
  // overflowing.
  uint64_t h_ = 1469598103934665603ull;
};

// Recording and replay both build from this registrar, so the paths written by one run name the
// same objects in the other.
void Scenes(hx::Engine& e) {
  e.AddScene(0, "pad", [](hx::SceneBuild& b) {
    hx::Engine& en = b.engine;
    auto* echo = en.CreateObject("Echo")->AddComponent<InputEcho>();
    GameObject* canvas = en.CreateObject("Canvas");
    for (int i = 0; i < 2; ++i) {  // two buttons of one name: the recording must tell them apart
      GameObject* btn = hx::CreateUiObject(en, "Tap", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 60});
      btn->AddComponent<hx::Button>()->Bind(echo, "Tap");
    }
  });
}

// Only makes up a path and creates nothing there. The process id keeps parallel test processes
// apart and n keeps calls within one process apart, as in heliops_replay_run_1234_0 and
// heliops_replay_cut_1234_1.
std::string Scratch(const std::string& what) {
  static int n = 0;
  return (std::filesystem::temp_directory_path() /
          ("heliops_replay_" + what + "_" + std::to_string(::getpid()) + "_" + std::to_string(n++)))
      .string();
}

// The final dump is the last thing printed, so the last non-empty line is taken: "a\n\nb\n\n"
// gives "b". Output without such a line gives an empty string.
std::string LastLine(const std::string& s) {
  std::istringstream in(s);
  std::string line, last;
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  return last;
}

// Replays a recording as the command line would: its "#!" line gives the scene, seed and platform.
std::string Replay(const std::string& recording, hx::Platform expectPlatform, int expectRc = 0,
                   std::string* errText = nullptr, Session::SceneRegistrar scenes = Scenes) {
  // A new data folder, so progress saved by the recorded run can reach the replay only through the
  // recording.
  const std::string dir = Scratch("replay");
  std::vector<std::string> args{"heliops", "--data-dir", dir, "--config", dir + "/none.json", "--script", recording};
  // These pointers lead into the strings of args, so args must be complete before the loop and
  // outlive the parsing.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  Options o;
  std::ostringstream out, err;
  // -1 means that parsing went well and the program should go on; a value of 0 or more would be an
  // exit code.
  EXPECT_EQ(ParseOptions(static_cast<int>(argv.size()), argv.data(), o, out, err), -1) << err.str();
  EXPECT_EQ(o.platform, expectPlatform);
  EXPECT_TRUE(o.headless);
  int rc;
  {
    // The inner block ends the session before its data folder is removed below.
    Session s(o, scenes);
    rc = s.Start(err);
    // A negative result from Start means ready to run. Otherwise rc already holds the exit code
    // and nothing is run.
    if (rc < 0) rc = s.RunHeadless(out, err);
  }
  EXPECT_EQ(rc, expectRc) << err.str();
  if (errText) *errText = err.str();
  std::error_code ec;
  // The error_code overload keeps a failed clean-up from throwing and failing the test.
  std::filesystem::remove_all(dir, ec);
  return LastLine(out.str());
}

}  // namespace

// A front end's kind of input, between frames of changing length: odd screen sizes and fractional
// positions, a tap within one frame, fingers cancelled, keys with blanks, buttons, focus, two
// same-named buttons tapped.
TEST(Replay, AFrontEndRunReplaysToTheSameFinalDump) {
  // The recording lies beside the data folder, not in it, so the two are removed separately at the
  // end.
  const std::string dir = Scratch("run"), recording = dir + ".hx";
  Options o = testing_support::HeadlessOptions(dir);
  o.seed = 42;
  o.platform = hx::Platform::Windows;
  o.record = recording;
  std::string finalDump;
  {
    // This session must be gone before Replay builds its own, hence the block; finalDump is
    // declared outside to survive it.
    Session s(o, Scenes);
    std::ostringstream err;
    ASSERT_EQ(s.Start(err), -1) << err.str();
    hx::InputFeed& feed = s.engine().inputFeed();
    feed.screenWidth = 1366;
    feed.screenHeight = 767;
    for (int f = 0; f < 90; ++f) {
      const float t = static_cast<float>(f);
      // Finger 1 goes down at frame 3, moves by fractions of a pixel through frame 19 and lifts at
      // frame 20.
      if (f == 3) feed.TouchDown(1, 100.37f, 200.11f);
      if (f > 3 && f < 20) feed.TouchMove(1, 100.37f + t * 1.013f, 200.11f + t * 0.7f);
      if (f == 20) feed.TouchLift(1);
      if (f == 25) {
        feed.TouchDown(2, 0.001f, 766.999f);  // down and up before the frame sees it
        feed.TouchLift(2);
      }
      if (f == 30) feed.TouchDown(3, 5, 5);
      if (f == 33) feed.TouchCancel(3);
      if (f % 7 == 0) feed.PointerGui(13.5f + t, 700.25f - t * 3.1f);
      // Held for two frames in eleven (0, 1, 11, 12, ...), which gives repeated presses and
      // releases.
      feed.mouse[0] = f % 11 < 2;
      if (f == 40) feed.keysHeld.insert("Left Shift");
      if (f == 50) feed.keysHeld.erase("Left Shift");
      if (f == 44) feed.keyTaps.push_back("Escape");
      if (f == 60) feed.buttonsHeld.insert("Fire1");
      feed.axes["Horizontal"] = std::sin(t * 0.1f);
      feed.axes["Mouse X"] = f % 5 == 0 ? 0.3f : 0;
      feed.acceleration = {0.01f * t, -0.5f, -1};
      // The window changes size in the middle of the run, so the size cannot be recorded once at
      // the start only.
      if (f == 65) {
        feed.screenWidth = 800;
        feed.screenHeight = 601;
      }
      if (f == 70) s.ApplicationPause(true);
      if (f == 72) s.ApplicationPause(false);
      // Frame lengths vary: a sixtieth of a second when f divides by 3, otherwise a growing value,
      // such as 0.0181 at frame 10 and 0.026 at frame 89.
      s.Frame(f % 3 == 0 ? 1.0 / 60 : 0.0171 + 0.0001 * f);
      // At frame 10 both buttons are pressed, which makes the two taps expected below; at frame 80
      // only the store write is repeated.
      if (f == 10 || f == 80) {
        for (GameObject* obj : s.engine().AllObjects())
          if (auto* b = obj->GetComponent<hx::Button>(); b && f == 10) s.PressButton(*b);
        // The next line writes to the store directly, so the matching script command is recorded
        // by hand. Without it the replay would have no cash.
        s.Record({"set", "cash", "int", "77"});
        s.engine().store().SetInt("cash", 77);
      }
    }
    std::ostringstream out;
    s.FinishRecording(out);
    finalDump = LastLine(out.str());
  }
  // Checks that the taps and pauses really reached the component before the dumps are compared;
  // two runs that both missed them could match as well.
  ASSERT_NE(finalDump.find("\"InputEcho.taps\":2"), std::string::npos) << finalDump;
  ASSERT_NE(finalDump.find("\"InputEcho.pauses\":2"), std::string::npos) << finalDump;
  EXPECT_EQ(Replay(recording, hx::Platform::Windows), finalDump);
  std::ifstream rec(recording);
  std::stringstream text;
  text << rec.rdbuf();
  // The suffix counts from 0, so #1 is the second of the two buttons named Tap.
  EXPECT_NE(text.str().find("press Canvas/Tap#1\n"), std::string::npos) << text.str();
  EXPECT_EQ(text.str().find("could not be written exactly"), std::string::npos) << text.str();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::remove(recording, ec);
}

// A scripted run over a real mission: fought, paused from the menu, hit and moved.
TEST(Replay, AScriptedMissionReplaysToTheSameFinalDump) {
  const std::string dir = Scratch("mission"), recording = dir + ".hx";
  Options o = testing_support::HeadlessOptions(dir);
  o.seed = 4;
  o.scene = "level1";
  o.record = recording;
  {
    // Progress saved before the run: the recording starts from it.
    Options before = o;
    // This session shares the data folder with the recorded one but must not write a recording of
    // its own.
    before.record.clear();
    Session s(before);
    std::ostringstream err;
    ASSERT_EQ(s.Start(err), -1) << err.str();
    s.engine().store().SetInt("cash", 1200);
    // Writes the progress out, so that the next session on the same folder starts with 1200 cash.
    s.engine().store().Flush();
  }
  std::string finalDump;
  {
    Session s(o);
    std::ostringstream out, err;
    ASSERT_EQ(s.Start(err), -1) << err.str();
    ASSERT_EQ(RunScript(s, R"(frames 2
touch 0 110 610
tilt 0.2 -0.1 -1
seconds 2
touch 1 1160 435
frames 30
lift 1
key Escape
frames 40
press PauseMenu/Resume
damage Appache 100
place Appache 0 40 150
seconds 2
)",
                        "mission.hx", out, err),
              0)
        << err.str();
    // A stream of its own keeps the script's output apart from the final dump.
    std::ostringstream end;
    s.FinishRecording(end);
    finalDump = LastLine(end.str());
  }
  ASSERT_FALSE(finalDump.empty());
  // Another empty folder: the saved cash is not in it and has to come from the recording.
  const std::string dir2 = Scratch("mission_replay");
  std::vector<std::string> args{"heliops", "--data-dir", dir2, "--config", dir2 + "/none.json", "--script", recording};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  Options r;
  std::ostringstream out, err;
  ASSERT_EQ(ParseOptions(static_cast<int>(argv.size()), argv.data(), r, out, err), -1);
  // The run was started by name, "level1", and the recording gives the scene's build index
  // instead. That it equals the seed checked next is a coincidence.
  EXPECT_EQ(r.scene, "4");
  EXPECT_EQ(r.seed, 4u);
  {
    Session s(r);
    ASSERT_EQ(s.Start(err), -1);
    ASSERT_EQ(s.RunHeadless(out, err), 0) << err.str();
  }
  EXPECT_EQ(LastLine(out.str()), finalDump);
  std::error_code ec;
  // remove_all also deletes a single file, so the folders and the recording can share one loop.
  for (const auto& p : {dir, dir2, recording}) std::filesystem::remove_all(p, ec);
}

TEST(Replay, ARecordingThatCannotBeWrittenOrWouldOverwriteTheScriptFailsAtStart) {
  const std::string dir = Scratch("nowrite");
  std::filesystem::create_directories(dir);
  const std::string script = dir + "/run.hx";
  // The temporary stream closes at the end of this statement, so the text is in the file before a
  // session starts.
  std::ofstream(script) << "frames 1\n";
  // An empty script means that none is run. In the second case dir/./run.hx and dir/run.hx differ
  // as text but are one file, so comparing the two strings would not notice the clash.
  struct Case {
    std::string record, script, message;
  } cases[] = {
      {dir + "/no/such/folder/run.hx", "", "heliops: cannot write the recording " + dir + "/no/such/folder/run.hx\n"},
      {dir + "/./run.hx", script, "heliops: --record " + dir + "/./run.hx would overwrite the script it runs\n"},
  };
  for (const auto& c : cases) {
    Options o = testing_support::HeadlessOptions(dir);
    o.record = c.record;
    o.script = c.script;
    std::ostringstream err;
    Session s(o, Scenes);
    EXPECT_EQ(s.Start(err), 2);
    EXPECT_EQ(err.str(), c.message);
  }
  // Opening the recording for writing would have emptied this file, so its old content shows that
  // the refusal came first.
  std::ifstream kept(script);
  std::string line;
  std::getline(kept, line);
  EXPECT_EQ(line, "frames 1");  // the script is untouched
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

namespace {

// Returns the key together with its value, as in "InputEcho.taps":2, cut before the next comma or
// closing brace. It suits plain values only: a list would end at its first comma.
std::string Field(const std::string& dump, const std::string& name) {
  const auto at = dump.find("\"" + name + "\":");
  if (at == std::string::npos) return "(none)";
  return dump.substr(at, dump.find_first_of(",}", at) - at);
}

// Binary mode keeps the byte count exact, which the cut by dropBytes relies on.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

// A crash mid-run: the recording holds every frame before it, and its replay runs them, prints
// where it got to and says that the recording ends early.
TEST(Replay, ARecordingCutOffByACrashReplaysWhatItHasAndSaysSo) {
  const struct {
    const char* name;
    std::size_t dropBytes;  // of the file as the crash left it: 0 cuts at a line's end
  } cases[] = {{"at a line's end", 0}, {"in the middle of a line", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = Scratch("cut"), recording = dir + ".hx", crashed = dir + "_crashed.hx";
    Options o;
    o.headless = true;
    o.dataDir = dir;
    o.config = dir + "/none.json";
    o.record = recording;
    std::string digest;
    {
      Session s(o, Scenes);
      std::ostringstream err;
      ASSERT_EQ(s.Start(err), -1) << err.str();
      hx::InputFeed& feed = s.engine().inputFeed();
      for (int f = 0; f < 40; ++f) {
        // The finger goes down at frame 5 and is never lifted, so the recording breaks off in the
        // middle of a drag.
        if (f == 5) feed.TouchDown(1, 300.5f, 200);
        if (f > 5) feed.TouchMove(1, 300.5f + static_cast<float>(f), 200);
        feed.axes["Horizontal"] = static_cast<float>(f % 4) * 0.25f;
        s.Frame();
      }
      // The process dies here: what the file holds now is all a bug report gets.
      std::string text = ReadAll(recording);
      // Both sizes are unsigned: with a shorter text the subtraction below would wrap round and
      // cut nothing.
      ASSERT_GT(text.size(), c.dropBytes);
      // The copy is taken while the session is still open and without FinishRecording. Whatever
      // closing the session adds goes to the original, not to the file that is replayed.
      std::ofstream(crashed, std::ios::binary) << text.substr(0, text.size() - c.dropBytes);
      for (GameObject* obj : s.engine().AllObjects())
        if (auto* echo = obj->GetComponent<InputEcho>()) digest = echo->digest;
    }
    std::string err;
    const std::string dump = Replay(crashed, hx::Platform::Linux, kExitCutRecording, &err);
    EXPECT_NE(err.find("the recording ends early"), std::string::npos) << err;
    EXPECT_NE(dump.find("\"frame\":"), std::string::npos) << dump;
    // Only a cut at a line's end keeps all 40 frames. With the last line broken the replay may
    // stop earlier, so the digests need not agree.
    if (c.dropBytes == 0) {
      EXPECT_EQ(Field(dump, "\"frame\"").empty(), false);
      EXPECT_EQ(Field(dump, "InputEcho.digest"), "\"InputEcho.digest\":\"" + digest + "\"");
    }
    std::error_code ec;
    for (const auto& p : {dir, recording, crashed}) std::filesystem::remove_all(p, ec);
  }
}

// The player quits with the exit dialog's Yes: the replay quits at the same frame and still ends
// with the recording's final dump.
TEST(Replay, ARunEndedByQuittingReplaysToItsFinalDump) {
  const std::string dir = Scratch("quit"), recording = dir + ".hx";
  Options o;
  o.headless = true;
  o.scene = "CommandoMenu";
  o.dataDir = dir;
  o.config = dir + "/none.json";
  o.record = recording;
  std::string finalDump;
  {
    Session s(o);
    std::ostringstream out, err;
    ASSERT_EQ(s.Start(err), -1) << err.str();
    ASSERT_EQ(RunScript(s, "frames 2\nkey Escape\nframes 2\npress exitbox/yes\nframes 5\n", "quit.hx", out, err), 0)
        << err.str();
    // The script ends with code 0 although the game asked to quit, so the request is checked
    // separately.
    ASSERT_TRUE(s.quitRequested());
    std::ostringstream end;
    s.FinishRecording(end);
    finalDump = LastLine(end.str());
  }
  ASSERT_FALSE(finalDump.empty());
  // The empty registrar replaces the test's own Scenes, which has no CommandoMenu; the recorded
  // session was built without one too.
  EXPECT_EQ(Replay(recording, hx::Platform::Linux, 0, nullptr, {}), finalDump);
  std::error_code ec;
  for (const auto& p : {dir, recording}) std::filesystem::remove_all(p, ec);
}

// A finger far off the window (a drag that left it) is written where a script may put it, so
// the recording replays instead of being refused.
TEST(Replay, ATouchFarOffTheScreenIsWrittenSoThatItReplays) {
  const std::string dir = Scratch("off"), recording = dir + ".hx";
  Options o;
  o.headless = true;
  o.dataDir = dir;
  o.config = dir + "/none.json";
  o.record = recording;
  {
    Session s(o, Scenes);
    std::ostringstream err, out;
    ASSERT_EQ(s.Start(err), -1) << err.str();
    s.Frame();
    // Script coordinates run from -1e6 to 1e6, so -3e6 here and 4e7 in the move below both lie
    // outside.
    s.engine().inputFeed().TouchDown(1, 40, -3e6f);
    s.Frame();
    s.engine().inputFeed().TouchMove(1, 4e7f, 100);
    s.Frame();
    s.FinishRecording(out);
  }
  // Only the exit code is checked, inside Replay. The dumps are not compared, since the positions
  // written differ from those the game saw and InputEcho folds positions.
  Replay(recording, hx::Platform::Linux);
  EXPECT_NE(ReadAll(recording).find("could not be written exactly"), std::string::npos);
  std::error_code ec;
  for (const auto& p : {dir, recording}) std::filesystem::remove_all(p, ec);
}
