// The twelve sorties as data: each later one flies over other ground against more, tougher and
// sharper-shooting enemies, with less armour and a smaller missile rack.
#include "scenes/arcade_scenes.hpp"

namespace heliops {

const std::array<SortieRow, 12>& SortieTable() {
  // Built once, on the first call, and shared by all callers afterwards. The outer braces open the
  // std::array and the inner ones the plain array within it. Designated initialisers must follow
  // the order in which SortieRow declares its fields, so a new field has to be slotted in at the
  // same place here. A thirteenth row does not compile, but a removed one does: the array keeps
  // its size of 12 and ends in a row of default values.
  static const std::array<SortieRow, 12> table = {{
      {.title = "Desert Dawn", .ground = Ground::Desert, .groundColor = {0.76f, 0.66f, 0.45f},
       .skyColor = {0.75f, 0.72f, 0.62f}, .jets = 1, .helis = 0, .targets = 2, .jetsGrow = 0.5f, .helisGrow = 0.34f,
       .targetsGrow = 1, .hpGrow = 0.05f, .enemyAim = 0.985f, .enemyDamage = 20, .enemyFireRate = 1.8f, .armor = 1000,
       .missiles = 8},
      {.title = "Pine Ridge", .ground = Ground::Forest, .groundColor = {0.3f, 0.45f, 0.22f},
       .skyColor = {0.55f, 0.7f, 0.88f}, .jets = 1, .helis = 1, .targets = 2, .jetsGrow = 0.5f, .helisGrow = 0.34f,
       .targetsGrow = 1, .hpGrow = 0.06f, .enemyAim = 0.98f, .enemyDamage = 21, .enemyFireRate = 1.75f, .armor = 950,
       .missiles = 8},
      {.title = "White Pass", .ground = Ground::Snow, .groundColor = {0.88f, 0.9f, 0.94f},
       .skyColor = {0.7f, 0.76f, 0.84f}, .jets = 2, .helis = 0, .targets = 3, .jetsGrow = 0.5f, .helisGrow = 0.5f,
       .targetsGrow = 1, .hpGrow = 0.07f, .enemyAim = 0.98f, .enemyDamage = 22, .enemyFireRate = 1.7f, .armor = 900,
       .missiles = 7},
      {.title = "Coral Strait", .ground = Ground::Islands, .groundColor = {0.12f, 0.34f, 0.52f},
       .skyColor = {0.58f, 0.76f, 0.92f}, .jets = 1, .helis = 1, .targets = 3, .jetsGrow = 0.5f, .helisGrow = 0.5f,
       .targetsGrow = 1, .hpGrow = 0.08f, .enemyAim = 0.975f, .enemyDamage = 23, .enemyFireRate = 1.65f, .armor = 900,
       .missiles = 7},
      {.title = "Red Canyon", .ground = Ground::Canyon, .groundColor = {0.62f, 0.34f, 0.2f},
       .skyColor = {0.8f, 0.66f, 0.52f}, .jets = 2, .helis = 1, .targets = 3, .jetsGrow = 0.5f, .helisGrow = 0.5f,
       .targetsGrow = 1, .hpGrow = 0.09f, .enemyAim = 0.975f, .enemyDamage = 24, .enemyFireRate = 1.6f, .armor = 850,
       .missiles = 7},
      {.title = "Harbour Town", .ground = Ground::City, .groundColor = {0.4f, 0.42f, 0.4f},
       .skyColor = {0.6f, 0.66f, 0.72f}, .jets = 2, .helis = 1, .targets = 3, .jetsGrow = 0.5f, .helisGrow = 0.5f,
       .targetsGrow = 1, .hpGrow = 0.1f, .enemyAim = 0.97f, .enemyDamage = 25, .enemyFireRate = 1.55f, .armor = 800,
       .missiles = 6},
      {.title = "Dune Sea", .ground = Ground::Desert, .groundColor = {0.82f, 0.6f, 0.36f},
       .skyColor = {0.86f, 0.7f, 0.5f}, .jets = 2, .helis = 1, .targets = 4, .jetsGrow = 0.67f, .helisGrow = 0.5f,
       .targetsGrow = 1, .hpGrow = 0.11f, .enemyAim = 0.97f, .enemyDamage = 26, .enemyFireRate = 1.5f, .armor = 750,
       .missiles = 6},
      {.title = "Black Forest", .ground = Ground::Forest, .groundColor = {0.16f, 0.28f, 0.14f},
       .skyColor = {0.42f, 0.5f, 0.6f}, .jets = 2, .helis = 2, .targets = 3, .jetsGrow = 0.67f, .helisGrow = 0.5f,
       .targetsGrow = 1, .hpGrow = 0.12f, .enemyAim = 0.965f, .enemyDamage = 27, .enemyFireRate = 1.45f, .armor = 750,
       .missiles = 6},
      {.title = "Glacier Run", .ground = Ground::Snow, .groundColor = {0.78f, 0.85f, 0.92f},
       .skyColor = {0.6f, 0.7f, 0.82f}, .jets = 3, .helis = 1, .targets = 4, .jetsGrow = 0.75f, .helisGrow = 0.5f,
       .targetsGrow = 1, .hpGrow = 0.13f, .enemyAim = 0.96f, .enemyDamage = 28, .enemyFireRate = 1.4f, .armor = 700,
       .missiles = 5},
      {.title = "Storm Atoll", .ground = Ground::Islands, .groundColor = {0.08f, 0.24f, 0.38f},
       .skyColor = {0.4f, 0.46f, 0.54f}, .jets = 3, .helis = 2, .targets = 3, .jetsGrow = 0.75f, .helisGrow = 0.67f,
       .targetsGrow = 1, .hpGrow = 0.14f, .enemyAim = 0.96f, .enemyDamage = 29, .enemyFireRate = 1.35f, .armor = 700,
       .missiles = 5},
      {.title = "Iron Gorge", .ground = Ground::Canyon, .groundColor = {0.45f, 0.3f, 0.24f},
       .skyColor = {0.62f, 0.5f, 0.44f}, .jets = 3, .helis = 2, .targets = 4, .jetsGrow = 0.75f, .helisGrow = 0.67f,
       .targetsGrow = 1, .hpGrow = 0.15f, .enemyAim = 0.955f, .enemyDamage = 30, .enemyFireRate = 1.3f, .armor = 650,
       .missiles = 5},
      {.title = "Capital Siege", .ground = Ground::City, .groundColor = {0.3f, 0.3f, 0.32f},
       .skyColor = {0.46f, 0.44f, 0.5f}, .jets = 3, .helis = 2, .targets = 4, .jetsGrow = 1, .helisGrow = 0.75f,
       .targetsGrow = 1, .hpGrow = 0.16f, .enemyAim = 0.95f, .enemyDamage = 32, .enemyFireRate = 1.25f, .armor = 600,
       .missiles = 4},
  }};
  // The reference stays valid until the program ends, because the table has static storage, so
  // callers may keep it or a pointer to a row. Indexes run from 0, Desert Dawn, to 11, Capital
  // Siege; operator[] does not check them.
  return table;
}

}  // namespace heliops
