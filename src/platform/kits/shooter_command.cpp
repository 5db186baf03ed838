/*
 * Folds one command into another; a summed move longer than 1 is scaled back, so (1, 0) plus (0,
 * 1) gives about (0.71, 0.71).
 */
#include "platform/kits/shooter_command.hpp"

namespace hx::kits {

void ShooterCommand::Merge(const ShooterCommand& o) {
  move = move + o.move;
  float len = move.magnitude();
  if (len > 1) move = move * (1.0f / len);
  look = look + o.look;
  fire = fire || o.fire;
  jump = jump || o.jump;
  reload = reload || o.reload;
  use = use || o.use;
  run = run || o.run;
  nextWeapon = nextWeapon || o.nextWeapon;
}

}  // namespace hx::kits
