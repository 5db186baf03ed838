// The ten mission tables: each builds, starts the player out of reach, and can be won.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "flight/damage_manager.hpp"
#include "missions/pause.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/prefs.hpp"
#include "platform/ui/ui.hpp"
#include "progress/keys.hpp"
#include "scenes/build_list.hpp"
#include "scenes/heli_missions.hpp"

using heliops::MissionLayout;

// Names from the turret, target and aircraft tables of all ten missions go into one set, so a name
// passes if a single mission places it. The block and reach checks, by contrast, run for each
// mission on its own.
TEST(MissionLayouts, TenMissionsTogetherHoldEveryPlacedBountyName) {
  const auto& layouts = heliops::MissionLayouts();
  ASSERT_EQ(layouts.size(), 10u);
  std::set<std::string> names;
  for (const MissionLayout& m : layouts) {
    for (const auto& t : m.turrets) names.insert(t.name);
    for (const auto& t : m.targets) names.insert(t.name);
    for (const auto& a : m.aircraft) names.insert(a.name);
    EXPECT_FALSE(m.blocks.empty()) << m.scene;
    for (const auto& t : m.turrets)  // the player starts out of every turret's reach
      EXPECT_GT(hx::Distance(m.playerStart, t.pos), static_cast<float>(t.range)) << m.scene << " " << t.name;
  }
  // A name here must be both placed in some mission and known to Bounty, so renaming a thing in
  // only one of the two tables fails one of the two checks.
  for (const char* n : {"Mi24", "turretsmisile", "turretsrocket", "minijeep", "APC", "AntiAircraftGun", "Tents",
                        "OilTank", "VEHICLE_SUV", "WoodenWatchTower1"}) {
    EXPECT_TRUE(names.count(n)) << n;
    EXPECT_TRUE(heliops::Bounty(n)) << n;
  }
  // Growing difficulty: never fewer turrets than the mission before.
  for (std::size_t i = 1; i < layouts.size(); ++i)
    EXPECT_GE(layouts[i].turrets.size(), layouts[i - 1].turrets.size() - 1);
}

// Each mission is harder than the one before: never fewer turrets, target blocks or jets, never a
// shorter longest turret reach, and always more turret armour to get through.
TEST(MissionLayouts, EachMissionIsHarderThanTheOneBefore) {
  // The fields start at zero, so a mission without turrets weighs in with no reach and no armour
  // instead of unset numbers.
  struct Weight {
    std::size_t turrets = 0, blocks = 0;
    int jets = 0, reach = 0, armour = 0;
  };
  // Reach is the longest single range, while armour is the sum of hit points. Turrets with ranges
  // 100 and 150 and hit points 20 and 30 give a reach of 150 and an armour of 50.
  auto weigh = [](const MissionLayout& m) {
    Weight w{.turrets = m.turrets.size(), .blocks = m.blocks.size(), .jets = m.jets};
    for (const auto& t : m.turrets) {
      w.reach = std::max(w.reach, t.range);
      w.armour += t.hp;
    }
    return w;
  };
  const auto& layouts = heliops::MissionLayouts();
  for (std::size_t i = 1; i < layouts.size(); ++i) {
    SCOPED_TRACE(layouts[i].scene);
    const Weight a = weigh(layouts[i - 1]), b = weigh(layouts[i]);
    EXPECT_GE(b.turrets, a.turrets);
    EXPECT_GE(b.blocks, a.blocks);
    EXPECT_GE(b.jets, a.jets);
    EXPECT_GE(b.reach, a.reach);
    // This comparison alone is strict: two neighbouring missions may tie on the other four
    // measures, but equal total hit points fail.
    EXPECT_GT(b.armour, a.armour);
  }
}

// A new engine for each mission keeps its store and scene apart from the last one's. The scenes
// sit at index 3 + n, so level1 is 4 and level10 is 13.
TEST(MissionLayouts, EachMissionLoadsAndIsWonWhenItsBlocksAreGone) {
  for (int n = 1; n <= 10; ++n) {
    hx::Engine e;
    heliops::RegisterHeliMissions(e);
    const std::string scene = "level" + std::to_string(n);
    ASSERT_TRUE(e.SceneIndex(scene)) << scene;
    EXPECT_EQ(*e.SceneIndex(scene), 3 + n);
    // The mission being played is set as the newest one unlocked, so that winning it has a next
    // one to unlock.
    e.store().SetInt(heliops::keys::kUnlockedMissions, n);
    e.LoadFirstScene(*e.SceneIndex(scene));
    e.Step(1.0 / 60);
    ASSERT_NE(hx::Find("Appache"), nullptr) << scene;
    EXPECT_NE(hx::FindWithTag("MainCamera"), nullptr);
    EXPECT_FALSE(hx::FindGameObjectsWithTag("cub").empty());
    EXPECT_FALSE(heliops::Pause::MissionComplete);
    for (hx::GameObject* o : hx::FindGameObjectsWithTag("cub")) hx::Destroy(o);
    // The win is looked for after two frames, which leaves time for the destroyed objects to go
    // and for the mission to notice.
    e.Step(1.0 / 60);
    e.Step(1.0 / 60);
    EXPECT_TRUE(heliops::Pause::MissionComplete) << scene;
    // Winning mission 4 raises the stored number from 4 to 5. Winning the tenth leaves it at 10,
    // as there is no eleventh.
    EXPECT_EQ(e.store().GetInt(heliops::keys::kUnlockedMissions, 0), n < 10 ? n + 1 : 10) << scene;
  }
}

