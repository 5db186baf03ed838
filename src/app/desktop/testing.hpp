// Hooks for the front end's own tests: a call before each frame's events are read, and
// synthetic device events, so the whole path from an SDL event to the game is exercised.
#pragma once
#include <functional>
#include <iosfwd>
#include <string>

#include "app/session.hpp"

namespace heliops::desktop {

// RunDesktop, with `eachFrame` called after every frame is drawn, before its events are read.
int RunDesktopWith(Session& s, std::ostream& out, std::ostream& err, std::function<void()> eachFrame);

// Queue SDL events as the devices would (GUI pixels, origin top-left).
void PushMouseButton(float x, float y, bool down);
void PushKey(const std::string& sdlKeyName, bool down);
void PushFocus(bool gained);
void PushMinimised(bool minimised);  // minimised, or restored
void PushQuit();                     // the window's close button
// A gamepad made by SDL itself (its virtual joystick), so a test walks the menus with a pad.
// Attach after the front end started its gamepad support (from the first frame on).
bool AttachVirtualPad();
// A button by SDL's game-controller name ("a", "b", "start", "dpup", "dpdown", "dpleft", "dpright").
void SetVirtualPadButton(const std::string& button, bool down);
void DetachVirtualPad();
void PushMouseMotion(float dx, float dy);  // relative motion, pixels, y down

// Every model host named `object` plays `clip` at `time` seconds in the frames drawn from now on,
// whatever its game state says (the animation picture tests); ClearForcedClips ends it.
void ForceClip(const std::string& object, const std::string& clip, float time);
void ClearForcedClips();

}  // namespace heliops::desktop
