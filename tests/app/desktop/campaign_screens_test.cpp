// The campaign through the front end: the paradrop, a mission on foot, the helicopter in flight,
// the level select. Built only with the desktop front end (HELIOPS_DESKTOP=ON).
#ifdef HELIOPS_HAS_DESKTOP
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "desktop_fixture.hpp"

using desktop_test::Shot;
using desktop_test::Take;

namespace {

// Compares the whole string, so leading spaces count. It searches the retained UI texts, not
// labels drawn through the immediate-mode GUI.
bool HasText(const Shot& s, const std::string& text) {
  return std::any_of(s.texts.begin(), s.texts.end(), [&](const Shot::TextBox& t) { return t.text == text; });
}

bool Drew(const Shot& s, const std::string& texture) {
  return std::any_of(s.lastGui.begin(), s.lastGui.end(),
                     [&](const hx::GuiItem& g) { return g.texture.name == texture; });
}

// A macro because GTEST_SKIP and ASSERT return from the function they stand in; inside a helper
// they would leave just the helper. The skip must come first, since a run without OpenGL also has
// a non-zero rc. The width check guards the fixed pixel rectangles used below.
#define TAKE_OR_SKIP(s)                            \
  if (!(s).skip.empty()) GTEST_SKIP() << (s).skip; \
  ASSERT_EQ((s).rc, 0) << (s).err;                 \
  ASSERT_EQ((s).w, 1280)

TEST(CampaignScreens, TheParadropFromTheCarrierToTheParachute) {
  Shot before = Take(-1, "Paradrop", "{}", "frames 20\n");
  TAKE_OR_SKIP(before);
  EXPECT_TRUE(HasText(before, "JUMP"));
  EXPECT_TRUE(HasText(before, "Jump when you are ready, or at the drop point"));
  EXPECT_GT(before.Distinct(1070, 550, 1250, 670), 200) << "the jump button";
  EXPECT_GT(before.Distinct(300, 250, 900, 450), 2000) << "the carrier";

  // A separate run from the start, so the jump is pressed anew; the first picture's state does not
  // carry over.
  Shot chute = Take(-1, "Paradrop", "{}", "frames 10\npress BtnJump\nseconds 4\n");
  TAKE_OR_SKIP(chute);
  EXPECT_FALSE(HasText(chute, "JUMP"));
  EXPECT_FALSE(HasText(chute, "Jump when you are ready, or at the drop point"));
  // Orange has far more red than blue, while a blue sky has the reverse, so the gap of 40 tells
  // the canopy from open sky.
  const auto canopy = chute.Mean(560, 30, 720, 110);
  EXPECT_GT(canopy.r, canopy.b + 40) << "the orange canopy above him";
}

TEST(CampaignScreens, AMissionOnFootWithTheMinimap) {
  Shot s = Take(-1, "CampaignMissions", "{}",
                "set CurrentLevels int 0\nframes 2\nplace RFPSPlayer 30 0 25\n"
                "aim \"MissionsObjects 0/Enemy/AimPoint#0\"\nseconds 1\n");
  TAKE_OR_SKIP(s);
  EXPECT_TRUE(HasText(s, "Kill 5 Enemies"));
  EXPECT_TRUE(HasText(s, "Dead 0"));
  EXPECT_TRUE(Drew(s, "minimap"));
  // The rectangle is 160 by 150, or 24000 pixels, so more than a sixth must differ from its corner
  // pixel.
  EXPECT_GT(s.Distinct(1100, 30, 1260, 180), 4000) << "the minimap";
  EXPECT_FALSE(Drew(s, "HeliUp")) << "no helicopter controls on foot";
}

TEST(CampaignScreens, TheHelicopterInFlight) {
  // The order matters: he is placed by the helicopter and turned to it before GetInBtn is pressed,
  // and Space and the axis are then held for three seconds so that the picture is taken in the
  // air.
  Shot s = Take(-1, "CampaignMissions", "{}",
                "set CurrentLevels int 2\nframes 2\nplace RFPSPlayer 57 0 15\nframes 2\naim \"Mi24 2\"\nframes 2\n"
                "press GetInBtn\nframes 2\nhold-key Space\naxis Vertical 0.5\nseconds 3\n");
  TAKE_OR_SKIP(s);
  // The leading space is part of the text, and HasText would not match without it.
  EXPECT_TRUE(HasText(s, " Search, fly then land heliCopter"));
  for (const char* t : {"HeliUp", "HeliDown", "HeliYawLeft", "HeliYawRight", "HeliMoveRadar"})
    EXPECT_TRUE(Drew(s, t)) << t;
  EXPECT_FALSE(HasText(s, "GET OUT")) << "not in the air";
  EXPECT_FALSE(HasText(s, "USE"));
  EXPECT_GT(s.Distinct(540, 330, 740, 480), 3000) << "the helicopter ahead of the chase camera";
}

TEST(CampaignScreens, TheLevelSelectWithItsCovers) {
  Shot s = Take(-1, "LevelSelect", "{}", "set level1 int 1\nframes 3\n");
  TAKE_OR_SKIP(s);
  for (const char* t : {"Select level", "Mission 1", "Mission 2", "Sortie 12", "Back"}) EXPECT_TRUE(HasText(s, t)) << t;
  // Level 2 is open, level 3 behind its dim cover (the grid's second and third cells of the top row).
  const auto open = s.Mean(415, 170, 485, 190);
  const auto locked = s.Mean(565, 170, 635, 190);
  // An open one is a lit key of the skin with its caption, a locked one a dimmed key.
  EXPECT_GT(open.g, 60);
  EXPECT_LT(locked.g, 45);
}

}  // namespace

#endif  // HELIOPS_HAS_DESKTOP
