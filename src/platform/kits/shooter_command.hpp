// What a character on foot is told to do in one frame. The shooter kit's input and the touch
// overlay each make one; they are merged into the frame's command.
#pragma once
#include "platform/engine/math.hpp"

namespace hx::kits {

struct ShooterCommand {
  Vec2 move;                // x right, y forward, each -1..1 (the length is kept at most 1)
  Vec2 look;                // degrees this frame: x turns right, y looks up
  bool fire = false;        // held
  bool jump = false;        // this frame
  bool reload = false;      // this frame
  bool use = false;         // this frame
  bool run = false;         // held
  bool nextWeapon = false;  // this frame: switch to the next owned weapon
  // Adds another source: moves and looks add up (the move stays at most 1 long), flags combine.
  void Merge(const ShooterCommand& o);
};

}  // namespace hx::kits
