/*
 * Records the events a shared touch handler sends and compares the sequences with scripted mouse,
 * axis and finger input. Listen sets the mouse switch, gets the handler and hooks a recorder to
 * each of its five callbacks; every stepped frame then turns the current input into events. The
 * switch is static, so TearDown turns it off again for the next test.
 */
#include "flight/touch_handler.hpp"

#include <vector>

#include "fly_fixture.hpp"

using namespace fly_test;
using heliops::TouchHandler;

namespace {

struct Event {
  char kind;  // b m s e c
  int finger;
  hx::Vec2 p;
  bool operator==(const Event&) const = default;
};

class Dispatch : public FlyScene {
 protected:
  void Listen(bool mouse = true) {
    TouchHandler::stimulateMouseTouches = mouse;
    th = TouchHandler::SharedHandler();
    // The outer lambda fixes the letter for one kind of event, and the inner one it returns
    // appends the finger and position to the list.
    auto rec = [this](char k) { return [this, k](int f, hx::Vec2 p) { events.push_back({k, f, p}); }; };
    th->onTouchesBegin += rec('b');
    th->onTouchesMoved += rec('m');
    th->onTouchesStationary += rec('s');
    th->onTouchesEnded += rec('e');
    th->onTouchesCancelled += rec('c');
  }
  void TearDown() override {
    TouchHandler::stimulateMouseTouches = false;
    FlyScene::TearDown();
  }
  TouchHandler* th = nullptr;
  std::vector<Event> events;
};

TEST_F(Dispatch, SharedHandlerIsOnePerSceneAndRemadeAfterALoad) {
  TouchHandler* a = TouchHandler::SharedHandler();
  EXPECT_EQ(TouchHandler::SharedHandler(), a);
  EXPECT_EQ(Count("TouchHandler"), 1);
  e.LoadScene("other");
  Frames(1);
  TouchHandler* b = TouchHandler::SharedHandler();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(Count("TouchHandler"), 1);
  EXPECT_EQ(TouchHandler::handler.get(), b);
}

TEST_F(Dispatch, TouchListByPhaseInGuiCoordinates) {
  for (hx::Platform p : {hx::Platform::Android, hx::Platform::Linux}) {
    events.clear();
    Platform(p);
    // Callbacks add up with +=, so listening again for the second platform would record every
    // event twice.
    if (!th) Listen(true);  // on these platforms the mouse switch changes nothing
    feed().TouchDown(3, 100, 200);
    Frames(1);
    // Nothing new is fed here, so the held finger reports a stationary event.
    Frames(1);
    feed().TouchMove(3, 110, 200);
    Frames(1);
    feed().TouchLift(3);
    Frames(1);
    feed().TouchDown(4, 5, 6);
    Frames(1);
    feed().TouchCancel(4);
    Frames(1);
    const std::vector<Event> want = {{'b', 3, {100, 200}}, {'s', 3, {100, 200}}, {'m', 3, {110, 200}},
                                     {'e', 3, {110, 200}}, {'b', 4, {5, 6}},     {'c', 4, {5, 6}}};
    EXPECT_EQ(events, want) << hx::PlatformName(p);
  }
}

TEST_F(Dispatch, DesktopMouseSimulationOnWindowsAndMacOS) {
  for (hx::Platform p : {hx::Platform::Windows, hx::Platform::MacOS}) {
    events.clear();
    Platform(p);
    if (!th) Listen(true);
    feed().TouchDown(7, 10, 10);  // the mouse's own finger is not read while the mouse stands in for it
    feed().fingers.at(7).fromPointer = true;
    feed().PointerGui(300, 400);
    Frames(1);
    EXPECT_TRUE(events.empty()) << hx::PlatformName(p);
    feed().axes["Mouse X"] = 0.5f;  // motion alone: a moved touch with finger -1
    Frames(1);
    feed().axes["Mouse X"] = 0;
    feed().mouse[0] = true;
    Frames(1);
    feed().mouse[0] = false;
    Frames(1);
    // The raw pointer counts y from the bottom and events count it from the top: 100 here arrives
    // as 720 - 100 = 620.
    feed().pointer = {-5, 100};  // off screen
    Frames(1);
    feed().TouchLift(7);
    Frames(1);
    // The cancel event repeats in each frame the pointer is off screen, hence two of them. Lifting
    // finger 7 adds nothing, as it was not being read.
    const std::vector<Event> want = {
        {'m', -1, {300, 400}}, {'b', 0, {300, 400}}, {'e', 0, {300, 400}}, {'c', -1, {-5, 620}}, {'c', -1, {-5, 620}}};
    EXPECT_EQ(events, want) << hx::PlatformName(p);
    feed().pointer = {300, 320};
  }
}

// Keys, the pad and a touch screen press the on-screen buttons with fingers of their own; they
// keep working beside the simulated mouse, also while it holds a button.
TEST_F(Dispatch, DesktopsDeliverTheOtherFingersBesideTheMouse) {
  Platform(hx::Platform::Windows);
  Listen(true);
  feed().PointerGui(300, 400);
  feed().mouse[0] = true;
  feed().TouchDown(1001, 100, 600);
  Frames(1);
  Frames(1);
  feed().TouchLift(1001);
  Frames(1);
  // The mouse button stays down for all three frames yet reports only its begin, while finger 1001
  // gets its whole sequence. Within a frame the mouse comes before the other fingers.
  const std::vector<Event> want = {
      {'b', 0, {300, 400}}, {'b', 1001, {100, 600}}, {'s', 1001, {100, 600}}, {'e', 1001, {100, 600}}};
  EXPECT_EQ(events, want);
}

TEST_F(Dispatch, ButtonTwoSuppressesTheMotionEventOfItsFrame) {
  Platform(hx::Platform::Windows);
  Listen(true);
  feed().PointerGui(50, 60);
  feed().axes["Mouse Y"] = 1;
  feed().mouse[2] = true;
  Frames(1);
  // A simulated finger takes the number of its button. The motion on its own would have given a
  // moved event with finger -1.
  const std::vector<Event> want = {{'b', 2, {50, 60}}};
  EXPECT_EQ(events, want);
}

TEST_F(Dispatch, WithoutTheMouseSwitchDesktopsReadTheTouchList) {
  Platform(hx::Platform::Windows);
  Listen(false);
  feed().TouchDown(1, 20, 30);
  feed().axes["Mouse X"] = 1;
  Frames(1);
  const std::vector<Event> want = {{'b', 1, {20, 30}}};
  EXPECT_EQ(events, want);
}

TEST_F(Dispatch, SeveralFingersAreDeliveredInListOrder) {
  Platform(hx::Platform::Android);
  Listen();
  // Pressed in the order 2, 0, 1 but delivered as 0, 1, 2: the list runs by finger number, not by
  // arrival.
  feed().TouchDown(2, 1, 1);
  feed().TouchDown(0, 2, 2);
  feed().TouchDown(1, 3, 3);
  Frames(1);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].finger, 0);
  EXPECT_EQ(events[1].finger, 1);
  EXPECT_EQ(events[2].finger, 2);
}

}  // namespace
