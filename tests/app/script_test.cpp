/*
 * Runs short command scripts against headless sessions and compares exit codes, output and error
 * texts with what is expected. Fixture registers three small scenes whose components leave visible
 * traces: Describe supplies the fields that scripts read, and Operations the names that buttons
 * and `call` use. RunHx starts a session on one of them, hands the script to RunScript under the
 * name t.hx and returns what came out, which is why the messages begin with t.hx and a line. In
 * these tests 0 means success, 2 a script or option that cannot be accepted, and 3 a command or
 * expectation that failed while running. Only one engine may exist at a time, so each session is
 * closed before the next is made.
 */
#include "app/script.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/session.hpp"
#include "common/headless_session.hpp"
#include "common/recorder.hpp"
#include "platform/audio/audio.hpp"
#include "platform/engine/physics_bridge.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/input/input.hpp"
#include "platform/kits/damageable.hpp"
#include "platform/kits/view_aim.hpp"
#include "platform/ui/gui.hpp"
#include "platform/ui/ui.hpp"

using namespace heliops;
using hx::Engine;
using hx::GameObject;

namespace {

// A small menu: a counter text bumped by a button, a spinning cube, a timed operation.
struct Menu : hx::Component {
  HX_COMPONENT(Menu)
 public:
  hx::Ref<GameObject> counter;
  int clicks = 0;
  // Leaves one trace for each kind of expectation: the text, the store, the sounds and the log.
  // The count goes up first, so all of them show the new number.
  void Click() {
    ++clicks;
    // Both the reference and the Text lookup may come up empty; the click is then still counted,
    // stored and logged.
    if (auto* t = counter ? counter->GetComponent<hx::Text>() : nullptr) t->text = std::to_string(clicks);
    hx::PlayerPrefs::SetInt("clicks", clicks);
    hx::PlayClipAtPoint(hx::MakeClip("click"), {});
    hx::Debug("clicked " + std::to_string(clicks));
  }
  // The tests reach this through `call Cube Go`, because the button bound to it is locked.
  void Go() { hx::SceneManager::LoadScene("second"); }
  void Update() override {
    if (hx::Input::GetKeyDown("Escape")) hx::Debug("back key");
    // Scaled by the frame time, so the turn depends on time passed and not on the number of
    // frames: half a second adds 45. This also puts a steadily changing value into the scene.
    transform().Rotate({0, 90 * hx::Time::deltaTime(), 0});
  }
  // Bind and `call` look the operations up by these strings, so renaming one here breaks the scene
  // and the scripts.
  void Operations(hx::Ops& ops) override {
    ops.Add("Click", &Menu::Click);
    ops.Add("Go", &Menu::Go);
  }
  // Scripts read these as Menu.clicks and Menu.counter; the reference is shown as the path of its
  // object, Canvas/Panel/counter.
  void Describe(hx::Fields& f) override {
    f.Field("clicks", clicks);
    f.Field("counter", counter);
  }
};

// Takes hits and remembers the last one.
struct Target : hx::Component, hx::kits::Damageable {
  HX_COMPONENT(Target)
 public:
  int hp = 100;
  std::string killer = "none";
  // Keeps the attacker's path as text instead of a pointer, so nothing dangles if that object
  // goes. A null attacker is reported as "none", and hp may fall below zero.
  void ApplyDamage(int damage, GameObject* by) override {
    hp -= damage;
    killer = by ? by->path() : "none";
  }
  void Describe(hx::Fields& f) override {
    f.Field("hp", hp);
    f.Field("killer", killer);
  }
};

// Keeps the point it is told to aim at, not a direction, so after `aim Pad` a script reads back
// the pad's own position: x 0 and z 10.
struct Look : hx::Component, hx::kits::Aimable {
  HX_COMPONENT(Look)
 public:
  float x = 0, y = 0, z = 0;
  void AimAt(hx::Vec3 p) override { x = p.x, y = p.y, z = p.z; }
  void Describe(hx::Fields& f) override {
    f.Field("x", x);
    f.Field("y", y);
    f.Field("z", z);
  }
};

struct Hud : hx::Component {
  HX_COMPONENT(Hud)
 public:
  bool paused = false;
  void OnGUI() override {
    // Draws no text, and the dump's GUI list is expected to hold the label and the button only.
    hx::GUI::DrawTexture({0, 0, 10, 10}, {});
    hx::GUI::Label({0, 0, 100, 20}, paused ? "PAUSED" : "Score 3");
    // The label above is drawn before the click is handled, so the pass that takes the click still
    // shows the old text. The new one comes with the next pass, which is why the script waits two
    // frames after `gui Pause`.
    if (hx::GUI::Button({0, 30, 100, 20}, paused ? "Resume" : "Pause")) paused = !paused;
  }
  void Describe(hx::Fields& f) override { f.Field("paused", paused); }
};

// Counts arrivals, not time spent inside: the body has to leave and come back for a second one.
struct Pad : hx::Component {
  HX_COMPONENT(Pad)
 public:
  int entered = 0;
  void OnTriggerEnter(GameObject&) override { ++entered; }
  void Describe(hx::Fields& f) override { f.Field("entered", entered); }
};

// Targets, a player with a view, a GUI, and a helicopter that walls stop, with a landing pad
// behind the wall.
void Arena(hx::SceneBuild& b) {
  Engine& en = b.engine;
  en.CreateObject("Shooter");
  GameObject* first = nullptr;
  // The two tanks share a name, so scripts must write Tank#0 and Tank#1.
  for (int i = 0; i < 2; ++i) {
    GameObject* t = en.CreateObject("Tank");
    t->tag = "Enemy";
    t->AddComponent<Target>();
    if (!first) first = t;
  }
  // Has no Target of its own, so damage aimed at it must find the one on its parent, the first
  // tank.
  GameObject* turret = en.CreateObject("Turret", first);
  turret->tag = "Enemy";  // part of the first tank: hit through it, once
  // Carries the tag but cannot take damage: `damage Rock` fails on it, while `damage-tag Enemy`
  // passes over it.
  en.CreateObject("Rock")->tag = "Enemy";
  GameObject* player = en.CreateObject("Hero");
  player->tag = "Player";
  // The view sits on a child while the Player tag is on the parent, so `aim` has to search below
  // the tagged object.
  en.CreateObject("Eye", player)->AddComponent<Look>();
  en.CreateObject("Hud")->AddComponent<Hud>();
  GameObject* wall = en.CreateObject("Wall");
  // Stands at z 5, between the helicopter and the pad at z 10.
  wall->transform().SetPosition({0, 0, 5});
  wall->AddComponent<hx::Collider>()->shapes = {hx::Collider::Box({20, 20, 1})};
  GameObject* heli = en.CreateObject("Heli");
  heli->AddComponent<hx::Collider>()->shapes = {hx::Collider::Box({1, 1, 1})};
  auto* rb = heli->AddComponent<hx::Rigidbody>();
  // A kinematic body is moved by code and not by forces, and would normally pass through walls;
  // the next flag makes static colliders stop it. `place` must therefore jump and not sweep.
  rb->isKinematic = true;
  rb->blockedByStatic = true;
  GameObject* pad = en.CreateObject("Pad");
  pad->transform().SetPosition({0, 0, 10});
  auto* pc = pad->AddComponent<hx::Collider>();
  pc->shapes = {hx::Collider::Box({4, 4, 4})};
  // A trigger reports bodies that enter without holding them back; as a solid box the pad would
  // never receive OnTriggerEnter.
  pc->isTrigger = true;
  pad->AddComponent<Pad>();
}

// Index 0 is where a run starts when no scene is named, so scripts without one run in "first".
void Fixture(Engine& e) {
  e.AddScene(0, "first", [](hx::SceneBuild& b) {
    Engine& en = b.engine;
    GameObject* canvas = en.CreateObject("Canvas");
    GameObject* panel = hx::CreateUiObject(en, "Panel", canvas, {0, 0}, {1, 1}, {}, {});
    GameObject* count = hx::CreateUiObject(en, "counter", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 40});
    count->AddComponent<hx::Text>()->text = "0";
    GameObject* cube = en.CreateObject("Cube");
    // Together with the first APC below this makes two objects tagged "cub", the number that
    // `expect count cub 2` checks.
    cube->tag = "cub";
    auto* m = cube->AddComponent<Menu>();
    m->counter = count->ref();
    GameObject* btn = hx::CreateUiObject(en, "Click", panel, {0.5f, 0}, {0.5f, 0}, {0, 60}, {200, 60});
    btn->AddComponent<hx::Button>()->Bind(m, "Click");
    GameObject* locked = hx::CreateUiObject(en, "Go", panel, {0.5f, 0}, {0.5f, 0}, {0, 160}, {200, 60});
    auto* lb = locked->AddComponent<hx::Button>();
    lb->Bind(m, "Go");
    // Pressing this button is refused with code 3, though the operation behind it stays open to
    // `call`.
    lb->interactable = false;
    // Two root objects of one name make plain APC ambiguous, while APC#1 is the second. Only the
    // first carries the tag.
    en.CreateObject("APC")->tag = "cub";
    en.CreateObject("APC");
  });
  e.AddScene(1, "second", [](hx::SceneBuild& b) { b.engine.CreateObject("Second"); });
  e.AddScene(2, "arena", Arena);
}

