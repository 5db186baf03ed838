// The desktop front end: a window (or SDL's off-screen driver), the renderer, sound
// and device input around the same engine loop the headless runner drives.
#pragma once
#include <iosfwd>

#include "app/session.hpp"

namespace heliops {

// Runs the session with the front end until the game quits, the window closes, --frames
// or --bench-frames are done, or the script ends (--script with --window). Writes
// --screenshot at the end. 0 when done; 1 when there is no display or no OpenGL 3.3.
int RunDesktop(Session& s, std::ostream& out, std::ostream& err);

}  // namespace heliops
