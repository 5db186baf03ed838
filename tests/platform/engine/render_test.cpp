#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/render.hpp"
#include "platform/input/input.hpp"

using namespace hx;

TEST(Camera, MainIsTheEnabledCameraOnTheFirstActiveMainCameraObject) {
  Engine e;
  e.AddScene(0, "s", [](SceneBuild& b) {
    auto* hidden = b.engine.CreateObject("Hidden");
    hidden->tag = "MainCamera";
    hidden->AddComponent<Camera>();
    hidden->SetActive(false);
    auto* first = b.engine.CreateObject("First");
    first->tag = "MainCamera";
    first->AddComponent<Camera>()->setEnabled(false);
    first->AddComponent<Camera>()->fieldOfView = 40;
    auto* second = b.engine.CreateObject("Second");
    second->tag = "MainCamera";
    second->AddComponent<Camera>()->fieldOfView = 90;
  });
  e.LoadFirstScene(0);
  e.Step(1.0 / 60);
  ASSERT_NE(Camera::main(), nullptr);
  EXPECT_FLOAT_EQ(Camera::main()->fieldOfView, 40);
  e.Find("First")->SetActive(false);
  EXPECT_FLOAT_EQ(Camera::main()->fieldOfView, 90);
}

TEST(Camera, WorldToScreenPointHasItsOriginBottomLeft) {
  Engine e;
  e.inputFeed().screenWidth = 1280;
  e.inputFeed().screenHeight = 720;
  e.AddScene(0, "s", [](SceneBuild& b) {
    auto* cam = b.engine.CreateObject("Cam");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
  });
  e.LoadFirstScene(0);
  e.Step(1.0 / 60);
  Camera* c = Camera::main();
  Vec3 centre = c->WorldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(centre.x, 640, 1e-3);
  EXPECT_NEAR(centre.y, 360, 1e-3);
  EXPECT_NEAR(centre.z, 10, 1e-4);
  Vec3 above = c->WorldToScreenPoint({0, 2, 10});
  EXPECT_GT(above.y, 360);  // up the world is up the screen
  Vec3 right = c->WorldToScreenPoint({2, 0, 10});
  EXPECT_GT(right.x, 640);
  EXPECT_LT(c->WorldToScreenPoint({0, 0, -10}).z, 0);  // behind the camera
}
