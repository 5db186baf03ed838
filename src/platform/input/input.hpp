// The per-frame input state. Front ends and scripts write an InputFeed; the engine
// turns it into this frame's InputState at step 2.
// Touch and pointer positions are pixels with the origin at the bottom-left.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/math.hpp"

namespace hx {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
  bool fromPointer = false;  // the mouse standing in for a finger
};

// What the devices (or a script) say is happening now.
struct InputFeed {
  struct Finger {
    Vec2 position;
    bool down = true;
    bool cancelled = false;
    bool fromPointer = false;  // the mouse standing in for a finger
  };
  std::map<int, Finger> fingers;                   // fingers on the screen, by id
  Vec2 pointer;                                    // bottom-left origin
  std::array<bool, 3> mouse{};                     // buttons held
  std::set<std::string> keysHeld;                  // key names: "Escape", "Space", "W", ...
  std::vector<std::string> keyTaps;                // down this frame, up next frame
  std::map<std::string, float, std::less<>> axes;  // "Horizontal", "Vertical", "Mouse X", "Mouse Y"
  std::set<std::string> buttonsHeld;               // named buttons; "Fire1" is also held with mouse 0 or LeftControl
  Vec3 acceleration{0, 0, -1};
  int screenWidth = 1280, screenHeight = 720;

  // Script helpers, positions in GUI pixels (origin top-left).
  void TouchDown(int finger, float guiX, float guiY);
  void TouchMove(int finger, float guiX, float guiY);
  void TouchLift(int finger);
  void TouchCancel(int finger);
  void PointerGui(float guiX, float guiY);
};

struct InputState {
  std::vector<Touch> touches;
  Vec2 mousePosition;
  std::array<bool, 3> mouseHeld{}, mouseDown{}, mouseUp{};
  std::set<std::string, std::less<>> keysHeld, keysDown, keysUp;
  std::map<std::string, float, std::less<>> axes;
  std::set<std::string, std::less<>> buttonsHeld, buttonsDown;
  Vec3 acceleration{0, 0, -1};
  bool cursorLocked = false;
  int screenWidth = 1280, screenHeight = 720;

  // Builds this frame's state from the feed and the previous frame.
  void Take(InputFeed& feed);
  // Runs after each Take: a surface that holds the whole screen takes this frame's input for itself.
  std::function<void(InputState&)> modal;
  // Screens laid over the game take keys before any component of the frame sees them (after
  // `modal`), so the key that closes a screen does not also reach the one beneath. A screen
  // removes its hook, by the id AddHook gave, when it goes.
  int AddHook(std::function<void(InputState&)> hook);
  void RemoveHook(int id);

 private:
  std::vector<std::pair<int, std::function<void(InputState&)>>> hooks_;
  int nextHook_ = 1;
  std::map<int, Vec2> lastFingers_;
  std::set<std::string> tapsUp_;  // taps from the previous frame go up now
  std::array<bool, 3> lastMouse_{};
  std::set<std::string, std::less<>> lastKeys_, lastButtons_;
};

// Static access in the engine's vocabulary.
struct Input {
  static const std::vector<Touch>& touches();
  static int touchCount();
  static Touch GetTouch(int i);
  static Vec2 mousePosition();
  static bool GetMouseButton(int b);
  static bool GetMouseButtonDown(int b);
  static bool GetMouseButtonUp(int b);
  static bool GetKey(std::string_view key);
  static bool GetKeyDown(std::string_view key);
  static bool GetKeyUp(std::string_view key);
  static float GetAxis(std::string_view axis);
  static bool GetButton(std::string_view button);
  static bool GetButtonDown(std::string_view button);
  static Vec3 acceleration();
  static void LockCursor(bool locked);
  static bool cursorLocked();
};

struct Screen {
  static int width();
  static int height();
  static int sleepTimeout();
  static void SetSleepTimeout(int t);
  static constexpr int kNeverSleep = -1;
};

}  // namespace hx
