#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <unistd.h>

#include "app/script.hpp"
#include "app/session.hpp"
#include "common/recorder.hpp"
#include "platform/audio/audio.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/input/input.hpp"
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
  void Click() {
    ++clicks;
    if (auto* t = counter ? counter->GetComponent<hx::Text>() : nullptr) t->text = std::to_string(clicks);
    hx::PlayerPrefs::SetInt("clicks", clicks);
    hx::PlayClipAtPoint(hx::MakeClip("click"), {});
    hx::Debug("clicked " + std::to_string(clicks));
  }
  void Go() { hx::SceneManager::LoadScene("second"); }
  void Update() override {
    if (hx::Input::GetKeyDown("Escape")) hx::Debug("back key");
    transform().Rotate({0, 90 * hx::Time::deltaTime(), 0});
  }
  void Operations(hx::Ops& ops) override {
    ops.Add("Click", &Menu::Click);
    ops.Add("Go", &Menu::Go);
  }
  void Describe(hx::Fields& f) override {
    f.Field("clicks", clicks);
    f.Field("counter", counter);
  }
};

void Fixture(Engine& e) {
  e.AddScene(0, "first", [](hx::SceneBuild& b) {
    Engine& en = b.engine;
    GameObject* canvas = en.CreateObject("Canvas");
    GameObject* panel = hx::CreateUiObject(en, "Panel", canvas, {0, 0}, {1, 1}, {}, {});
    GameObject* count = hx::CreateUiObject(en, "counter", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 40});
    count->AddComponent<hx::Text>()->text = "0";
    GameObject* cube = en.CreateObject("Cube");
    cube->tag = "cub";
    auto* m = cube->AddComponent<Menu>();
    m->counter = count->ref();
    GameObject* btn = hx::CreateUiObject(en, "Click", panel, {0.5f, 0}, {0.5f, 0}, {0, 60}, {200, 60});
    btn->AddComponent<hx::Button>()->Bind(m, "Click");
    GameObject* locked = hx::CreateUiObject(en, "Go", panel, {0.5f, 0}, {0.5f, 0}, {0, 160}, {200, 60});
    auto* lb = locked->AddComponent<hx::Button>();
    lb->Bind(m, "Go");
    lb->interactable = false;
    en.CreateObject("APC")->tag = "cub";
    en.CreateObject("APC");
  });
  e.AddScene(1, "second", [](hx::SceneBuild& b) { b.engine.CreateObject("Second"); });
}

struct Result {
  int code;
  std::string out, err;
};

Result RunHx(const std::string& script) {
  // CTest runs cases in parallel processes: each run gets a folder of its own.
  static int runs = 0;
  Options o;
  o.headless = true;
  o.dataDir = (std::filesystem::temp_directory_path() /
               ("heliops_script_" + std::to_string(::getpid()) + "_" + std::to_string(runs++)))
                  .string();
  std::error_code ec;
  std::filesystem::remove_all(o.dataDir, ec);
  o.config = o.dataDir + "/none.json";
  o.seed = 7;
  std::ostringstream out, err;
  int rc;
  {
    Session s(o, Fixture);
    rc = s.Start(err);
    if (rc < 0) rc = RunScript(s, script, "t.hx", out, err);
  }
  std::filesystem::remove_all(o.dataDir, ec);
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
    EXPECT_EQ(r.err, std::string(c.message) + "\n") << c.script;
  }
}

TEST(Script, PathsMustMatchExactlyOneObjectOrExit3) {
  Result none = RunHx("frames 1\npress Nowhere\n");
  EXPECT_EQ(none.code, 3);
  EXPECT_EQ(none.err, "t.hx:2: no object matches Nowhere\n");
  Result many = RunHx("frames 1\nexpect active APC\n");
  EXPECT_EQ(many.code, 3);
  EXPECT_EQ(many.err, "t.hx:2: 2 objects match APC\n");
  EXPECT_EQ(RunHx("frames 1\nexpect active APC#1\nexpect active Panel/Click\n").code, 0);
  Result locked = RunHx("frames 1\npress Panel/Go\n");
  EXPECT_EQ(locked.code, 3);
  EXPECT_EQ(locked.err, "t.hx:2: button Panel/Go is not interactable\n");
}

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
  Result failing = RunHx("frames 1\nexpect text counter \"9\"\n");
  EXPECT_EQ(failing.code, 3);
  EXPECT_EQ(failing.err, "t.hx:2: expected text \"9\", got \"0\"\n");
  Result timeout = RunHx("until-scene second 0.5\n");
  EXPECT_EQ(timeout.code, 3);
}

TEST(Script, DumpShowsStateAndWhatHappenedSinceTheLastDump) {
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
  EXPECT_NE(second.find("\"sounds\":[]"), std::string::npos);
  EXPECT_NE(second.find("\"log\":[]"), std::string::npos);
}

TEST(Script, SameScriptAndSeedGiveByteIdenticalOutput) {
  const char* script = "frames 3\nkey Escape\npress Click\nseconds 0.5\ndump\ncall Cube Go\nframes 2\ndump\n";
  Result a = RunHx(script);
  Result b = RunHx(script);
  ASSERT_EQ(a.code, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  EXPECT_FALSE(a.out.empty());
}

TEST(Session, UnknownStartSceneExitsWithAClearMessage) {
  Options o;
  o.headless = true;
  o.scene = "nowhere";
  o.dataDir = (std::filesystem::temp_directory_path() / ("heliops_session_" + std::to_string(::getpid()))).string();
  o.config = o.dataDir + "/none.json";
  std::ostringstream err;
  {
    Session s(o, Fixture);  // one engine at a time
    EXPECT_EQ(s.Start(err), 2);
    EXPECT_EQ(err.str(), "heliops: --scene nowhere: no such scene in the build list.\n");
  }
  Options byIndex = o;
  byIndex.scene = "1";
  Session s2(byIndex, Fixture);
  EXPECT_EQ(s2.Start(err), -1);
  s2.Frame();
  EXPECT_EQ(s2.engine().activeSceneName(), "second");
}