struct Result {
  int code;
  std::string out, err;
};

// Runs one script in a new session and returns its code and both outputs. An empty scene name
// means the default start scene.
Result RunHx(const std::string& script, const std::string& scene = "") {
  std::ostringstream out, err;
  int rc;
  {
    // The block closes the session before the result is built, so calls can follow one another
    // with one engine at a time.
    testing_support::HeadlessSession run("script");
    // A fixed seed lets two runs of the same script be compared byte by byte. The options and
    // scenes have to be set before Start.
    run.options.seed = 7;
    run.options.scene = scene;
    run.scenes = Fixture;
    rc = run.Start(err);
    // A code of 0 or more from Start is already the exit code, and the script is then not run.
    if (rc < 0) rc = RunScript(run.session(), script, "t.hx", out, err);
  }
  return {rc, out.str(), err.str()};
}
}  // namespace

TEST(Script, SyntaxErrorsNameTheLineAndExit2) {
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"frames 1\nfly away\n", "t.hx:2: unknown command 'fly'"},
      {"frames two\n", "t.hx:1: bad number 'two'"},
      {"# fine\n\nexpect text Panel \"unclosed\n", "t.hx:3: unmatched quote"},
      {"set cash int 1.5\n", "t.hx:1: bad number '1.5'"},
      {"expect nonsense x\n", "t.hx:1: unknown expectation 'nonsense'"},
      {"touch 0 10\n", "t.hx:1: wrong number of words for 'touch'"},
  };
  for (const auto& c : cases) {
    Result r = RunHx(c.script);
    EXPECT_EQ(r.code, 2) << c.script;
    // The whole error output is compared, so a second message or a missing line end would fail
    // too.
    EXPECT_EQ(r.err, std::string(c.message) + "\n") << c.script;
  }
}

