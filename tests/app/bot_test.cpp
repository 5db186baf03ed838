#include "app/bot.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/session.hpp"
#include "common/headless_session.hpp"
#include "platform/audio/audio.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/gui.hpp"
#include "platform/ui/ui.hpp"

using namespace heliops;
using hx::GameObject;

namespace {

struct Seen {
  int taps = 0, guiClicks = 0, escapes = 0, touches = 0;
  bool moved = false;
};
// One record for the whole process, since the components are created inside the session and cannot
// be handed a local one. Play clears it before a run.
Seen& seen() {
  static Seen s;
  return s;
}

// A menu with a retained button and a drawn one, listening to what a player does.
struct Menu : hx::Component {
  HX_COMPONENT(Menu)
 public:
  void Tap() { ++seen().taps; }
  void OnGUI() override {
    if (hx::GUI::Button({100, 100, 200, 80}, "PLAY")) ++seen().guiClicks;
    hx::GUI::DrawTexture({0, 600, 120, 120}, {});
  }
  void Update() override {
    if (hx::Input::GetKeyDown("Escape")) ++seen().escapes;
    seen().touches += static_cast<int>(hx::Input::touches().size());
    seen().moved = seen().moved || hx::Input::GetAxis("Vertical") != 0;
  }
  void Operations(hx::Ops& ops) override { ops.Add("Tap", &Menu::Tap); }
};

// Something that breaks when played: it flies off to infinity once touched.
struct Fragile : hx::Component {
  HX_COMPONENT(Fragile)
 public:
  void Update() override {
    if (hx::Input::touchCount() > 0) transform().SetPosition({NAN, 0, 0});
  }
};

// Keeps a scene visibly alive: it drifts a little every frame.
struct Drift : hx::Component {
  HX_COMPONENT(Drift)
 public:
  void Update() override {
    const hx::Vec3 p = transform().position();
    transform().SetPosition({p.x + 0.01f, p.y, p.z});
  }
};

void Scenes(hx::Engine& e) {
  e.AddScene(0, "menu", [](hx::SceneBuild& b) {
    hx::Engine& en = b.engine;
    GameObject* canvas = en.CreateObject("Canvas");
    auto* m = en.CreateObject("Menu")->AddComponent<Menu>();
    GameObject* btn = hx::CreateUiObject(en, "Tap", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 60});
    btn->AddComponent<hx::Button>()->Bind(m, "Tap");
  });
  e.AddScene(2, "arena", [](hx::SceneBuild& b) { b.engine.CreateObject("Arena")->AddComponent<Drift>(); });
}

struct BotRun {
  int code;
  std::string out, err;
};

BotRun Play(uint64_t seed, double seconds, bool fragile = false, Session::SceneRegistrar extra = {}) {
  seen() = {};
  std::ostringstream out, err;
  int code;
  {
    testing_support::HeadlessSession run("bot");
    run.options.seed = seed;
    run.scenes = [fragile, extra](hx::Engine& e) {
      Scenes(e);
      if (extra) extra(e);
      if (fragile)
        e.AddScene(1, "fragile", [](hx::SceneBuild& b) { b.engine.CreateObject("Glass")->AddComponent<Fragile>(); });
    };
    code = run.Start(err);
    if (code < 0) code = RunBot(run.session(), seconds, 2, out, err);
  }
  return {code, out.str(), err.str()};
}

}  // namespace

TEST(Bot, PlaysEveryScenePressingDrawnAndRetainedButtonsPausingAndMoving) {
  BotRun r = Play(5, 20);
  ASSERT_EQ(r.code, 0) << r.err;
  // Two rounds through both scenes of the list, one line a visit.
  std::istringstream lines(r.out);
  std::vector<std::string> visits;
  for (std::string l; std::getline(lines, l);) visits.push_back(l);
  ASSERT_EQ(visits.size(), 4u) << r.out;
  EXPECT_NE(visits[0].find("\"round\":1,\"scene\":\"menu\""), std::string::npos) << visits[0];
  // Twenty seconds at 60 frames a second make 1200 frames for one visit.
  EXPECT_NE(visits[1].find("\"round\":1,\"scene\":\"arena\",\"frames\":1200"), std::string::npos) << visits[1];
  EXPECT_NE(visits[3].find("\"round\":2,\"scene\":\"arena\""), std::string::npos) << visits[3];
  EXPECT_GT(seen().taps, 0);
  EXPECT_GT(seen().guiClicks, 0);
  EXPECT_GT(seen().escapes, 1);
  EXPECT_GT(seen().touches, 0);
  EXPECT_TRUE(seen().moved);
  EXPECT_NE(r.err.find("bot: round 2 of 2: 2 scenes, resident "), std::string::npos) << r.err;
}

