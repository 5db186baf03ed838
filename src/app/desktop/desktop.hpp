// The desktop front end: a window (or SDL's off-screen driver), the renderer, sound
// and device input around the same engine loop the headless runner drives.
#pragma once
#include <iosfwd>

#include "app/session.hpp"
#include "platform/services/services.hpp"

namespace heliops {

// Runs the session with the front end until the game quits, the window closes, --frames
// or --bench-frames are done, or the script ends (--script with --window). Writes
// --screenshot at the end. 0 when done; 1 when there is no display or no OpenGL 3.3.
int RunDesktop(Session& s, std::ostream& out, std::ostream& err);

// Links open in the system's browser only from a window a player uses: off-screen and
// scripted runs keep recording them, so tests and automation never start a browser.
void WireLinkOpener(hx::ServicesState& services, const Options& options, bool offScreen);

}  // namespace heliops