TEST(Script, PathsMustMatchExactlyOneObjectOrExit3) {
  Result none = RunHx("frames 1\npress Nowhere\n");
  EXPECT_EQ(none.code, 3);
  EXPECT_EQ(none.err, "t.hx:2: no object matches Nowhere\n");
  // Two matches are an error; the command does not settle for the first.
  Result many = RunHx("frames 1\nexpect active APC\n");
  EXPECT_EQ(many.code, 3);
  EXPECT_EQ(many.err, "t.hx:2: 2 objects match APC\n");
  // The end of a path is enough: Panel/Click finds Canvas/Panel/Click.
  EXPECT_EQ(RunHx("frames 1\nexpect active APC#1\nexpect active Panel/Click\n").code, 0);
  Result locked = RunHx("frames 1\npress Panel/Go\n");
  EXPECT_EQ(locked.code, 3);
  EXPECT_EQ(locked.err, "t.hx:2: button Panel/Go is not interactable\n");
}

// Both presses reach the same button, once by name and once by a longer path, hence the count of
// 2. `key Escape` needs a frame afterwards, because Menu looks for the key in Update.
TEST(Script, CommandsDriveTheGameAndExpectationsCheckIt) {
  Result r = RunHx(R"(# a whole small session
frames 1
press Click
press Panel/Click
expect text counter "2"
expect store clicks 2
expect store missing absent
expect sound click
expect log "clicked 2"
expect no-log "clicked 3"
expect field Cube Menu.clicks 2
expect field Cube Menu.counter Canvas/Panel/counter
expect count cub 2
expect not-interactable Go
key Escape
frames 1
expect log "back key"
set cash float 2.5
expect store cash 2.5
call Cube Go
until-scene second 1
expect scene second
expect timescale 1
)");
  EXPECT_EQ(r.code, 0) << r.err;
  // No click comes first, so the counter still shows the "0" from the scene.
  Result failing = RunHx("frames 1\nexpect text counter \"9\"\n");
  EXPECT_EQ(failing.code, 3);
  EXPECT_EQ(failing.err, "t.hx:2: expected text \"9\", got \"0\"\n");
  // Nothing loads the second scene here, so the wait runs out after half a second and fails
  // instead of hanging.
  Result timeout = RunHx("until-scene second 0.5\n");
  EXPECT_EQ(timeout.code, 3);
}

