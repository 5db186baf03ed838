// The game's icon on its window (the title bar, the task switcher), from the PNG it ships.
#pragma once
#include <string>

struct SDL_Window;

namespace heliops::desktop {

// False, with one log line, when the file cannot be read as an image; the window keeps the
// system's default icon then.
bool SetWindowIcon(SDL_Window* window, const std::string& png);

}  // namespace heliops::desktop
