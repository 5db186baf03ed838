/*
 * Drops crates onto a flat surface under real physics and checks what the contact does. A surface
 * tagged "water" removes the crate and leaves a single splash, while any other tag used here
 * leaves the crate lying there.
 */
#include "flight/water_collision.hpp"

#include "fly_fixture.hpp"
#include "platform/engine/physics_bridge.hpp"

using namespace fly_test;

namespace {

class Water : public FlyScene {
 protected:
  void SetUp() override {
    FlyScene::SetUp();
    e.RegisterPrefab("Splash", [](hx::Engine& en) { return en.CreateObject("Splash"); });
    e.RegisterPrefab("Crate", [](hx::Engine& en) {
      hx::GameObject* o = en.CreateObject("Crate");
      o->AddComponent<hx::Collider>()->shapes = {hx::Collider::Box({2, 2, 2})};
      o->AddComponent<hx::Rigidbody>();
      o->AddComponent<heliops::WaterCollision>()->Effect = "Splash";
      return o;
    });
  }
  hx::GameObject* Surface(const char* tag) {
    hx::GameObject* w = e.CreateObject("Lake");
    w->tag = tag;
    // Inactive until the collider has its shape, so the surface is activated complete.
    w->SetActive(false);
    w->AddComponent<hx::Collider>()->shapes = {hx::Collider::Box({100, 1, 100})};
    w->SetActive(true);
    return w;
  }
};

TEST_F(Water, ACopyTouchingWaterLeavesOneSplashAndIsGone) {
  Surface("water");
  e.Instantiate("Crate", {0, 3, 0}, {});
  Seconds(2);
  EXPECT_EQ(Count("Crate(Clone)"), 0);
  ASSERT_EQ(Count("Splash(Clone)"), 1);
  hx::GameObject* s = e.Find("Splash(Clone)");
  ASSERT_NE(s, nullptr);
  // The box is 1 high and centred at height 0, so its top lies at 0.5.
  EXPECT_NEAR(s->transform().position().y, 0.5f, 0.3f);  // at the contact, on the surface
}

TEST_F(Water, OtherContactsAreIgnored) {
  Surface("Untagged");
  e.Instantiate("Crate", {0, 3, 0}, {});
  Seconds(2);
  EXPECT_EQ(Count("Crate(Clone)"), 1);
  EXPECT_EQ(Count("Splash(Clone)"), 0);
}

}  // namespace