TEST(Script, DumpShowsStateAndWhatHappenedSinceTheLastDump) {
  // Nothing happens between the two dumps, so a sound or log line in the second would be left over
  // from the first.
  Result r = RunHx("frames 1\npress Click\ndump counter\ndump counter\n");
  ASSERT_EQ(r.code, 0) << r.err;
  std::istringstream lines(r.out);
  std::string first, second;
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_NE(first.find("\"scene\":\"first\""), std::string::npos);
  EXPECT_NE(first.find("{\"path\":\"Canvas/Panel/counter\",\"active\":true,"), std::string::npos) << first;
  EXPECT_NE(first.find("\"text\":\"1\""), std::string::npos);
  EXPECT_NE(first.find("\"store\":{\"clicks\":1}"), std::string::npos);
  EXPECT_NE(first.find("\"sounds\":[\"click\"]"), std::string::npos);
  EXPECT_NE(first.find("\"log\":[\"clicked 1\"]"), std::string::npos);
  // Sounds and log lines are handed out once and start empty after a dump, unlike the text and the
  // store, which describe the present state.
  EXPECT_NE(second.find("\"sounds\":[]"), std::string::npos);
  EXPECT_NE(second.find("\"log\":[]"), std::string::npos);
}

TEST(Script, SameScriptAndSeedGiveByteIdenticalOutput) {
  // Covers what could differ between runs: the cube's turn over time, input, a click and a change
  // of scene, with a dump before and after the change.
  const char* script = "frames 3\nkey Escape\npress Click\nseconds 0.5\ndump\ncall Cube Go\nframes 2\ndump\n";
  Result a = RunHx(script);
  Result b = RunHx(script);
  ASSERT_EQ(a.code, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  // Two empty outputs would be equal as well, so there must be some.
  EXPECT_FALSE(a.out.empty());
}

TEST(Session, UnknownStartSceneExitsWithAClearMessage) {
  testing_support::ScratchDir dir("session");
  Options o = testing_support::HeadlessOptions(dir.path);
  o.scene = "nowhere";
  std::ostringstream err;
  {
    Session s(o, Fixture);  // one engine at a time
    EXPECT_EQ(s.Start(err), 2);
    EXPECT_EQ(err.str(), "heliops: --scene nowhere: no such scene in the build list.\n");
  }
  Options byIndex = o;
  // A scene given as digits is taken as its build index: 1 is "second".
  byIndex.scene = "1";
  Session s2(byIndex, Fixture);
  EXPECT_EQ(s2.Start(err), -1);
  s2.Frame();
  EXPECT_EQ(s2.engine().activeSceneName(), "second");
}

// In the first case Tank#0 goes from 100 to 70, to 60 through its turret, and to 59 by tag: one
// point, though tank and turret both carry it. Tank#1 goes from 100 to 95 and then 94. A tag that
// nobody carries is no error for `damage-tag`.
TEST(Script, DamagePlaceAimAndGuiActOnTheArena) {
  struct Case {
    const char* what;
    // In the second case the pad still counts 0 right after the `place`, since a trigger is
    // noticed only when frames run. Moving to Shooter in between takes the helicopter off the pad,
    // so the next landing counts again.
    const char* script;
  } cases[] = {
      {"damage with and without a killer, through a part, and by tag once a body",
       R"(frames 1
damage Tank#0 30 Shooter
expect field Tank#0 Target.hp 70
expect field Tank#0 Target.killer Shooter
damage Tank#1 5
expect field Tank#1 Target.killer none
damage Turret 10
expect field Tank#0 Target.hp 60
damage-tag Enemy 1 Hero/Eye
expect field Tank#0 Target.hp 59
expect field Tank#1 Target.hp 94
expect field Tank#1 Target.killer Hero/Eye
damage-tag Nobody 1
)"},
      {"a place jumps the wall the helicopter cannot fly through, and the pad sees it land",
       R"(frames 3
place Heli 0 0 10
expect field Pad Pad.entered 0
frames 2
expect field Pad Pad.entered 1
place Heli Shooter
frames 2
place Heli Pad
frames 2
expect field Pad Pad.entered 2
)"},
      {"aim turns the player's view to the object",
       R"(frames 1
aim Pad
expect field Hero/Eye Look.z 10
expect field Hero/Eye Look.x 0
)"},
      {"the GUI list is the last pass's labels and buttons",
       R"(frames 1
expect gui "Score 3"
expect gui "Pause"
expect no-gui "Resume"
gui Pause
frames 2
expect gui "PAUSED"
expect gui "Resume"
expect no-gui "Pause"
)"},
  };
  for (const auto& c : cases) {
    Result r = RunHx(c.script, "arena");
    // The failed expectation's line is in r.err; `what` tells which case it belongs to.
    EXPECT_EQ(r.code, 0) << c.what << "\n" << r.err;
  }
}

TEST(Script, PlaceMovesTheObjectAndItsBodyAndDumpsListTheGui) {
  // The frames after the `place` matter: if only the object had moved and not its body, the
  // physics could pull it back before the dump.
  Result r = RunHx("frames 3\nplace Heli 0 0 10\nframes 3\ndump Heli Hud\n", "arena");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("{\"path\":\"Heli\",\"active\":true,\"pos\":[0.0,0.0,10.0]"), std::string::npos) << r.out;
  // The closing brackets are part of the search, so the list must hold exactly these two entries
  // and end the dump.
  EXPECT_NE(r.out.find("\"gui\":[\"Score 3\",\"Pause\"]}"), std::string::npos) << r.out;
}