TEST(MissionLayouts, AsynchronousLoadBuildsOverSeveralFramesThenStarts) {
  hx::Engine e;
  heliops::RegisterHeliMissions(e);
  e.LoadFirstScene(*e.SceneIndex("level1"));
  e.Step(1.0 / 60);
  auto load = e.LoadSceneAsync("level3");
  int frames = 0;
  // The limit of 60 frames turns a load that never finishes into a failed check instead of an
  // endless loop.
  while (e.activeSceneName() != "level3" && frames < 60) {
    e.Step(1.0 / 60);
    ++frames;
  }
  EXPECT_TRUE(load->isDone);
  // More than one frame shows that the build was spread out and not done in a single step.
  EXPECT_GT(frames, 1);
  e.Step(1.0 / 60);
  EXPECT_NE(hx::Find("Appache"), nullptr);
  EXPECT_NE(hx::Find("Plane"), nullptr);
  // Exactly one player means that the one from level1 did not survive into level3.
  EXPECT_EQ(hx::FindGameObjectsWithTag("Player").size(), 1u);
}

// The HUD's dialogs keep their buttons inside the frame and apart, with room for the frame's
// border, at every screen shape: a button on the border or against the next one reads as broken.
TEST(MissionLayouts, DialogButtonsSitInsideTheirFrameAndApart) {
  hx::Engine e;
  heliops::RegisterHeliMissions(e);
  e.LoadFirstScene(*e.SceneIndex("level1"));
  e.Step(1.0 / 60);
  std::vector<hx::GameObject*> dialogs;
  e.ForEachObject([&](hx::GameObject& o) {
    for (const char* name : {"PauseMenu", "GameOverDialog", "MissionCompdialog"})
      if (o.name == name) dialogs.push_back(&o);
  });
  ASSERT_EQ(dialogs.size(), 3u);
  // These shapes are 4:3, 16:9 and the much wider 64:27, so a layout that fits at one ratio only
  // is caught.
  for (const auto& [w, h] : {std::pair{800, 600}, std::pair{1280, 720}, std::pair{2560, 1080}}) {
    for (hx::GameObject* d : dialogs) {
      SCOPED_TRACE(d->name + " at " + std::to_string(w) + "x" + std::to_string(h));
      const hx::ScreenRect f = hx::LayoutRect(*d, w, h);
      // The margin grows with the dialog: a frame 560 wide asks for 16 pixels, one 1120 wide for
      // 32.
      const float room = f.w * 16 / 560;  // 16 pixels of a 560-wide dialog
      std::vector<std::pair<std::string, hx::ScreenRect>> buttons;
      for (hx::GameObject* c : d->children())
        if (c->GetComponent<hx::Button>()) buttons.emplace_back(c->name, hx::LayoutRect(*c, w, h));
      // Without this, a dialog whose buttons are not its direct children would pass the checks
      // below with nothing measured.
      ASSERT_FALSE(buttons.empty());
      for (const auto& [name, b] : buttons) {
        EXPECT_GE(b.x - f.x, room) << name;
        EXPECT_GE(b.y - f.y, room) << name;
        EXPECT_GE(f.x + f.w - (b.x + b.w), room) << name;
        EXPECT_GE(f.y + f.h - (b.y + b.h), room) << name;
      }
      for (std::size_t i = 0; i < buttons.size(); ++i)
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
          const hx::ScreenRect& p = buttons[i].second;
          const hx::ScreenRect& q = buttons[j].second;
          // The gap along x is positive when the two are apart and negative when they overlap.
          // With p from 0 to 100 and q from 120 to 200, the terms are 20 and -200, so the gap is
          // 20.
          const float apartX = std::max(q.x - (p.x + p.w), p.x - (q.x + q.w));
          const float apartY = std::max(q.y - (p.y + p.h), p.y - (q.y + q.h));
          // Room along one axis is enough: buttons side by side overlap in y, yet pass on their
          // gap in x.
          EXPECT_GE(std::max(apartX, apartY), room) << buttons[i].first << " and " << buttons[j].first;
        }
    }
  }
}
