/*
 * Connects kit events to the referee and the battle: each function adds callbacks to the component
 * it is given, and they wait there until that component raises its event.
 */
#include "commando/level_hooks.hpp"

#include "commando/battle_controler.hpp"
#include "commando/gamecontroler.hpp"

namespace heliops::levelhooks {

void KillHook(hx::kits::MinimapMarker& marker) {
  // The callback uses the marker it is handed and captures none, so a copy reports for itself.
  marker.onKill.Add([](hx::kits::MinimapMarker& m) {
    if (m.isZombieDog) return;
    gamecontroler::EnemyKilled(m.isGoodSoilder);
  });
}

void DropZone(hx::kits::MinimapMarker& marker) {
  marker.DropZone = true;
  marker.ZoneTag = "Player";
  marker.onZoneEnter.Add(
      [](hx::kits::MinimapMarker& m, hx::GameObject&) { gamecontroler::EnteredDropZone(m.gameObject().name); });
  marker.onZoneExit.Add([](hx::kits::MinimapMarker&, hx::GameObject&) { gamecontroler::LeftDropZone(); });
}

void DeathFade(hx::kits::DeathFade& fade) {
  fade.onFaded.Add([](hx::kits::DeathFade&) { gamecontroler::CommandoFadedOut(); });
}

void SquadDeath(hx::kits::CharacterDamage& damage, int n) {
  // n is captured by value because the callback outlives this call.
  damage.onDeath.Add([n](hx::kits::CharacterDamage& d, hx::GameObject*) {
    BattleControler::SavePositionOfSoilder(n, d.transform().position());
  });
}

}  // namespace heliops::levelhooks