// Code 2 is for lines whose words are wrong in themselves, whatever the scene; code 3 is for those
// that fail against the objects present, so these scripts run a frame first.
TEST(Script, NewCommandsFailClearly) {
  struct Case {
    const char* script;
    // The empty name picks the first scene, which has no object tagged Player; that is what makes
    // `aim` fail there.
    const char* scene;
    int code;
    const char* message;
  } cases[] = {
      {"frames 1\ndamage Rock 1\n", "arena", 3, "t.hx:2: Rock has no damage component"},
      {"frames 1\ndamage Tank#0 1 Nobody\n", "arena", 3, "t.hx:2: no object matches Nobody"},
      {"frames 1\ndamage-tag Enemy 1 Nobody\n", "arena", 3, "t.hx:2: no object matches Nobody"},
      {"damage Tank#0 1.5\n", "arena", 2, "t.hx:1: bad number '1.5'"},
      {"damage Tank#0 2147483648\n", "arena", 2,
       "t.hx:1: number out of range '2147483648' (a whole number from -2147483648 to 2147483647)"},
      {"place Heli 1 2\n", "arena", 2, "t.hx:1: wrong number of words for 'place'"},
      {"place Heli 1 2 z\n", "arena", 2, "t.hx:1: bad number 'z'"},
      {"frames 1\nplace Heli Nowhere\n", "arena", 3, "t.hx:2: no object matches Nowhere"},
      {"frames 1\naim Cube\n", "", 3, "t.hx:2: no active object tagged Player to aim with"},
      {"frames 1\ncall Cube Gone\n", "", 3, "t.hx:2: no component of Cube has an operation Gone"},
      {"frames 1\nexpect gui \"Nope\"\n", "arena", 3, "t.hx:2: expected gui \"Nope\", got no such label or button"},
      {"frames 1\nexpect no-gui \"Pause\"\n", "arena", 3, "t.hx:2: expected no gui \"Pause\", got it was drawn"},
      {"expect gui\n", "arena", 2, "t.hx:1: wrong number of words for 'expect gui'"},
  };
  for (const auto& c : cases) {
    Result r = RunHx(c.script, c.scene);
    EXPECT_EQ(r.code, c.code) << c.script;
    EXPECT_EQ(r.err, std::string(c.message) + "\n") << c.script;
  }
}

