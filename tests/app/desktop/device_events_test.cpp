// From an SDL event to the game: clicks on retained buttons, keys, virtual fingers, focus.
// Built only with the desktop front end (HELIOPS_DESKTOP=ON).
#ifdef HELIOPS_HAS_DESKTOP
#include <gtest/gtest.h>

#include "app/desktop/testing.hpp"
#include "desktop_fixture.hpp"
#include "platform/input/input.hpp"

namespace {

// Pushes device events into a running desktop session, one step per callback, and checks what a
// game component saw of them. Build adds a Watcher to the fixture scene and binds the Resume
// button to it; the Watcher notes everything in one shared Seen, which outlives the engine and so
// can be read after the run. It must be cleared before a run starts. A separate test checks when a
// link opener is installed.
struct Seen {
  int resumes = 0;
  bool escape = false;
  float vertical = 0;
  bool forwardFinger = false;
  hx::Vec2 forwardAt;
  std::vector<bool> pauses;
};
Seen& seen() {
  static Seen s;
  return s;
}

class Watcher : public hx::Component {
  HX_COMPONENT(Watcher)
 public:
  void Resume() { ++seen().resumes; }
  void Update() override {
    if (hx::Input::GetKeyDown("Escape")) seen().escape = true;
    // Keeps the peak, because the axis falls back once the key is released, well before the run
    // ends.
    seen().vertical = std::max(seen().vertical, hx::Input::GetAxis("Vertical"));
    for (const hx::Touch& t : hx::Input::touches())
      if (t.fingerId == 1001) {
        seen().forwardFinger = true;
        seen().forwardAt = t.position;
      }
  }
  void OnApplicationPause(bool p) override { seen().pauses.push_back(p); }
  // Publishes the method under the name that Build passes to the button's Bind.
  void Operations(hx::Ops& ops) override { ops.Add("Resume", &Watcher::Resume); }
};

// The fixture reads its options while building, so the pause menu is switched on just before and
// all options are reset just after, keeping them out of other scenes.
void Build(hx::SceneBuild& b) {
  desktop_test::Fixture().pauseMenu = true;
  desktop_test::BuildFixture(b);
  desktop_test::Fixture() = {};
  auto* w = b.engine.CreateObject("Watcher")->AddComponent<Watcher>();
  for (hx::GameObject* o : b.engine.AllObjects())
    if (o->name == "Resume") o->GetComponent<hx::Button>()->Bind(w, "Resume");
}

}  // namespace

TEST(DeviceEvents, ClicksKeysFingersAndFocusReachTheGame) {
  seen() = {};
  desktop_test::ScratchDir dir("events");
  heliops::Options o = testing_support::HeadlessOptions(dir.path);
  // The last event is pushed at step 11, which leaves a frame for it to arrive.
  o.frames = 12;
  std::ostringstream out, err;
  heliops::Session s(o, [](hx::Engine& e) { e.AddScene(0, "fixture", Build); });
  ASSERT_LT(s.Start(err), 0);
  int frame = 0;
  int rc = heliops::desktop::RunDesktopWith(s, out, err, [&] {
    using namespace heliops::desktop;
    switch (++frame) {
      case 1:
        PushMouseButton(640, 360, true);
        break;  // on the Resume button
      case 2:
        PushMouseButton(640, 360, false);
        break;
      case 3:
        PushMouseButton(640, 360, true);
        break;  // down on it, up elsewhere: no click
      case 4:
        PushMouseButton(10, 10, false);
        break;
      case 5:
        PushKey("Escape", true);
        break;
      case 6:
        PushKey("Escape", false);
        break;
      // Step 8 pushes nothing, so both keys stay held until step 9.
      case 7:  // forward and tilt are keys of their own
        PushKey("W", true);
        PushKey("Up", true);
        break;
      case 9:
        PushKey("W", false);
        PushKey("Up", false);
        break;
      case 10:
        PushFocus(false);
        break;
      case 11:
        PushFocus(true);
        break;
      default:
        break;
    }
  });
  if (rc == 1) GTEST_SKIP() << "no off-screen OpenGL here: " << err.str();
  ASSERT_EQ(rc, 0) << err.str();
  // Steps 1 and 2 make the one click; the press in step 3 is released away from the button and
  // adds none.
  EXPECT_EQ(seen().resumes, 1);
  EXPECT_TRUE(seen().escape);
  EXPECT_EQ(seen().vertical, 1);
  ASSERT_TRUE(seen().forwardFinger);  // W rests a finger on the drawn forward button
  // The forward button is drawn at (40, 520) and is 140 wide and high, so its centre is (110, 590)
  // from the top. Touches count y from the bottom: 720 - 590 = 130.
  EXPECT_EQ(seen().forwardAt.x, 110);
  EXPECT_EQ(seen().forwardAt.y, 720 - 590);
  EXPECT_EQ(seen().pauses, (std::vector<bool>{true, false}));
}

TEST(DesktopLinks, APlayersWindowOpensLinksWithTheSystemOpenerAndOtherRunsOnlyRecord) {
  const struct {
    const char* name;
    bool offScreen;
    const char* script;
    bool opens;
  } cases[] = {
      {"window", false, "", true},
      {"off-screen", true, "", false},
      {"scripted window", false, "run.hx", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh services for each case, so an opener set by one cannot show up in the next.
    hx::ServicesState services;
    heliops::Options o;
    o.script = c.script;
    heliops::WireLinkOpener(services, o, c.offScreen);
    // Only the presence of an opener is tested; it is never called, so the test opens no link.
    EXPECT_EQ(static_cast<bool>(services.opener), c.opens);
  }
}
#endif  // HELIOPS_HAS_DESKTOP
