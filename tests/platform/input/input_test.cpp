/*
 * Checks how raw input collected in an InputFeed becomes per-frame state. Tests write to the feed
 * between frames, and each Take moves an InputState on by one frame, working out what began,
 * changed or ended since the previous Take. The results therefore depend on how many Take calls
 * are made and in what order.
 */
#include "platform/input/input.hpp"

#include <gtest/gtest.h>

using namespace hx;

TEST(InputState, TouchPhasesFollowTheFingerAndPositionsFlipToBottomLeft) {
  InputFeed feed;
  feed.screenHeight = 720;
  InputState in;
  feed.TouchDown(3, 100, 20);  // GUI pixels, top-left origin
  in.Take(feed);
  ASSERT_EQ(in.touches.size(), 1u);
  EXPECT_EQ(in.touches[0].phase, TouchPhase::Began);
  EXPECT_EQ(in.touches[0].fingerId, 3);
  // The feed measures y from the top and the state from the bottom: 720 - 20 = 700.
  EXPECT_FLOAT_EQ(in.touches[0].position.y, 700);
  in.Take(feed);
  EXPECT_EQ(in.touches[0].phase, TouchPhase::Stationary);
  feed.TouchMove(3, 110, 20);
  in.Take(feed);
  EXPECT_EQ(in.touches[0].phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(in.touches[0].deltaPosition.x, 10);
  feed.TouchLift(3);
  in.Take(feed);
  EXPECT_EQ(in.touches[0].phase, TouchPhase::Ended);
  // The ended touch was reported by one Take; the next one must drop it.
  in.Take(feed);
  EXPECT_TRUE(in.touches.empty());
  feed.TouchDown(4, 1, 1);
  in.Take(feed);
  feed.TouchCancel(4);
  in.Take(feed);
  EXPECT_EQ(in.touches[0].phase, TouchPhase::Canceled);
}

TEST(InputState, KeyTapsGoDownThenUpAndHeldKeysStay) {
  InputFeed feed;
  InputState in;
  // A tap has no release of its own: it goes down in one Take and up in the next, while a key in
  // keysHeld stays down.
  feed.keyTaps.push_back("Escape");
  feed.keysHeld.insert("W");
  in.Take(feed);
  EXPECT_TRUE(in.keysDown.count("Escape"));
  EXPECT_TRUE(in.keysDown.count("W"));
  in.Take(feed);
  EXPECT_FALSE(in.keysDown.count("Escape"));
  EXPECT_TRUE(in.keysUp.count("Escape"));
  EXPECT_TRUE(in.keysHeld.count("W"));
  EXPECT_FALSE(in.keysDown.count("W"));
  feed.mouse[0] = true;
  in.Take(feed);
  EXPECT_TRUE(in.mouseDown[0]);
  feed.mouse[0] = false;
  in.Take(feed);
  EXPECT_TRUE(in.mouseUp[0]);
  EXPECT_FALSE(in.mouseHeld[0]);
}

TEST(InputState, Fire1IsHeldByItsNameTheLeftMouseButtonOrLeftControl) {
  struct Case {
    const char* what;
    void (*press)(InputFeed&);
  } cases[] = {
      {"named", [](InputFeed& f) { f.buttonsHeld.insert("Fire1"); }},
      {"mouse", [](InputFeed& f) { f.mouse[0] = true; }},
      {"key", [](InputFeed& f) { f.keysHeld.insert("LeftControl"); }},
  };
  for (const Case& c : cases) {
    InputFeed feed;
    InputState in;
    // A first Take with nothing pressed, so that the press afterwards is a change from up to down.
    in.Take(feed);
    EXPECT_FALSE(in.buttonsHeld.count("Fire1")) << c.what;
    c.press(feed);
    in.Take(feed);
    EXPECT_TRUE(in.buttonsHeld.count("Fire1")) << c.what;
    EXPECT_TRUE(in.buttonsDown.count("Fire1")) << c.what;
    in.Take(feed);
    EXPECT_FALSE(in.buttonsDown.count("Fire1")) << c.what;
  }
  InputFeed feed;
  InputState in;
  feed.mouse[1] = true;
  in.Take(feed);
  EXPECT_FALSE(in.buttonsHeld.count("Fire1")) << "the right button is not it";
}