// Numbers that would overflow where the command converts them, and words no number is made of.
TEST(Script, NumbersOutOfRangeAreSyntaxErrors) {
  // All digits, so it serves three ways: as a number far out of range, as an unknown command and,
  // further down, as a path.
  const std::string longWord(5000, '7');
  // Numbers that are well formed but too large are told apart from words that are no number, such
  // as nan or 1e3 where a whole number is needed. Long words are quoted up to 60 bytes with their
  // full length. In the last case byte 60 is the first half of a two-byte character, so the quote
  // stops at 59 of the 61 bytes.
  struct Case {
    std::string script;
    std::string message;
  } cases[] = {
      {"seconds 1e19\n", "t.hx:1: number out of range '1e19' (a number from 0 to 1e+07)"},
      {"seconds 1e400\n", "t.hx:1: number out of range '1e400' (a number from 0 to 1e+07)"},
      {"until-scene second -1\n", "t.hx:1: number out of range '-1' (a number from 0 to 1e+07)"},
      {"frames -1\n", "t.hx:1: number out of range '-1' (a whole number from 0 to 1000000000)"},
      {"frames 1e3\n", "t.hx:1: bad number '1e3'"},
      {"touch 1e300 1 1\n", "t.hx:1: number out of range '1e300' (a whole number from 0 to 9999)"},
      {"touch 0 1e300 1\n", "t.hx:1: number out of range '1e300' (a number from -1e+06 to 1e+06)"},
      {"mouse 5 nan\n", "t.hx:1: bad number 'nan'"},
      {"axis Horizontal inf\n", "t.hx:1: bad number 'inf'"},
      {"mouse-down 3\n", "t.hx:1: number out of range '3' (a whole number from 0 to 2)"},
      {"screen 1e300 1e300\n", "t.hx:1: number out of range '1e300' (a whole number from 1 to 16384)"},
      {"screen 0 720\n", "t.hx:1: number out of range '0' (a whole number from 1 to 16384)"},
      {"set x int 4294967297\n",
       "t.hx:1: number out of range '4294967297' (a whole number from -2147483648 to 2147483647)"},
      {"set x float 1e39\n", "t.hx:1: number out of range '1e39' (a number from -3.40282e+38 to 3.40282e+38)"},
      {"damage Cube 1e38\n", "t.hx:1: number out of range '1e38' (a whole number from -2147483648 to 2147483647)"},
      {"place Cube 0 1e30 0\n", "t.hx:1: number out of range '1e30' (a number from -1e+07 to 1e+07)"},
      {"expect count cub -2\n", "t.hx:1: number out of range '-2' (a whole number from 0 to 1000000000)"},
      {"expect store cash 1e999\n",
       "t.hx:1: number out of range '1e999' (a number from -1.79769e+308 to 1.79769e+308)"},
      {"frames " + longWord + "\n", "t.hx:1: number out of range '" + longWord.substr(0, 60) +
                                        "... (5000 bytes)' (a whole number from 0 to 1000000000)"},
      {"frames 1\n" + longWord + "\n", "t.hx:2: unknown command '" + longWord.substr(0, 60) + "... (5000 bytes)'"},
      {"frames 1\n\"" + std::string(59, 'x') + "\xC3\xA9\"\n",
       "t.hx:2: unknown command '" + std::string(59, 'x') + "... (61 bytes)'"},  // not cut inside a character
  };
  for (const auto& c : cases) {
    Result r = RunHx(c.script);
    // Shortened, so that a failure does not print the 5000-byte word.
    EXPECT_EQ(r.code, 2) << c.script.substr(0, 80);
    EXPECT_EQ(r.err, c.message + "\n") << c.script.substr(0, 80);
  }
  // Numbers in range still pass, with a byte-order mark before the first line and an over-long path
  // failing with a bounded quote.
  Result fine =
      RunHx("\xEF\xBB\xBFscreen 800 600\nset x int -2147483648\nset y float +2.5\nframes 1\nexpect store y 2.5\n");
  // Also shows that the lowest int is accepted and that a number may have a plus sign.
  EXPECT_EQ(fine.code, 0) << fine.err;
  Result path = RunHx("frames 1\npress " + longWord + "\n");
  // As a path the long word is valid syntax, so it fails with 3 while running and not with 2.
  EXPECT_EQ(path.code, 3);
  EXPECT_EQ(path.err, "t.hx:2: no object matches " + longWord.substr(0, 60) + "... (5000 bytes)\n");
}

