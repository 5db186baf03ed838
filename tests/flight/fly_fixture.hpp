// An empty loaded scene for the flying and firing pieces, with the pause flags cleared and a
// chosen platform identity; positions in GUI pixels on a 1280 x 720 screen.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "missions/pause.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/services/services.hpp"
#include "platform/ui/gui.hpp"

namespace fly_test {

constexpr double kDt = 1.0 / 60.0;

class FlyScene : public ::testing::Test {
 protected:
  void SetUp() override {
    heliops::Pause::p = false;
    heliops::Pause::Gameover = false;
    heliops::Pause::MissionComplete = false;
    e.AddScene(0, "fixture", [](hx::SceneBuild&) {});
    e.AddScene(1, "other", [](hx::SceneBuild&) {});
    e.LoadFirstScene(0);
    e.Step(kDt);
  }
  void TearDown() override { heliops::Pause::p = false; }
  void Platform(hx::Platform p) { e.services().platform = p; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.Step(kDt);
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kDt + 0.5)); }
  hx::InputFeed& feed() { return e.inputFeed(); }
  // Where a rectangle's centre is.
  static float Cx(const hx::Rect& r) { return r.x + r.width / 2; }
  static float Cy(const hx::Rect& r) { return r.y + r.height / 2; }
  int DrawnTextures(const std::string& name) {
    int n = 0;
    for (const auto& it : e.gui().drawList) n += it.texture.name == name;
    return n;
  }
  int Count(const std::string& name) const {
    int n = 0;
    e.ForEachObject([&](hx::GameObject& o) { n += o.name == name && !o.destroyed(); });
    return n;
  }
  hx::Engine e;
};

}  // namespace fly_test
