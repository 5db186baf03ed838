/*
 * Runs links, audio, GUI and UI buttons through a real Engine and checks the state it records.
 * Most cases register scene 0 with a builder lambda, load it and call Step with 1/60 s; scene
 * objects are looked up by name only after that. Presses, pointer and touch input are set between
 * steps, so their effect is checked after a later Step. The opener case needs no engine: it starts
 * a shell script as a real process and reads what that script wrote.
 */
#include "platform/services/services.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/audio/audio.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/gui.hpp"
#include "platform/ui/ui.hpp"

using namespace hx;

namespace {
// Draws its two items in a fixed order, so drawList[0] is the label and drawList[1] the button.
// The button covers x 10 to 110 and y 10 to 60: the tests' point (50, 30) is inside it and (600,
// 400) is outside.
struct Panel : Component {
  HX_COMPONENT(Panel)
 public:
  int pressed = 0;
  void OnGUI() override {
    GUI::Label(Rect{0, 0, 100, 20}, "Score");
    // Counts the calls in which Button returned true, so one press reported twice would show up as
    // an extra count.
    if (GUI::Button(Rect{10, 10, 100, 50}, "Go")) ++pressed;
  }
};

// Receives the button's action. Operations registers Load under the name "LoadLevel", and that
// string, not the C++ method name, is what Bind must be given.
struct Target : Component {
  HX_COMPONENT(Target)
 public:
  std::string last;
  void Load(std::string s) { last = s; }
  void Operations(Ops& ops) override { ops.Add("LoadLevel", &Target::Load); }
};
}  // namespace

TEST(Links, OnlyWellFormedWebLinksOpen) {
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://play.example.com/store/apps/details?id=a.b", true},
      {"http://example.com", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--flag", false},
      {"market://details?id=x", false},
  };
  // OpenURL is static, yet the links it accepts are recorded in this engine's services, so the
  // engine must exist before the loop.
  Engine e;
  LogCapture cap;
  for (const auto& c : cases) EXPECT_EQ(Application::OpenURL(c.url), c.ok) << c.url;
  // Only the first two cases are well formed; a refused link must leave no entry here.
  EXPECT_EQ(e.services().linksOpened.size(), 2u);
  EXPECT_TRUE(cap.containsPart("Refused to open a link that is not http or https"));
}

TEST(Audio, SourcesRecordWhatPlaysAndHowLong) {
  Engine e;
  e.AddScene(0, "s", [](SceneBuild& b) {
    auto* src = b.engine.CreateObject("Music")->AddComponent<AudioSource>();
    src->clip = MakeClip("menu", 2.0f);
    src->playOnAwake = true;
  });
  e.LoadFirstScene(0);
  e.Step(1.0 / 60);
  auto* src = e.Find("Music")->GetComponent<AudioSource>();
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(e.audio().played, (std::vector<std::string>{"menu"}));
  AudioListener::SetPause(true);  // paused audio does not run out
  // 180 steps are 3 s, longer than the 2 s clip, so the source can still be playing only if paused
  // time is not counted.
  for (int i = 0; i < 180; ++i) e.Step(1.0 / 60);
  EXPECT_TRUE(src->isPlaying());
  AudioListener::SetPause(false);
  // 130 steps are about 2.17 s, enough to run out the 2 s clip once the pause has ended.
  for (int i = 0; i < 130; ++i) e.Step(1.0 / 60);
  EXPECT_FALSE(src->isPlaying());
  // A volume above the range is clamped: 3 reads back as 1.
  AudioListener::SetVolume(3);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
}

// A session of hours plays clips without end: the history keeps the newest, and counts stay whole.
TEST(Audio, ThePlayedHistoryIsBoundedAndCountsStayWhole) {
  Engine e;
  e.AddScene(0, "s", [](SceneBuild&) {});
  e.LoadFirstScene(0);
  e.Step(1.0 / 60);
  // More than twice what the history keeps, so old entries have to be dropped while the loop runs.
  const std::size_t total = AudioState::kPlayedKept * 2 + 7;
  for (std::size_t i = 0; i < total; ++i) PlayClipAtPoint(MakeClip("c" + std::to_string(i)), {});
  const AudioState& a = e.audio();
  EXPECT_LE(a.played.size(), AudioState::kPlayedKept);
  EXPECT_EQ(a.PlayedCount(), total);
  // PlayedSince takes a position counted from the first clip ever played, not an index into the
  // kept list. So total - 2 gives the last two names, total gives none, and 0 starts at the oldest
  // entry still held.
  EXPECT_EQ(a.PlayedSince(total - 2),
            (std::vector<std::string>{"c" + std::to_string(total - 2), "c" + std::to_string(total - 1)}));
  EXPECT_EQ(a.PlayedSince(total), std::vector<std::string>{});
  // Clip i is named "c" + i, so the number of dropped entries is also the number in the oldest
  // kept name.
  EXPECT_EQ(a.PlayedSince(0).front(), "c" + std::to_string(a.playedDropped));  // the oldest kept
}

