// Loads the real hangar scenes into a test engine, with stand-in mission scenes that are
// built in several steps so an asynchronous load shows its progress.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "hangar/main_menu_controller.hpp"
#include "platform/audio/audio.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/input/input.hpp"
#include "platform/store/store.hpp"
#include "platform/ui/ui.hpp"
#include "scenes/build_list.hpp"
#include "scenes/hangar_scenes.hpp"

namespace hangar_test {

constexpr double kDt = 1.0 / 60.0;
constexpr int kMissionSteps = 8;

class HangarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    heliops::MainMenuController::PreviousScene.clear();
    heliops::RegisterHangarScenes(e);
    for (int n = 1; n <= 10; ++n) {
      const std::string name = "level" + std::to_string(n);
      e.AddScene(3 + n, name, [name](hx::SceneBuild& b) {
        for (int i = 0; i < kMissionSteps; ++i)
          b.Step([&e = b.engine, name, i] { e.CreateObject(name + " part " + std::to_string(i)); });
      });
    }
  }

  // Starts in the scene and runs its first frame.
  void Open(const std::string& scene) {
    e.LoadFirstScene(*e.SceneIndex(scene));
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.Step(kDt);
  }
  // Advances until the scene is active; false after `seconds`.
  bool Until(const std::string& scene, double seconds = 10) {
    for (int i = 0; i <= static_cast<int>(seconds / kDt); ++i) {
      if (e.activeSceneName() == scene) return true;
      e.Step(kDt);
    }
    return e.activeSceneName() == scene;
  }
  // Any loaded object by name or path ending, active or not.
  hx::GameObject* Obj(const std::string& path) {
    hx::GameObject* found = nullptr;
    e.ForEachObject([&](hx::GameObject& g) {
      if (found) return;
      const std::string p = g.path();
      if (p == path || (p.size() > path.size() && p.compare(p.size() - path.size(), path.size(), path) == 0 &&
                        p[p.size() - path.size() - 1] == '/'))
        found = &g;
    });
    return found;
  }
  bool Active(const std::string& path) {
    hx::GameObject* o = Obj(path);
    return o && o->activeInHierarchy();
  }
  // Taps a retained-UI button as a player would; false when it cannot be pressed.
  bool Press(const std::string& path) {
    hx::GameObject* o = Obj(path);
    if (!o) ADD_FAILURE() << "no object " << path;
    auto* b = o ? o->GetComponent<hx::Button>() : nullptr;
    return b && b->Press();
  }
  std::string TextOf(const std::string& path) {
    hx::GameObject* o = Obj(path);
    auto* t = o ? o->GetComponent<hx::Text>() : nullptr;
    return t ? t->text : "<no text>";
  }
  std::string SpriteOf(const std::string& path) {
    hx::GameObject* o = Obj(path);
    auto* im = o ? o->GetComponent<hx::Image>() : nullptr;
    return im ? im->sprite.name : "<no image>";
  }
  void Key(const std::string& key) { e.inputFeed().keyTaps.push_back(key); }
  int Int(std::string_view key, int def = 0) { return e.store().GetInt(key, def); }
  void SetInt(std::string_view key, int v) { e.store().SetInt(key, v); }
  // Clicks heard so far.
  int Clicks() {
    int n = 0;
    for (const auto& s : e.audio().played) n += s == "click" ? 1 : 0;
    return n;
  }

  hx::Engine e;
};

}  // namespace hangar_test
