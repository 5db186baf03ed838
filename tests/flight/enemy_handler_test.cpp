/*
 * Checks that a trigger volume shows a group of enemies while an object tagged Player is inside
 * and hides it again afterwards. The volume and the flyers are put together while inactive and
 * switched on once collider, tag and settings are in place. The tests move a flyer by setting its
 * position and then run several frames, because the change is noticed in physics steps.
 */
#include "flight/enemy_handler.hpp"

#include "fly_fixture.hpp"
#include "platform/engine/physics_bridge.hpp"

using namespace fly_test;

namespace {

class Proximity : public FlyScene {
 protected:
  void SetUp() override {
    FlyScene::SetUp();
    group = e.CreateObject("Enemies");
    e.CreateObject("Tents", group);
    group->SetActive(false);
    volume = e.CreateObject("Zone");
    volume->SetActive(false);
    auto* col = volume->AddComponent<hx::Collider>();
    col->shapes = {hx::Collider::Box({20, 20, 20})};
    col->isTrigger = true;
    volume->AddComponent<heliops::EnemyHandler>()->Enemies = group;
    volume->SetActive(true);
  }
  hx::GameObject* Flyer(const char* tag, hx::Vec3 at) {
    hx::GameObject* o = e.CreateObject("Appache");
    o->tag = tag;
    o->transform().SetPosition(at);
    o->SetActive(false);
    o->AddComponent<hx::Collider>()->shapes = {hx::Collider::Box({2, 2, 2})};
    // With no gravity the flyer stays where the test puts it.
    o->AddComponent<hx::Rigidbody>()->useGravity = false;
    o->SetActive(true);
    return o;
  }
  hx::GameObject* group = nullptr;
  hx::GameObject* volume = nullptr;
};

TEST_F(Proximity, TheGroupShowsExactlyWhileThePlayerIsInside) {
  // The volume reaches 10 units from its centre and the flyer's box 1, so z = 50 is well outside.
  hx::GameObject* heli = Flyer("Player", {0, 0, 50});
  Frames(5);
  EXPECT_FALSE(group->activeSelf());
  hx::LogCapture cap;
  heli->transform().SetPosition({0, 0, 0});
  Frames(5);
  EXPECT_TRUE(group->activeSelf());
  EXPECT_TRUE(cap.contains("Zone"));  // each physics step inside names the volume
  heli->transform().SetPosition({0, 0, 50});
  Frames(5);
  EXPECT_FALSE(group->activeSelf());
  // A second entry has to work like the first, so leaving must not use up the trigger.
  heli->transform().SetPosition({0, 0, 0});
  Frames(5);
  EXPECT_TRUE(group->activeSelf());
}

TEST_F(Proximity, OtherTagsChangeNothing) {
  // Same name and shape as the player's helicopter in the test above; only the tag differs.
  hx::GameObject* jeep = Flyer("Enemy", {0, 0, 50});
  Frames(2);
  jeep->transform().SetPosition({0, 0, 0});
  Frames(5);
  EXPECT_FALSE(group->activeSelf());
}

}  // namespace