TEST(Gui, ButtonsReportScriptPressesAndClicksAndTheDrawListKeepsItems) {
  Engine e;
  e.AddScene(0, "s", [](SceneBuild& b) { b.engine.CreateObject("P")->AddComponent<Panel>(); });
  e.LoadFirstScene(0);
  e.Step(1.0 / 60);
  // Must be an ASSERT: the next line indexes the second item.
  ASSERT_EQ(e.gui().drawList.size(), 2u);
  EXPECT_EQ(e.gui().drawList[1].text, "Go");
  auto* p = e.Find("P")->GetComponent<Panel>();
  // A scripted press names a button by its text and is handled in the next Step. A text that no
  // button drew ends up in unmatched instead.
  e.gui().presses.push_back("Go");
  e.Step(1.0 / 60);
  EXPECT_EQ(p->pressed, 1);
  e.gui().presses.push_back("Missing");
  e.Step(1.0 / 60);
  EXPECT_EQ(e.gui().unmatched, (std::vector<std::string>{"Missing"}));
  // Button down and button up need a Step each, since the click is made of a press seen in one
  // frame and a release seen in a later one.
  e.inputFeed().PointerGui(50, 30);
  e.inputFeed().mouse[0] = true;
  e.Step(1.0 / 60);
  e.inputFeed().mouse[0] = false;
  e.Step(1.0 / 60);  // released inside: a click
  EXPECT_EQ(p->pressed, 2);
  e.inputFeed().TouchDown(0, 50, 30);
  e.Step(1.0 / 60);
  e.inputFeed().TouchLift(0);
  e.Step(1.0 / 60);  // a finger lifted inside: a tap
  EXPECT_EQ(p->pressed, 3);
  e.inputFeed().TouchDown(0, 50, 30);
  // The finger goes down on the button but has left it before the lift, so the count stays at 3.
  e.inputFeed().TouchMove(0, 600, 400);
  e.Step(1.0 / 60);
  e.inputFeed().TouchLift(0);
  e.Step(1.0 / 60);  // lifted outside: nothing
  EXPECT_EQ(p->pressed, 3);
}

TEST(Ui, ButtonsRunTheirActionsOnlyWhenActiveAndInteractable) {
  Engine e;
  e.AddScene(0, "s", [](SceneBuild& b) {
    auto* t = b.engine.CreateObject("T")->AddComponent<Target>();
    auto* btn = CreateUiObject(b.engine, "LoadLevel level3", nullptr, {0, 0}, {0, 0}, {50, 50}, {100, 40});
    // Binds by operation name; the argument is stored with the button and reaches Target::Load
    // when Press runs.
    btn->AddComponent<Button>()->Bind(t, "LoadLevel", Arg{std::string("level3")});
  });
  e.LoadFirstScene(0);
  e.Step(1.0 / 60);
  auto* btn = e.Find("LoadLevel level3")->GetComponent<Button>();
  auto* t = e.Find("T")->GetComponent<Target>();
  btn->interactable = false;
  EXPECT_FALSE(btn->Press());
  btn->interactable = true;
  EXPECT_TRUE(btn->Press());
  EXPECT_EQ(t->last, "level3");
  ScreenRect r = LayoutRect(btn->gameObject(), 1280, 720);
  EXPECT_FLOAT_EQ(r.x, 0);  // pivot in the middle, 50 px from the bottom-left corner
  // Layout y counts down from the top: the upper edge is 50 + 40/2 = 70 px above the bottom,
  // giving 650. Likewise x is 50 - 100/2 = 0.
  EXPECT_FLOAT_EQ(r.y, 720 - 70);
  EXPECT_FLOAT_EQ(r.w, 100);
}

TEST(Links, TheOpenerGetsTheLinkAsOneArgumentAndIsReaped) {
  // The process id keeps runs side by side apart, and removing the file first means an old result
  // cannot pass for a new one.
  const auto out = std::filesystem::temp_directory_path() / ("hx_opener_" + std::to_string(::getpid()));
  std::filesystem::remove(out);
  // A stand-in opener that writes its arguments; the link's shell characters stay inert.
  const std::string link = "https://example.com/a;touch${IFS}x&b=$(id)";
  const std::string script = out.string() + ".sh";
  {
    // The inner block closes the stream before the script is started; otherwise the text might be
    // unflushed, or the file still open for writing when it is executed.
    std::ofstream f(script);
    // printf repeats its format for each argument, so a link split in two would leave a second '|'
    // in the output.
    f << "#!/bin/sh\nprintf '%s|' \"$@\" > '" << out.string() << "'\n";
  }
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  const int pid = RunOpener(script, link);
  ASSERT_GT(pid, 0);
  // Reaped: the process id stops existing once the opener ends (a zombie would keep it).
  bool gone = false;
  // Waits up to 500 x 10 ms = 5 s. Signal 0 sends nothing and only asks whether the process id
  // exists.
  for (int i = 0; i < 500 && !gone; ++i) {
    gone = ::kill(pid, 0) != 0 && errno == ESRCH;
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(gone);
  std::ifstream in(out);
  std::string got((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(got, link + "|");
  // An opener that cannot be started gives 0, where a started one gives a positive process id.
  EXPECT_EQ(RunOpener("/nonexistent/opener", link), 0);
  std::filesystem::remove(out);
  std::filesystem::remove(script);
}
