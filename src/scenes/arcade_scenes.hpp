// The arcade flight layer's scenes: the arcade menu "Mainmenu" and the twelve sorties, each a row
// of the sortie table. Their build-list rows are in build_list.cpp.
#pragma once
#include <array>

#include "platform/engine/engine.hpp"

namespace heliops {

enum class Ground { Desert, Forest, Snow, Islands, Canyon, City };

struct SortieRow {
  const char* title = "";  // the menu's caption under the sortie's number
  Ground ground = Ground::Desert;
  hx::Vec3 groundColor{0.6f, 0.55f, 0.4f};
  hx::Vec3 skyColor{0.55f, 0.7f, 0.9f};
  int props = 60;  // scenery pieces over the field
  // Waves: the first one, and what each later wave adds.
  int jets = 1, helis = 0, targets = 2;
  float jetsGrow = 0.5f, helisGrow = 0.5f, targetsGrow = 1;
  float hpGrow = 0.1f;
  // How the enemy fights: aim (dot of nose and target above which it fires; lower fires more
  // readily), damage of one shell, seconds between shells. Shells home a little: a hard turn
  // shakes them off.
  float enemyAim = 0.97f;
  int enemyDamage = 25;
  float enemyFireRate = 1.2f;
  int armor = 800;   // the player's hit points
  int missiles = 6;  // a full missile rack
};

// Sorties 1-12, from the gentlest to the hardest.
const std::array<SortieRow, 12>& SortieTable();

// The arcade menu, "Mainmenu".
void BuildArcadeMenu(hx::SceneBuild& b);

// The builder of sortie 1-12; each registers the templates its sortie copies.
hx::SceneBuilder SortieBuilder(int number);

}  // namespace heliops
