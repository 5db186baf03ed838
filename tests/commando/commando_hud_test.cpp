/*
 * Drives a real player, rifle and target in a bare scene and looks for the HUD's marks in the list
 * of items drawn by the GUI. Shots enter as pushed commands and damage as direct calls, then the
 * engine is stepped by a fixed sixtieth of a second, so how long a mark stays can be counted in
 * steps. Each test checks where a mark appears and that it goes away again.
 */
#include "commando/commando_hud.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/kits/shooter/shooter.hpp"
#include "platform/ui/gui.hpp"

namespace {

constexpr double kDt = 1.0 / 60.0;

// The commando on a floor, looking along +z, with a rifle and a dummy to hit, and the HUD.
class Hud : public ::testing::Test {
 protected:
  void SetUp() override {
    // The roster is shared static state, so it is emptied before this test's characters are
    // created.
    hx::kits::CombatRoster::Clear();
    e.AddScene(0, "arena", [](hx::SceneBuild&) {});
    e.LoadFirstScene(0);
    e.Step(kDt);
    hx::GameObject* floor = e.CreateObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<hx::Collider>()->shapes = {hx::Collider::Box({100, 1, 100})};
    hx::GameObject* p = e.CreateObject("RFPSPlayer");
    p->tag = "Player";
    hx::GameObject* view = e.CreateObject("View", p);
    view->transform().SetLocalPosition({0, 1.6f, 0});
    auto* w = e.CreateObject("Rifle", e.CreateObject("FPSWeapons", view))->AddComponent<hx::kits::FPSWeapon>();
    w->Owned = true;
    w->Spread = 0;
    w->gameObject().parent()->AddComponent<hx::kits::PlayerWeapons>();
    // Device reading is off so that the player acts only on commands the test pushes.
    p->AddComponent<hx::kits::ShooterInput>()->ReadDevices = false;
    player = p->AddComponent<hx::kits::FPSPlayer>();
    hx::GameObject* dummy = e.CreateObject("Dummy");
    dummy->transform().SetPosition({0, 0, 8});
    dummy->AddComponent<hx::Collider>()->shapes = {hx::Collider::Box({1, 1.8f, 1}, {0, 0.9f, 0})};
    // Far more hit points than one shot is meant to take, so the dummy stays standing as a target.
    dummy->AddComponent<hx::kits::CharacterDamage>()->HitPoints = 1000;
    hud = e.CreateObject("CommandoHud")->AddComponent<heliops::CommandoHud>();
    hud->Player = p;
    e.Step(kDt);
  }
  // Where the mark of that texture was drawn this frame (its centre), if it was.
  std::optional<hx::Vec2> Drawn(const char* texture) {
    // The first item with the texture wins. Its rectangle starts at a corner, so half the size is
    // added to get the centre.
    for (const hx::GuiItem& g : e.gui().drawList)
      if (g.texture.name == texture) return hx::Vec2{g.rect.x + g.rect.width / 2, g.rect.y + g.rect.height / 2};
    return std::nullopt;
  }
  hx::Engine e;
  hx::kits::FPSPlayer* player = nullptr;
  heliops::CommandoHud* hud = nullptr;
};

TEST_F(Hud, AHitShowsTheHitMarkForAMoment) {
  EXPECT_FALSE(Drawn("hitmarker"));
  player->Look()->AimAt({0, 1, 8});
  hx::kits::ShooterCommand fire;
  fire.fire = true;
  player->Input()->Push(fire);
  e.Step(kDt);
  e.Step(kDt);
  const auto at = Drawn("hitmarker");
  ASSERT_TRUE(at);
  EXPECT_NEAR(at->x, hx::Screen::width() / 2.0f, 1);
  // Twenty steps are a third of a second, by which time the mark must be gone. The miss below
  // depends on this, since a mark left from the hit would look like a new one.
  for (int i = 0; i < 20; ++i) e.Step(kDt);
  EXPECT_FALSE(Drawn("hitmarker"));
  // A miss shows nothing.
  player->Look()->AimAt({30, 1, 8});
  player->Input()->Push(fire);
  e.Step(kDt);
  e.Step(kDt);
  EXPECT_FALSE(Drawn("hitmarker"));
}

TEST_F(Hud, DamageMarksTheEdgeItCameFrom) {
  struct Case {
    const char* what;
    hx::Vec3 from;
    int side;  // -1 left, 1 right, 0 top or bottom
    bool top;
  };
  // The player stands at the origin facing +z, so +x is the right edge, -x the left, and a foe
  // straight ahead marks the top.
  for (const Case& c : {Case{"from the right", {10, 0, 0}, 1, false}, Case{"from the left", {-10, 0, 0}, -1, false},
                        Case{"from ahead", {0, 0, 10}, 0, true}}) {
    SCOPED_TRACE(c.what);
    hx::GameObject* foe = e.CreateObject("Foe");
    foe->transform().SetPosition(c.from);
    player->ApplyDamage(1, foe);
    e.Step(kDt);
    const auto at = Drawn("damagemark");
    ASSERT_TRUE(at);
    const float w = static_cast<float>(hx::Screen::width()), h = static_cast<float>(hx::Screen::height());
    if (c.side > 0) {
      EXPECT_GT(at->x, w * 0.8f);
    }
    if (c.side < 0) {
      EXPECT_LT(at->x, w * 0.2f);
    }
    if (c.top) {
      EXPECT_LT(at->y, h * 0.2f);
    }
    // Seventy steps are about 1.17 seconds. The wait also clears the screen for the next
    // direction, because Drawn returns the first mark it finds.
    for (int i = 0; i < 70; ++i) e.Step(kDt);
    EXPECT_FALSE(Drawn("damagemark")) << "gone after a second";
  }
}

}  // namespace