TEST(Session, AScriptThatIsNoReadableFileFailsClearly) {
  const auto dir = std::filesystem::temp_directory_path() / ("heliops_scriptdir_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  struct Case {
    std::string script;
    std::string message;
  } cases[] = {
      {dir.string(), "heliops: the script " + dir.string() + " is a folder, not a file\n"},
      {(dir / "missing.hx").string(), "heliops: cannot read the script " + (dir / "missing.hx").string() + "\n"},
  };
  for (const auto& c : cases) {
    Options o = testing_support::HeadlessOptions(dir.string());
    o.script = c.script;
    std::ostringstream out, err;
    Session s(o, Fixture);
    // Start succeeds even with an unusable script; it is RunHeadless that reports it, with code 2.
    ASSERT_EQ(s.Start(err), -1);
    EXPECT_EQ(s.RunHeadless(out, err), 2) << c.script;
    EXPECT_EQ(err.str(), c.message);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

// A script's "#!" line gives the options it was written for; the command line's own win.
TEST(Options, AScriptsFirstLineFillsInTheOptionsTheCommandLineLeavesOut) {
  const auto file = std::filesystem::temp_directory_path() / ("heliops_hashbang_" + std::to_string(::getpid()) + ".hx");
  // The cases in turn: the first line fills in the options, the command line wins over it even
  // behind a byte-order mark, an ordinary comment changes nothing, and two faulty lines are
  // refused, the last for using --data-dir, which is not accepted there.
  struct Case {
    std::string firstLine;
    std::vector<std::string> args;
    // -1 means parsed, go on; for any other code the scene, seed and platform below are not
    // compared.
    int code;
    std::string scene;
    uint64_t seed;
    hx::Platform platform;
    std::string err;
  } cases[] = {
      {"#! --scene level2 --seed 9 --platform android --dt 0.02", {}, -1, "level2", 9, hx::Platform::Android, ""},
      {"\xEF\xBB\xBF#! --scene level2 --seed 9",
       {"--seed", "3", "--scene", "mainmenu"},
       -1,
       "mainmenu",
       3,
       hx::Platform::Linux,
       ""},
      {"# an ordinary comment", {}, -1, "", 0, hx::Platform::Linux, ""},
      {"#! --scene", {}, 2, "", 0, hx::Platform::Linux, "heliops: " + file.string() + ":1: --scene: 1 required"},
      {"#! --data-dir /",
       {},
       2,
       "",
       0,
       hx::Platform::Linux,
       "heliops: " + file.string() + ":1: The following argument"},
  };
  for (const auto& c : cases) {
    // Opening the file empties it, so one path serves all cases, and the temporary stream closes
    // it before the options are parsed.
    std::ofstream(file) << c.firstLine << "\nframes 1\n";
    std::vector<std::string> args{"heliops"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.insert(args.end(), {"--script", file.string()});
    std::vector<char*> argv;
    // The pointers lead into args, so they are gathered only after the last insert, which could
    // move the strings.
    for (auto& a : args) argv.push_back(a.data());
    Options o;
    std::ostringstream out, err;
    EXPECT_EQ(ParseOptions(static_cast<int>(argv.size()), argv.data(), o, out, err), c.code) << c.firstLine;
    if (c.code >= 0) {
      // rfind from position 0 matches at the start only, which makes this a prefix test; c.err
      // gives just the beginning of the message.
      EXPECT_EQ(err.str().rfind(c.err, 0), 0u) << err.str();
      continue;
    }
    EXPECT_EQ(o.scene, c.scene) << c.firstLine;
    EXPECT_EQ(o.seed, c.seed) << c.firstLine;
    EXPECT_EQ(o.platform, c.platform) << c.firstLine;
  }
  std::error_code ec;
  std::filesystem::remove(file, ec);
}
