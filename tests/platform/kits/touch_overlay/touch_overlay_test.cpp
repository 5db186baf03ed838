/*
 * Checks how touches on the overlay, and keys and mouse beside it, become the shooter's command.
 * Raw events go into the engine's input feed, a step lets the components take them in, and the
 * command is then read from the ShooterInput component. That order holds throughout: feed, step,
 * read. The fixture shares one engine with one overlay and one input between its helpers, and
 * finger positions are taken from the overlay's own layout rather than written as numbers.
 */
#include "platform/kits/touch_overlay/touch_overlay.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/kits/shooter/input.hpp"
#include "platform/services/services.hpp"
#include "platform/ui/gui.hpp"

using hx::kits::ShooterCommand;
using hx::kits::ShooterInput;
using hx::kits::TouchOverlay;

namespace {
constexpr double kDt = 1.0 / 60.0;

class Overlay : public ::testing::Test {
 protected:
  // The scene is loaded and stepped before the objects are made, and one more step follows so both
  // components have been through a frame before a test feeds them.
  void SetUp() override {
    e.AddScene(0, "s", [](hx::SceneBuild&) {});
    e.LoadFirstScene(0);
    e.Step(kDt);
    overlay = e.CreateObject("ui2freak")->AddComponent<TouchOverlay>();
    input = e.CreateObject("RFPSPlayer")->AddComponent<ShooterInput>();
    e.Step(kDt);
  }
  // Centre of a control on the 1280 x 720 screen, GUI pixels.
  hx::Vec2 At(TouchOverlay::Control c) const {
    hx::Rect r = overlay->ControlRect(c, 1280, 720);
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  // One frame, then the command it produced. Each call moves time on, so two calls in a row look
  // at two different frames.
  ShooterCommand Step() {
    e.Step(kDt);
    return input->Current();
  }
  hx::InputFeed& feed() { return e.inputFeed(); }
  hx::Engine e;
  // Both pointers refer to components on objects created in the engine above, so they are of use
  // only while it lives.
  TouchOverlay* overlay = nullptr;
  ShooterInput* input = nullptr;
};

TEST_F(Overlay, StickMovesAndRunsAtFullTilt) {
  const hx::Vec2 c = At(TouchOverlay::Stick);
  const float r = overlay->StickRadius;
  feed().TouchDown(1, c.x, c.y);
  EXPECT_EQ(Step().move, hx::Vec2{});
  // The stick's value is the finger's distance from the centre over the radius, so half a radius
  // gives 0.5, too little to run.
  feed().TouchMove(1, c.x + r * 0.5f, c.y);  // half right
  ShooterCommand cmd = Step();
  EXPECT_NEAR(cmd.move.x, 0.5f, 1e-3f);
  EXPECT_NEAR(cmd.move.y, 0, 1e-3f);
  EXPECT_FALSE(cmd.run);
  // Screen y grows downwards, so subtracting moves the finger up, which is forward. Three radii
  // away would be 3 unclamped, and the command must stay at 1.
  feed().TouchMove(1, c.x, c.y - r * 3);  // far up the screen: forward, clamped, running
  cmd = Step();
  EXPECT_NEAR(cmd.move.y, 1, 1e-3f);
  EXPECT_TRUE(cmd.run);
  feed().TouchLift(1);
  // One frame takes in the lift; the stick is expected at rest in the next.
  Step();
  EXPECT_EQ(Step().move, hx::Vec2{});
}

TEST_F(Overlay, FingersKeepTheControlTheyWentDownOn) {
  const hx::Vec2 fire = At(TouchOverlay::FireButton);
  const hx::Vec2 pad = At(TouchOverlay::LookPad);
  feed().TouchDown(1, fire.x, fire.y);
  feed().TouchDown(2, pad.x, pad.y);
  ShooterCommand cmd = Step();
  EXPECT_TRUE(cmd.fire);
  EXPECT_EQ(overlay->FingersOn(TouchOverlay::LookPad), 1);
  // The look finger drags across the fire button: it still looks, and fires nothing by itself.
  feed().TouchLift(1);
  Step();
  // The finger has moved from the pad's centre to 10 pixels below the fire button's centre, and
  // the look is that whole displacement times the sensitivity, with y negated.
  feed().TouchMove(2, fire.x, fire.y + 10);
  cmd = Step();
  EXPECT_FALSE(cmd.fire);
  EXPECT_NEAR(cmd.look.x, (fire.x - pad.x) * overlay->LookSensitivity, 1e-3f);
  EXPECT_NEAR(cmd.look.y, -(fire.y + 10 - pad.y) * overlay->LookSensitivity, 1e-3f);  // down the screen looks down
  EXPECT_EQ(Step().look, hx::Vec2{});                                                 // no move, no look
}

TEST_F(Overlay, ButtonsActOnceWhenTapped) {
  struct Case {
    TouchOverlay::Control control;
    // A pointer to member lets one loop read a different flag of the command for each button.
    bool ShooterCommand::*flag;
  };
  const Case cases[] = {{TouchOverlay::JumpButton, &ShooterCommand::jump},
                        {TouchOverlay::ReloadButton, &ShooterCommand::reload},
                        {TouchOverlay::UseButton, &ShooterCommand::use},
                        {TouchOverlay::WeaponButton, &ShooterCommand::nextWeapon}};
  for (const Case& c : cases) {
    const hx::Vec2 p = At(c.control);
    feed().TouchDown(3, p.x, p.y);
    EXPECT_TRUE(Step().*c.flag) << c.control;
    EXPECT_FALSE(Step().*c.flag) << c.control;  // held: not again
    feed().TouchLift(3);
    // Frames with no finger down separate the cases, as the next one uses finger 3 again.
    Step();
    Step();
  }
}

TEST_F(Overlay, OverlayShownAfterTheCharacterFirstAskedIsFoundLater) {
  overlay->gameObject().SetActive(false);
  auto* late = e.CreateObject("Late")->AddComponent<ShooterInput>();
  // With devices off, the fire flag can only come from the overlay.
  late->ReadDevices = false;
  e.Step(kDt);
  late->Current();  // nothing to find yet
  overlay->gameObject().SetActive(true);
  const hx::Vec2 fire = At(TouchOverlay::FireButton);
  feed().TouchDown(1, fire.x, fire.y);
  // 70 frames are about 1.17 s. The test does not call Current() meanwhile, so the single call
  // afterwards must already see the overlay that the first one missed.
  for (int i = 0; i < 70; ++i) e.Step(kDt);
  EXPECT_TRUE(late->Current().fire);
}

TEST_F(Overlay, HiddenOverlayDropsItsFingersAndFeedsNothing) {
  const hx::Vec2 fire = At(TouchOverlay::FireButton);
  feed().TouchDown(1, fire.x, fire.y);
  EXPECT_TRUE(Step().fire);
  // Finger 1 is never lifted in this test. Hiding must forget it, and showing the overlay again
  // must not bring it back: a new touch is needed to fire.
  overlay->gameObject().SetActive(false);
  EXPECT_FALSE(Step().fire);
  overlay->gameObject().SetActive(true);
  EXPECT_FALSE(Step().fire);  // the finger went down on something else meanwhile
}

TEST_F(Overlay, ControlsFitTheScreenWithoutOverlapping) {
  // Three screen shapes, from 4:3 through 16:9 to an extra wide one, as a layout that fits one may
  // collide or run off another.
  for (auto [w, h] : {std::pair{800, 600}, std::pair{1280, 720}, std::pair{2560, 1080}}) {
    const TouchOverlay::Control round[] = {TouchOverlay::Stick,      TouchOverlay::FireButton,
                                           TouchOverlay::JumpButton, TouchOverlay::ReloadButton,
                                           TouchOverlay::UseButton,  TouchOverlay::WeaponButton};
    for (auto a : round) {
      hx::Rect r = overlay->ControlRect(a, w, h);
      EXPECT_GE(r.x, 0);
      EXPECT_GE(r.y, 0);
      EXPECT_LE(r.x + r.width, static_cast<float>(w));
      EXPECT_LE(r.y + r.height, static_cast<float>(h));
      for (auto b : round) {
        // Skips a control against itself and takes each pair once.
        if (a >= b) continue;
        hx::Rect q = overlay->ControlRect(b, w, h);
        const float dx = (r.x + r.width / 2) - (q.x + q.width / 2), dy = (r.y + r.height / 2) - (q.y + q.height / 2);
        // The controls are treated as circles: two of them are apart when the distance between
        // centres is at least the sum of the radii, which is half the sum of the widths.
        EXPECT_GE(std::sqrt(dx * dx + dy * dy), (r.width + q.width) / 2) << w << "x" << h << " " << a << "/" << b;
      }
    }
  }
}

TEST_F(Overlay, KeysMouseAndAxesFeedTheCommandExceptOnAndroid) {
  // Hidden, so everything in the command comes from the devices.
  overlay->gameObject().SetActive(false);
  input->ReadDevices = true;
  feed().keysHeld = {"W", "D", "LeftShift"};
  feed().axes["Horizontal"] = 1;  // the same key reported as an axis too: not doubled
  feed().axes["Mouse X"] = 2;
  feed().mouse[0] = true;
  feed().keyTaps = {"Space"};
  ShooterCommand cmd = Step();
  // W and D together would give a vector of length 1.41; it is cut to length 1, about 0.71 each
  // way. Equal x and y also show that the axis was not added to the D key.
  EXPECT_NEAR(cmd.move.magnitude(), 1, 1e-4f);
  EXPECT_NEAR(cmd.move.x, cmd.move.y, 1e-4f);
  EXPECT_TRUE(cmd.run);
  EXPECT_TRUE(cmd.fire);
  EXPECT_TRUE(cmd.jump);
  EXPECT_FLOAT_EQ(cmd.look.x, 2 * input->LookSensitivity);
  EXPECT_FALSE(Step().jump);

  ShooterInput::bindings.jump = "J";  // the front end's bindings
  feed().keyTaps = {"J"};
  EXPECT_TRUE(Step().jump);
  // The bindings are static and so shared by every ShooterInput. Without this reset the later
  // tests would still jump on J.
  ShooterInput::bindings = {};

  // The keys and the mouse movement set above are still in the feed, so a zero move shows that
  // they are ignored on this platform.
  e.services().platform = hx::Platform::Android;
  EXPECT_EQ(Step().move, hx::Vec2{});
  e.services().platform = hx::Platform::Linux;
}

TEST_F(Overlay, MouseClickOnAnOverlayButtonIsThatButtonNotAShot) {
  input->ReadDevices = true;
  struct Case {
    TouchOverlay::Control at;
    bool fires;
  };
  for (Case c : {Case{TouchOverlay::JumpButton, false}, Case{TouchOverlay::Stick, false},
                 Case{TouchOverlay::FireButton, true}, Case{TouchOverlay::LookPad, true}}) {
    const hx::Vec2 p = At(c.at);
    // The pointer is placed before the button goes down, because where the click lands decides
    // whether it is a shot. The look pad lets it through as one; the jump button and the stick
    // keep it.
    feed().PointerGui(p.x, p.y);
    feed().mouse[0] = true;
    EXPECT_EQ(Step().fire, c.fires) << c.at;
    // Released for a frame, so each case begins with a new press.
    feed().mouse[0] = false;
    Step();
  }
}

TEST_F(Overlay, DrawsItsControlsInTheGuiPass) {
  e.Step(kDt);
  int buttons = 0;
  bool fire = false;
  for (const hx::GuiItem& it : e.gui().drawList) {
    buttons += it.kind == hx::GuiItem::Kind::Button;
    fire = fire || it.text == "FIRE";
  }
  EXPECT_EQ(buttons, 7);
  EXPECT_TRUE(fire);
}

}  // namespace
