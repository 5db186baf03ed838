/*
 * Places the player once, at level start, from three saved coordinates.
 */
#include "commando/player_position_controller.hpp"

#include <cmath>

#include "platform/engine/prefs.hpp"
#include "progress/keys.hpp"

namespace heliops {

void PlayerPositionController::Start() {
  hx::GameObject* player = RFPSPlayer.get();
  if (!player) return;
  // Each missing coordinate defaults to 0 by itself.
  hx::Vec3 p{hx::PlayerPrefs::GetFloat(keys::kPlayerX, 0), hx::PlayerPrefs::GetFloat(keys::kPlayerY, 0),
             hx::PlayerPrefs::GetFloat(keys::kPlayerZ, 0)};
  // A damaged save must not throw the commando out of the world.
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
    hx::Debug("PlayerPositionController: stored landing point is not a number; starting at the origin");
    // One bad value discards all three: a stored (5, NaN, 8) becomes (0, 0, 0), not a mix of saved
    // and default coordinates.
    p = {};
  }
  player->transform().SetPosition(p);
}

void PlayerPositionController::Describe(hx::Fields& f) { f.Field("RFPSPlayer", RFPSPlayer); }

}  // namespace heliops