TEST(Bot, TheSameSeedPlaysTheSameGame) {
  // Equal seeds must give identical reports, and a neighbouring seed a different one, which shows
  // that the seed really reaches the bot.
  BotRun a = Play(9, 6), b = Play(9, 6), c = Play(10, 6);
  ASSERT_EQ(a.code, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  EXPECT_NE(a.out, c.out);
}

TEST(Bot, AFaultItProvokesIsReportedAndFailsTheRun) {
  BotRun r = Play(5, 20, true);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("bot: finding: Glass has a non-finite position in fragile at frame "), std::string::npos)
      << r.err;
}

namespace {

// Scenes that go wrong in the ways only a player who stays a while sees.
struct Stuck : hx::Component {  // pauses itself with nothing on screen to resume
  HX_COMPONENT(Stuck)
 public:
  void Start() override { hx::Time::SetTimeScale(0); }
};
struct PausedMenu : hx::Component {  // paused, with a button that leaves: no fault
  HX_COMPONENT(PausedMenu)
 public:
  void Update() override {
    hx::Time::SetTimeScale(0);
    hx::AudioListener::SetPause(true);
  }
  void Leave() {}
  void Operations(hx::Ops& ops) override { ops.Add("Leave", &PausedMenu::Leave); }
};
struct Broken : hx::Component {  // asks for a scene that is not in the build
  HX_COMPONENT(Broken)
 public:
  void Start() override { hx::SceneManager::LoadScene("nowhere"); }
};
struct Listener : hx::Component {  // what the scene after a paused one starts with
  HX_COMPONENT(Listener)
 public:
  static float timeScale;
  static bool listenerPaused;
  void Start() override {
    timeScale = hx::Time::timeScale();
    listenerPaused = hx::Engine::current().audio().listenerPaused;
  }
};
float Listener::timeScale = -1;
bool Listener::listenerPaused = true;

template <typename C>
Session::SceneRegistrar One(const char* name) {
  return [name](hx::Engine& e) {
    e.AddScene(3, name, [](hx::SceneBuild& b) {
      hx::Engine& en = b.engine;
      C* c = en.CreateObject("It")->template AddComponent<C>();
      if constexpr (std::is_same_v<C, PausedMenu>) {
        GameObject* canvas = en.CreateObject("Canvas");
        GameObject* btn = hx::CreateUiObject(en, "Leave", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 60});
        btn->AddComponent<hx::Button>()->Bind(c, "Leave");
      }
    });
    e.AddScene(4, "after", [](hx::SceneBuild& b) {
      GameObject* o = b.engine.CreateObject("After");
      o->AddComponent<Listener>();
      o->AddComponent<Drift>();
    });
  };
}

}  // namespace

TEST(Bot, FaultsOnlyAPlayerWhoStaysSeesAreFindings) {
  const struct {
    const char* name;
    Session::SceneRegistrar scenes;
    const char* finding;  // nullptr: none
  } cases[] = {
      {"frozen with no way out", One<Stuck>("stuck"), "bot: finding: stuck is frozen (time scale 0"},
      {"paused with a button to leave", One<PausedMenu>("paused"), nullptr},
      {"an error in the log", One<Broken>("broken"), "bot: finding: an error in the log in broken: Scene 'nowhere'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Listener::timeScale = -1;
    BotRun r = Play(3, 12, false, c.scenes);
    if (c.finding) {
      EXPECT_EQ(r.code, 1) << r.err;
      EXPECT_NE(r.err.find(c.finding), std::string::npos) << r.err;
    } else {
      EXPECT_EQ(r.code, 0) << r.err;
    }
    // Whatever the scene before it did, the next visit starts unpaused.
    EXPECT_EQ(Listener::timeScale, 1.0f);
    EXPECT_FALSE(Listener::listenerPaused);
  }
}

// A visit too short for its scene to load is not a visit: the soak must not pass on it.
TEST(Bot, AScenePlayedNowhereIsAFinding) {
  BotRun r = Play(3, 0);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("bot: finding: menu was not played"), std::string::npos) << r.err;
}
