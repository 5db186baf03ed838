// The window as the player left it: size, place and fullscreen, kept in the data folder between
// interactive runs (scripted, bot and off-screen runs neither read nor write it, so they stay
// the same however often they run).
#pragma once
#include <filesystem>
#include <optional>
#include <vector>

namespace heliops::desktop {

struct WindowState {
  int x = 0, y = 0;  // the windowed place, when `placed`
  int width = 1280, height = 720;
  bool placed = false;
  bool fullscreen = false;
  bool maximized = false;
  bool operator==(const WindowState&) const = default;
};

struct DisplayRect {
  int x, y, width, height;
};

constexpr const char* kWindowStateFile = "window.json";

// The kept state, or nothing when there is none. A file that is not what WriteWindowState
// writes gives one log line and nothing, and is left for the next write to replace.
std::optional<WindowState> ReadWindowState(const std::filesystem::path& file);
// Written to a temporary file renamed over the old one. False, with one log line, on failure.
bool WriteWindowState(const std::filesystem::path& file, const WindowState& s);

// The state made safe for the displays there are now: a size the window can take, and a place
// whose title bar lies on one of them (a monitor since unplugged would hide the window), else
// no place at all, so the window opens centred.
WindowState FitToDisplays(WindowState s, const std::vector<DisplayRect>& displays);

}  // namespace heliops::desktop
