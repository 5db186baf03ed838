// What a player hears: each action, played headless through the mixer into memory, raises the
// rendered band energy at that moment above the level before it; and no scene of the build
// list goes quiet for long with its usual input.
// Built only with the desktop front end (HELIOPS_DESKTOP=ON).
#ifdef HELIOPS_HAS_DESKTOP
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "listening.hpp"
#include "scenes/build_list.hpp"

using listening_test::Listening;

namespace {

struct ActionRow {
  const char* action;
  const char* scene;
  hx::Platform platform;
  const char* setup;  // script up to the moment
  const char* act;    // the action, at the moment
  float lowHz, highHz;
  float from, to;      // the window heard after the moment, seconds
  bool music = false;  // the music alone is heard (else the effects alone)
};

constexpr auto kAndroid = hx::Platform::Android;
constexpr auto kLinux = hx::Platform::Linux;

// The helicopter flies in on the forward button (Android's touch controls) before each.
#define FLYING "frames 2\ntouch 0 110 610\ntilt 0 0 -1\nseconds 3\n"
#define ARMED "frames 2\nplace RFPSPlayer \"Pickup Assault rifle\"\nseconds 1\n"

const ActionRow kActions[] = {
    {"helicopter gun", "level1", kAndroid, FLYING, "touch 1 1160 435\nseconds 1\nlift 1\n", 800, 6000, 0, 0.8f},
    {"helicopter missile", "level1", kAndroid, FLYING, "touch 1 960 610\nframes 1\nlift 1\nseconds 1\n", 300, 4000, 0,
     0.8f},
    {"hit on the helicopter", "level1", kAndroid, FLYING, "damage Appache 40\nseconds 1\n", 1000, 6000, 0, 0.3f},
    {"explosion", "level1", kAndroid, FLYING "place Appache 0 40 150\nseconds 1\n",
     "damage APC 100000 Appache\nseconds 1.5\n", 40, 400, 0, 1.0f},
    {"arcade jet engine", "Mainmenu", kLinux, "frames 2\nseconds 1\n", "press \"PlaySortie 1\"\nseconds 2\n", 100, 2000,
     1.0f, 2.0f},
    {"arcade gun", "Sortie1", kLinux, "frames 2\nseconds 2\n", "mouse-down 0\nseconds 0.6\nmouse-up 0\n", 1500, 8000, 0,
     0.5f},
    {"paradrop carrier", "CommandoMenu", kLinux,
     "frames 2\npress \"menubox/ButtonClicks Start\"\nframes 1\npress \"ModeSelection/ButtonClicks Isolated\"\n"
     "frames 1\npress \"LevelSelection/LevelsButtons 0\"\nseconds 3\n",
     "press DescriptionPanel/SkipButton\nuntil-scene Paradrop 5\nseconds 2\n", 40, 300, 1.0f, 2.0f},
    {"commando rifle", "Battle", kLinux, ARMED "seconds 1.5\n", "mouse-down 0\nseconds 0.6\nmouse-up 0\n", 1500, 8000,
     0, 0.5f},
    {"footsteps", "Battle", kLinux, "frames 2\nseconds 1\n", "hold-key D\nseconds 2\nrelease-key D\n", 60, 500, 0.3f,
     1.8f},
    {"pickup", "Battle", kLinux, "frames 2\nseconds 1\n", "place RFPSPlayer \"Pickup Assault rifle\"\nseconds 0.5\n",
     700, 3000, 0, 0.4f},
    {"reload", "Battle", kLinux, ARMED "mouse-down 0\nseconds 0.4\nmouse-up 0\nseconds 2\n", "key R\nseconds 1.5\n",
     1000, 5000, 0, 1.2f},
    {"music start", "mainmenu", kLinux, "set sound int 0\nframes 2\nseconds 1\npress Menu/settings\nseconds 1\n",
     "press soundButton\nseconds 2\n", 80, 2000, 0.3f, 1.5f, true},
};

TEST(Heard, EachActionRaisesTheRenderedSoundAtItsMoment) {
  for (const ActionRow& r : kActions) {
    SCOPED_TRACE(r.action);
    Listening l(r.scene, r.platform);
    l.SetVolumes(1, r.music ? 1.0f : 0.0f, r.music ? 0.0f : 1.0f);
    ASSERT_EQ(l.Run(r.setup), 0) << l.messages();
    const double at = l.now();
    ASSERT_EQ(l.Run(r.act), 0) << l.messages();
    const double before = l.BandLevel(at - 1.0, at, r.lowHz, r.highHz);
    const double after = l.BandLevel(at + r.from, at + r.to, r.lowHz, r.highHz);
    EXPECT_GT(after, 0.004) << "before " << before;       // heard at all: about -48 dB
    EXPECT_GT(after, 2.0 * before) << "after " << after;  // and a clear 6 dB over what was there
    // HELIOPS_LISTEN_DIR=DIR keeps each recording, to listen to or to look at with sox, and the
    // levels measured in DIR/levels.txt.
    if (const char* dir = std::getenv("HELIOPS_LISTEN_DIR")) {
      std::string name = r.action;
      for (char& c : name)
        if (c == ' ') c = '_';
      EXPECT_TRUE(l.WriteWav(std::string(dir) + "/" + name + ".wav"));
      std::ofstream levels(std::string(dir) + "/levels.txt", std::ios::app);
      const double whole = l.BandLevel(at + r.from, at + r.to, 20, 20000);
      char line[200];
      std::snprintf(line, sizeof line, "| %s | %.0f-%.0f Hz | %.1f dB | %.1f dB | %+.1f dB | %.1f dB |\n", r.action,
                    r.lowHz, r.highHz, 20 * std::log10(std::max(before, 1e-6)), 20 * std::log10(after),
                    20 * std::log10(after / std::max(before, 1e-6)), 20 * std::log10(whole));
      levels << line;
    }
  }
}

// Pause keeps its meaning: a level pauses its listener, so the world's sounds hold and the menu
// theme plays over them; the arcade pause leaves the listener alone, so the sortie goes on.
TEST(Heard, APausedLevelHoldsItsWorldUnderTheMenuThemeAndASortieGoesOn) {
  struct Case {
    const char* scene;
    bool music;  // the music alone, else the effects alone
    bool heardUnderPause;
  } cases[] = {{"level1", false, false}, {"level1", true, true}, {"Sortie1", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + (c.music ? " music" : " effects"));
    Listening l(c.scene);
    l.SetVolumes(1, c.music ? 1.0f : 0.0f, c.music ? 0.0f : 1.0f);
    ASSERT_EQ(l.Run("frames 2\nseconds 2\n"), 0) << l.messages();
    const double at = l.now();
    ASSERT_EQ(l.Run("key Escape\nseconds 3\n"), 0) << l.messages();
    const double before = l.BandLevel(at - 1, at, 40, 12000), under = l.BandLevel(at + 1, at + 3, 40, 12000);
    EXPECT_GT(before, 0.004);
    if (c.heardUnderPause)
      EXPECT_GT(under, 0.004) << before;
    else
      EXPECT_LT(under, 1e-4) << before;
  }
}

TEST(Heard, TheMenuThemeSinksUnderTheBriefingsTyping) {
  Listening l("CommandoMenu");
  l.SetVolumes(1, 1, 0);  // the music alone
  ASSERT_EQ(l.Run("frames 2\npress \"menubox/ButtonClicks Start\"\nframes 1\n"
                  "press \"ModeSelection/ButtonClicks Isolated\"\nframes 1\nseconds 2\n"),
            0)
      << l.messages();
  const double at = l.now();
  ASSERT_EQ(l.Run("press \"LevelSelection/LevelsButtons 0\"\nseconds 1.5\n"), 0) << l.messages();
  const double open = l.BandLevel(at - 2, at, 40, 12000), typing = l.BandLevel(at + 0.3, at + 1.5, 40, 12000);
  EXPECT_GT(open, 0.004);
  EXPECT_LT(typing, open * 0.5) << open;  // at least 6 dB down
}

// Scenes whose sound is the usual input's business: the helicopter flies forward, the commando
// walks. Every scene has music, so quiet for more than 2 s is a fault everywhere.
const char* UsualInput(std::string_view scene) {
  if (scene.starts_with("level")) return "frames 2\ntouch 0 110 610\ntilt 0 0 -1\nseconds 10\n";
  if (scene == "Battle" || scene == "CampaignMissions") return "frames 2\nhold-key W\nseconds 10\n";
  return "frames 2\nseconds 10\n";
}

TEST(Heard, NoSceneIsSilentForMoreThanTwoSeconds) {
  for (const heliops::BuildListRow& row : heliops::BuildList()) {
    const std::string scene(row.name);
    SCOPED_TRACE(scene);
    Listening l(scene, scene.starts_with("level") ? kAndroid : kLinux);
    ASSERT_EQ(l.Run(UsualInput(scene)), 0) << l.messages();
    EXPECT_GT(l.now(), 9.9);
    EXPECT_LE(l.LongestSilence(0.2, 0.001), 2.0);  // under about -60 dB
  }
}

}  // namespace

#endif  // HELIOPS_HAS_DESKTOP
