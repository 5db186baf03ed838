// A soldier model animated in a sequence of pictures: each clip moves the limbs it should, so the
// frames differ there, and a model that cannot be read leaves the old shape drawn.
// Built only with the desktop front end (HELIOPS_DESKTOP=ON).
#ifdef HELIOPS_HAS_DESKTOP
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/desktop/testing.hpp"
#include "desktop_fixture.hpp"
#include "platform/engine/log.hpp"

using desktop_test::Fixture;
using desktop_test::Shot;
using desktop_test::Take;

namespace {

// The soldier stands 3.2 m ahead, filling the middle of the picture: feet near y 560, head
// near y 250 at 1280 x 720.
struct Region {
  const char* name;
  int x0, y0, x1, y1;
};
constexpr Region kLegs{"legs", 560, 430, 720, 600};
constexpr Region kArms{"arms and gun", 520, 290, 760, 420};
constexpr Region kBody{"whole body", 500, 220, 780, 600};

// Pixels in the region whose colour differs clearly between two pictures.
int Changed(const Shot& a, const Shot& b, const Region& r) {
  int n = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) {
      auto p = a.at(x, y), q = b.at(x, y);
      if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 40) ++n;
    }
  return n;
}

Shot Pose(const std::string& clip, float time) {
  heliops::desktop::ClearForcedClips();
  if (!clip.empty()) heliops::desktop::ForceClip("Trooper", clip, time);
  Shot s = Take(2);
  heliops::desktop::ClearForcedClips();
  return s;
}

TEST(ModelAnimation, ASoldierWalksRunsFiresReloadsAndDies) {
  Fixture() = {};
  Fixture().soldier = true;
  Shot idle = Pose("idle", 0);
  if (!idle.skip.empty()) GTEST_SKIP() << idle.skip;
  ASSERT_EQ(idle.rc, 0) << idle.err;
  // The model is drawn, not the capsule: the uniform's browns fill the body, the sky is behind the head.
  auto torso = idle.Mean(620, 330, 660, 370);
  EXPECT_GT(torso.r, torso.b) << torso.r << "," << torso.g << "," << torso.b;
  // Lit well enough to read: not a black silhouette.
  EXPECT_GT(torso.r + torso.g + torso.b, 120);

  struct Step {
    const char* clip;
    float a, b;  // two moments of the clip
    Region where;
    int atLeast;
  };
  const Step steps[] = {
      {"walk", 0.25f, 0.75f, kLegs, 600},  // one leg forward, then the other
      {"run", 0.15f, 0.5f, kLegs, 600},    // a longer stride
      {"fire", 0.0f, 0.05f, kArms, 150},   // the recoil kicks the gun back
      {"reload", 0.0f, 0.6f, kArms, 600},  // the gun tips down, the hand goes to it
      {"die", 0.0f, 1.5f, kBody, 3000},    // fallen: where he stood is empty
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.clip);
    Shot a = Pose(s.clip, s.a), b = Pose(s.clip, s.b);
    ASSERT_EQ(a.rc, 0) << a.err;
    ASSERT_EQ(b.rc, 0) << b.err;
    EXPECT_GT(Changed(a, b, s.where), s.atLeast) << s.where.name;
  }
  // Dead and held: the die clip does not loop back up.
  Shot fallen = Pose("die", 1.5f), later = Pose("die", 9.0f);
  EXPECT_LT(Changed(fallen, later, kBody), 50);
  Fixture() = {};
}

TEST(ModelAnimation, AnUnreadableModelLeavesTheOldShapeDrawn) {
  Fixture() = {};
  Fixture().soldier = true;
  desktop_test::ScratchDir empty("no_models");
  setenv("HELIOPS_MODELS", empty.path.c_str(), 1);
  hx::LogCapture log;
  Shot s = Take(2);
  unsetenv("HELIOPS_MODELS");
  Fixture() = {};
  if (!s.skip.empty()) GTEST_SKIP() << s.skip;
  ASSERT_EQ(s.rc, 0) << s.err;
  // The capsule stand-in in its plain colour is where the soldier would be.
  EXPECT_GT(s.Distinct(600, 300, 680, 500), 3000);
  // Said once, however many frames draw it.
  int said = 0;
  for (const std::string& l : log.lines())
    said += l.find("soldier_enemy.glb not loaded: no such file") != std::string::npos;
  EXPECT_EQ(said, 1);
}

}  // namespace

#endif  // HELIOPS_HAS_DESKTOP
