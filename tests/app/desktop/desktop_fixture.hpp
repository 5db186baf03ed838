// A small scene for the front end's tests, and a headless run of it that returns the
// screenshot's pixels. The run skips (with the reason) where there is no off-screen GL.
#pragma once
// Built only with the desktop front end (HELIOPS_DESKTOP=ON).
#ifdef HELIOPS_HAS_DESKTOP
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/desktop/desktop.hpp"
#include "app/session.hpp"
#include "common/headless_session.hpp"
#include "platform/engine/render.hpp"
#include "platform/ui/gui.hpp"
#include "platform/ui/ui.hpp"

namespace desktop_test {

// Draws the flight buttons the way the game does, through the immediate-mode GUI.
class FlightButtons : public hx::Component {
  HX_COMPONENT(FlightButtons)
 public:
  void OnGUI() override {
    hx::GUI::DrawTexture({40, 520, 140, 140}, hx::MakeTexture("Forward"));
    hx::GUI::DrawTexture({200, 520, 140, 140}, hx::MakeTexture("Back"));
    hx::GUI::Button(hx::Rect{1100, 360, 140, 140}, hx::MakeTexture("Fire"));
  }
};

struct FixtureOptions {
  bool pauseMenu = false;  // the pause panel shown over the scene
  bool effects = false;    // a terrain with a ridge far ahead instead of the flat plane, a glow, a shadow
  bool noCamera = false;   // a screen of UI alone
  bool soldier = false;    // a soldier model ("Trooper") facing the camera close up, instead of the box
};

inline FixtureOptions& Fixture() {
  static FixtureOptions o;
  return o;
}

// A red box straight ahead of the camera, a title text, the flight buttons, and an
// optional dark pause panel in the middle of the screen.
inline void BuildFixture(hx::SceneBuild& b) {
  hx::Engine& e = b.engine;
  hx::GameObject* cam = e.CreateObject("Main Camera");
  if (!Fixture().noCamera) cam->tag = "MainCamera";
  cam->transform().SetPosition({0, 2, -10});
  cam->AddComponent<hx::Camera>()->background = {0.45f, 0.62f, 0.85f, 1};
  hx::GameObject* sun = e.CreateObject("Sun");
  sun->transform().SetEulerAngles({50, 30, 0});
  sun->AddComponent<hx::Light>();
  auto* rs = e.CreateObject("Look")->AddComponent<hx::RenderSettings>();
  rs->fog = true;
  if (Fixture().soldier) {
    static constexpr hx::AssetDecl kSoldier[] = {{"soldier_enemy", hx::AssetKind::Model, "soldier_enemy.glb"}};
    hx::Assets().Declare(kSoldier);
    cam->transform().SetPosition({0, 1.1f, -10});
    hx::GameObject* s = e.CreateObject("Trooper");
    s->transform().SetPosition({0, 0, -6.8f});
    s->transform().SetEulerAngles({0, 180, 0});  // facing the camera
    auto* body = hx::AddMeshTo(s, hx::MeshRenderer::Primitive::Capsule, {0.7f, 1.5f, 0.5f}, {0, 0.75f, 0},
                               {0.4f, 0.2f, 0.16f, 1});
    body->model = hx::MakeModel("soldier_enemy");
  } else {
    hx::AddMesh(e, nullptr, "Target", hx::MeshRenderer::Primitive::Box, {3, 3, 3}, {0, 2, 0}, {0.9f, 0.1f, 0.1f, 1},
                {0, 30, 0});
  }
  if (Fixture().effects) {
    auto* t = e.CreateObject("Terrain")->AddComponent<hx::Terrain>();
    t->half = 200;
    t->cells = 8;
    t->heights.assign(81, 0.0f);
    for (int x = 0; x <= 8; ++x) {
      t->heights[static_cast<std::size_t>(7 * 9 + x)] = 20;
      t->heights[static_cast<std::size_t>(8 * 9 + x)] = 80;
    }
    t->low = t->high = {0.3f, 0.55f, 0.25f, 1};
    auto* glow = e.CreateObject("Glow");
    glow->transform().SetPosition({-6, 3, 5});
    auto* ps = glow->AddComponent<hx::ParticleSystem>();
    ps->onStart = {hx::ParticleSystem::Burst{.count = 6,
                                             .speed = 0,
                                             .life = 30,
                                             .size0 = 3,
                                             .size1 = 3,
                                             .color0 = {1, 0.6f, 0.1f, 0.9f},
                                             .color1 = {1, 0.6f, 0.1f, 0.9f},
                                             .glow = true}};
    auto* caster = hx::AddMesh(e, nullptr, "Caster", hx::MeshRenderer::Primitive::Box, {1, 1, 1}, {3, 3, -2},
                               {0.2f, 0.2f, 0.8f, 1});
    caster->AddComponent<hx::ContactShadow>()->radius = 2.5f;
  } else {
    hx::AddMesh(e, nullptr, "Ground", hx::MeshRenderer::Primitive::Plane, {400, 1, 400}, {0, 0, 0},
                {0.3f, 0.55f, 0.25f, 1});
  }
  e.CreateObject("GuiDriver")->AddComponent<FlightButtons>();

  hx::GameObject* canvas = hx::CreateUiObject(e, "Canvas", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  hx::GameObject* title = hx::CreateUiObject(e, "Title", canvas, {0.5f, 1}, {0.5f, 1}, {0, -60}, {600, 80});
  auto* t = title->AddComponent<hx::Text>();
  t->text = "HELIOPS";
  t->fontSize = 48;
  if (Fixture().pauseMenu) {
    hx::GameObject* menu = hx::CreateUiObject(e, "PauseMenu", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {500, 300});
    menu->AddComponent<hx::Image>()->color = {0.1f, 0.1f, 0.1f, 1};
    hx::GameObject* resume = hx::CreateUiObject(e, "Resume", menu, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {240, 70});
    resume->AddComponent<hx::Image>()->sprite = hx::MakeSprite("button");
    resume->AddComponent<hx::Button>();
    hx::GameObject* label = hx::CreateUiObject(e, "Text", resume, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    label->AddComponent<hx::Text>()->text = "Resume";
  }
}

struct Shot {
  int rc = -1;
  std::string out, err;
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  std::vector<hx::GuiItem> lastGui;
  struct TextBox {
    std::string text;
    hx::ScreenRect rect;
  };
  std::vector<TextBox> texts;  // active, non-empty retained texts of the last frame
  std::string skip;            // why no picture could be taken

  struct Px {
    int r, g, b;
  };
  Px at(int x, int y) const {
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
  // Pixels in the rectangle that differ clearly from the colour at its top-left corner's
  // outside, i.e. something was drawn there.
  int Distinct(int x0, int y0, int x1, int y1) const;
  Px Mean(int x0, int y0, int x1, int y1) const;
};

// A fresh folder for one run's data, removed afterwards.
using testing_support::ScratchDir;

std::vector<uint8_t> ReadPng(const std::string& file, int& w, int& h);

// Runs heliops headless with --screenshot, with the fixture scene (or the game's build
// list when `scene` is set) and the given settings text.
Shot Take(long long frames, const std::string& scene = "", const std::string& settings = "{}",
          const std::string& script = "", hx::Platform platform = hx::Platform::Linux);

}  // namespace desktop_test

#endif  // HELIOPS_HAS_DESKTOP
