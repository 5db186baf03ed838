// The options screen walked without a mouse: the keyboard's arrows and Enter, and a gamepad's
// cross and A (SDL's virtual joystick), change one setting of each group; each is applied and
// kept in the settings file.
// Built only with the desktop front end (HELIOPS_DESKTOP=ON).
#ifdef HELIOPS_HAS_DESKTOP
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ads/ad_settings.hpp"
#include "app/desktop/testing.hpp"
#include "desktop_fixture.hpp"
#include "options/options_screen.hpp"
#include "platform/services/settings.hpp"

namespace {

// One step of the walk, at 1280 x 720 from the options screen's first page: a direction or a press.
enum class Step { Down, Up, Right, Left, Press };

// From the first tab: SOUND and the volume's "<"; CONTROLS and the sensitivity's ">"; along the
// tabs to GAME and its advertising switch; back to DISPLAY and the window size's "<" last, as
// the window then takes that size and the layout with it.
constexpr Step kWalk[] = {Step::Down,  Step::Right, Step::Press, Step::Down,  Step::Press, Step::Up,
                          Step::Right, Step::Press, Step::Down,  Step::Press, Step::Up,    Step::Right,
                          Step::Right, Step::Press, Step::Down,  Step::Press, Step::Up,    Step::Left,
                          Step::Left,  Step::Press, Step::Down,  Step::Press};

constexpr int kFramesAStep = 5;

struct Device {
  const char* name;
  bool pad;
};

std::string KeyFor(Step s) {
  switch (s) {
    case Step::Down:
      return "Down";
    case Step::Up:
      return "Up";
    case Step::Right:
      return "Right";
    case Step::Left:
      return "Left";
    case Step::Press:
      return "Return";
  }
  return {};
}

std::string PadButtonFor(Step s) {
  switch (s) {
    case Step::Down:
      return "dpdown";
    case Step::Up:
      return "dpup";
    case Step::Right:
      return "dpright";
    case Step::Left:
      return "dpleft";
    case Step::Press:
      return "a";
  }
  return {};
}

}  // namespace

TEST(OptionsWalk, KeyboardAndGamepadChangeOneSettingOfEachGroup) {
  for (const Device d : {Device{"keyboard", false}, Device{"gamepad", true}}) {
    SCOPED_TRACE(d.name);
    desktop_test::ScratchDir dir(std::string("options_walk_") + d.name);
    std::filesystem::create_directories(dir.path);
    const std::string config = dir.path + "/settings.json";
    heliops::Options o;
    o.scene = "CommandoMenu";
    o.dataDir = dir.path;
    o.config = config;
    // A window of its own (not headless), so the pad is read; bounded, so it is no player's run.
    o.frames = 12 + kFramesAStep * static_cast<long long>(std::size(kWalk));
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The off-screen window never has the focus, and SDL reads no pad for a window without it.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    std::ostringstream out, err;
    heliops::Session s(o);
    ASSERT_LT(s.Start(err), 0) << err.str();
    bool padReady = !d.pad;
    int frame = 0;
    int rc = heliops::desktop::RunDesktopWith(s, out, err, [&] {
      ++frame;
      if (frame == 2) {
        if (auto* options = s.engine().FindObjectOfType<heliops::OptionsScreen>()) options->Open();
        if (d.pad) padReady = heliops::desktop::AttachVirtualPad();
      }
      const int at = frame - 6;  // the pad is picked up and the screen drawn before the walk
      // Each key or button is held a few frames, as a hand does: a change the press made must not
      // make it count again.
      const int phase = at % kFramesAStep;
      if (at >= 0 && at / kFramesAStep < static_cast<int>(std::size(kWalk)) && (phase == 0 || phase == 3)) {
        const Step step = kWalk[at / kFramesAStep];
        if (d.pad)
          heliops::desktop::SetVirtualPadButton(PadButtonFor(step), phase == 0);
        else
          heliops::desktop::PushKey(KeyFor(step), phase == 0);
      }
      if (d.pad && frame == o.frames) heliops::desktop::DetachVirtualPad();
    });
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS");
    if (rc == 1) GTEST_SKIP() << "no off-screen OpenGL here: " << err.str();
    ASSERT_EQ(rc, 0) << err.str();
    if (!padReady) GTEST_SKIP() << "SDL made no virtual gamepad here";

    // Applied: what is loaded now.
    const hx::Settings& set = hx::Settings::Get();
    EXPECT_EQ(set.Int("video.width", 0), 1024);
    EXPECT_EQ(set.Int("video.height", 0), 768);
    EXPECT_FLOAT_EQ(set.Float("sound.master", 0), 0.9f);
    EXPECT_FLOAT_EQ(set.Float("input.mouseSensitivity", 0), 0.15f);
    EXPECT_FALSE(heliops::adsettings::Enabled());
    // Kept: the settings file.
    std::ifstream in(config);
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(j.is_object()) << "no settings file was written";
    EXPECT_EQ(j["video"]["width"], 1024);
    EXPECT_NEAR(j["sound"]["master"].get<double>(), 0.9, 1e-9);
    EXPECT_NEAR(j["input"]["mouseSensitivity"].get<double>(), 0.15, 1e-9);
    EXPECT_EQ(j["ads"]["enabled"], false);
    heliops::adsettings::ForgetSwitch();
    hx::Settings::Get().Reset();
  }
}
#endif  // HELIOPS_HAS_DESKTOP
