// The hangar scenes as content: what every scene needs, names the scripts rely on, and a
// layout that holds from 4:3 to 21:9.
#include <cmath>
#include <set>

#include "hangar/reset.hpp"
#include "hangar_fixture.hpp"
#include "platform/audio/audio.hpp"
#include "platform/engine/inspector.hpp"
#include "platform/engine/render.hpp"
#include "platform/input/input.hpp"

namespace hangar_test {
namespace {

const char* const kScenes[] = {"mainmenu", "loadingScene", "storeScene2", "upgradescene", "Missions"};

class HangarScenes : public HangarTest {};

TEST_F(HangarScenes, BuildIndices) {
  EXPECT_EQ(e.SceneIndex("mainmenu"), 28);
  EXPECT_EQ(e.SceneIndex("loadingScene"), 29);
  EXPECT_EQ(e.SceneIndex("storeScene2"), 30);
  EXPECT_EQ(e.SceneIndex("upgradescene"), 31);
  EXPECT_EQ(e.SceneIndex("Missions"), 32);
}

TEST_F(HangarScenes, EverySceneHasACameraLightAndLook) {
  Open("mainmenu");
  for (const char* scene : kScenes) {
    SCOPED_TRACE(scene);
    e.LoadScene(scene);
    Frames(2);
    ASSERT_EQ(e.activeSceneName(), scene);
    hx::Camera* cam = hx::Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->gameObject().tag, "MainCamera");
    EXPECT_NE(e.FindObjectOfType<hx::Light>(), nullptr);
    EXPECT_NE(e.FindObjectOfType<hx::RenderSettings>(), nullptr);
  }
}

TEST_F(HangarScenes, ShowcaseModelsAreBuiltAndTellApart) {
  Open("storeScene2");
  for (const char* name : {"Gunship", "Tiger", "Cobra", "havoc", "mi17showcase"}) {
    hx::GameObject* m = Obj(name);
    ASSERT_NE(m, nullptr) << name;
    EXPECT_GE(m->GetComponentsInChildren<hx::MeshRenderer>(true).size(), 10u) << name;
  }
  // The Mi-17's cabin dwarfs the Cobra's blade of a body.
  const auto body = [&](const char* name) {
    // The first child is taken to be the body, so a part added ahead of it in the scene would be
    // measured instead. The assertions above have already shown that both names exist.
    return Obj(name)->children().front()->GetComponent<hx::MeshRenderer>()->size;
  };
  EXPECT_GT(body("mi17showcase").x, 3 * body("Cobra").x);
  EXPECT_GT(body("mi17showcase").y, 2 * body("Cobra").y);
}

TEST_F(HangarScenes, AmbientAircraftOfTheMainMenuHaveTheirSounds) {
  // One frame has run and no input was given, so the sounds have to start by themselves with the
  // scene.
  Open("mainmenu");
  for (const char* name : {"FighterAI", "Mi24"}) {
    hx::GameObject* o = e.Find(name);
    ASSERT_NE(o, nullptr) << name;
    auto* s = o->GetComponent<hx::AudioSource>();
    ASSERT_NE(s, nullptr) << name;
    EXPECT_TRUE(s->isPlaying()) << name;
  }
}

// The menu is alive: the showcase's rotors turn, and the ambient aircraft fly their loops where
// the camera sees them.
TEST_F(HangarScenes, ShowcaseRotorsTurnAndAmbientAircraftFlyInView) {
  Open("mainmenu");
  hx::GameObject* rotor = Obj("Gunship/rotor 0");
  ASSERT_NE(rotor, nullptr);
  const hx::Quat before = rotor->transform().localRotation();
  hx::Camera* cam = hx::Camera::main();
  ASSERT_NE(cam, nullptr);
  int jetSeen = 0, heliSeen = 0, samples = 0;
  hx::Vec3 firstJet = e.Find("FighterAI")->transform().position();
  bool jetMoved = false;
  // Samples every 15 frames, 40 times: 600 frames, or ten seconds of flight. The helicopter has to
  // be in view in all 40 samples, the jet in at least 21.
  for (int i = 0; i < 40; ++i) {
    Frames(15);
    ++samples;
    auto seen = [&](const char* name) {
      // A point behind the camera can still project to x and y inside the screen, so depth has to
      // be positive too.
      hx::Vec3 p = cam->WorldToScreenPoint(e.Find(name)->transform().position());
      return p.z > 0 && p.x > 0 && p.x < hx::Screen::width() && p.y > 0 && p.y < hx::Screen::height();
    };
    jetSeen += seen("FighterAI") ? 1 : 0;
    heliSeen += seen("Mi24") ? 1 : 0;
    // Latched, because a jet on a loop comes back: one sample more than 20 units from the first
    // position is enough.
    jetMoved = jetMoved || (e.Find("FighterAI")->transform().position() - firstJet).magnitude() > 20;
  }
  const hx::Quat after = rotor->transform().localRotation();
  EXPECT_GT(std::fabs(before.x - after.x) + std::fabs(before.y - after.y) + std::fabs(before.w - after.w), 0.05f);
  EXPECT_TRUE(jetMoved);
  EXPECT_EQ(heliSeen, samples);
  EXPECT_GT(jetSeen, samples / 2);
}

// A referenced object or asset carries the name of the field that references it; the
// showcase models keep the catalogue's names.
TEST_F(HangarScenes, ReferencedObjectsAreNamedAfterTheirFields) {
  // Field names whose value may differ from the name. The comparison is by exact spelling, which
  // is why currentheli and CurrentHeli both appear.
  const std::set<std::string> exempt = {"Appache",     "Tiger",       "Cobra", "Havoc",        "Mi17",
                                        "currentheli", "CurrentHeli", "tex",   "PreviousScene"};
  Open("mainmenu");
  for (const char* scene : kScenes) {
    SCOPED_TRACE(scene);
    e.LoadScene(scene);
    Frames(2);
    int checked = 0;
    e.ForEachObject([&](hx::GameObject& o) {
      for (const auto& c : o.components()) {
        const std::string type(c->TypeName());
        // The strings of these engine components are left out, such as the text a label shows,
        // which need not match any field name.
        if (type == "RectTransform" || type == "Text" || type == "Image" || type == "Button" || type == "AudioSource" ||
            type == "MeshRenderer" || type == "Camera")
          continue;
        for (const hx::FieldValue& f : hx::Inspect(*c)) {
          const auto* s = std::get_if<std::string>(&f.value);
          if (!s) continue;
          // Keeps what follows the first dot. Without a dot, find returns npos and adding one
          // wraps to 0, so the whole name is kept.
          const std::string field = f.name.substr(f.name.find('.') + 1);
          if (exempt.count(field)) continue;
          // A nested object is reported by path, so only the last part counts: "A/B/C" gives "C",
          // and a value without a slash is used whole.
          const std::string last = s->substr(s->rfind('/') == std::string::npos ? 0 : s->rfind('/') + 1);
          EXPECT_EQ(last, field) << f.name;
          ++checked;
        }
      }
    });
    // Without this a scene whose fields were all skipped would pass with nothing compared.
    EXPECT_GT(checked, 0);
  }
}

// Every button and label sits on screen and no two shown together overlap, at 4:3 (down to
// 800 x 600), 16:9 and 21:9.
TEST_F(HangarScenes, ButtonsFitEveryScreenShape) {
  struct Size {
    int w, h;
  };
  Open("mainmenu");
  for (const char* scene : kScenes) {
    e.LoadScene(scene);
    Frames(2);
    // Inactive dialogs count too: LayoutRect does not depend on activity.
    std::vector<hx::GameObject*> buttons;
    bool anyButton = false;
    e.ForEachObject([&](hx::GameObject& o) {
      const bool button = o.GetComponent<hx::Button>() != nullptr;
      anyButton = anyButton || button;
      // A caption on its own button is part of it.
      const bool label = o.GetComponent<hx::Text>() && !(o.parent() && o.parent()->GetComponent<hx::Button>());
      // The pointers stay good because no frame is stepped between here and the last comparison
      // for this scene.
      if (button || label) buttons.push_back(&o);
    });
    // Works both ways: the loading scene must have no button, and each other scene at least one.
    EXPECT_EQ(!anyButton, std::string(scene) == "loadingScene") << scene;
    for (const Size s :
         {Size{800, 600}, Size{1024, 768}, Size{960, 720}, Size{1280, 720}, Size{1680, 720}, Size{2560, 1080}}) {
      SCOPED_TRACE(std::string(scene) + " at " + std::to_string(s.w) + "x" + std::to_string(s.h));
      std::vector<std::pair<hx::GameObject*, hx::ScreenRect>> rects;
      for (hx::GameObject* b : buttons) {
        const hx::ScreenRect r = hx::LayoutRect(*b, s.w, s.h);
        EXPECT_GE(r.x, 0) << b->path();
        EXPECT_GE(r.y, 0) << b->path();
        EXPECT_LE(r.x + r.w, static_cast<float>(s.w)) << b->path();
        EXPECT_LE(r.y + r.h, static_cast<float>(s.h)) << b->path();
        rects.emplace_back(b, r);
      }
      if (std::string(scene) == "storeScene2") {
        const hx::Rect back = heliops::Reset::ButtonRect(s.w, s.h);
        // The store's back button enters as a bare rectangle with no object. The null skips the
        // parent test below, so it is compared with every button and label, and a failure calls it
        // BACK.
        rects.emplace_back(nullptr, hx::ScreenRect{back.x, back.y, back.width, back.height});
      }
      for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
          hx::GameObject* a = rects[i].first;
          hx::GameObject* b = rects[j].first;
          // Buttons of different dialogs are never shown together.
          if (a && b && a->parent() != b->parent()) continue;
          const hx::ScreenRect& p = rects[i].second;
          const hx::ScreenRect& q = rects[j].second;
          // Strict comparisons let neighbours touch: spans 0 to 100 and 100 to 200 do not overlap,
          // since 100 < 100 is false.
          const bool overlap = p.x < q.x + q.w && q.x < p.x + p.w && p.y < q.y + q.h && q.y < p.y + p.h;
          EXPECT_FALSE(overlap) << (a ? a->path() : "BACK") << " overlaps " << (b ? b->path() : "BACK");
        }
    }
  }
}

}  // namespace
}  // namespace hangar_test
