// What the hangar sells and what each upgrade level gives, per helicopter model.
// Model numbers, names and keys live in progress/keys.hpp.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "progress/keys.hpp"

namespace heliops::catalogue {

// The store's price and its two price labels; the Apache is not for sale.
struct Price {
  int32_t charged;
  int32_t browseLabel;  // shown while browsing, followed by "$"
  int32_t entryLabel;   // shown on entering the store with this model selected
};
constexpr std::optional<Price> StorePrice(keys::Model m) {
  switch (m) {
    case keys::Model::Apache:
      return std::nullopt;
    case keys::Model::Tiger:
      return Price{35000, 35000, 35000};
    case keys::Model::Cobra:
      return Price{60000, 60000, 60000};
    case keys::Model::Havoc:
      return Price{100000, 100000, 85000};
    case keys::Model::Mi17:
      return Price{150000, 150000, 100000};
  }
  return std::nullopt;
}

// The older store sells only these two.
inline constexpr int32_t kOldStoreTigerPrice = 220000;
inline constexpr int32_t kOldStoreCobraPrice = 300000;

// Upgrade levels 1-3 cost these, whatever the stat.
inline constexpr std::array<int32_t, 3> kUpgradeCost = {5000, 7000, 10000};

// The value a stat takes at upgrade level 1-3.
constexpr std::optional<int32_t> UpgradeValue(keys::Model m, keys::Stat s, int level) {
  if (level < 1 || level > 3) return std::nullopt;
  constexpr std::array<std::array<std::array<int32_t, 3>, 3>, 5> kValues = {{
      {{{75, 78, 80}, {750, 780, 800}, {12, 14, 16}}},
      {{{75, 78, 80}, {750, 780, 800}, {12, 14, 16}}},
      {{{75, 78, 80}, {750, 780, 800}, {12, 14, 16}}},
      {{{87, 93, 98}, {1100, 1150, 1200}, {18, 22, 24}}},
      {{{50, 60, 67}, {700, 800, 850}, {20, 24, 27}}},
  }};
  const auto mi = static_cast<std::size_t>(static_cast<int32_t>(m) - 1);
  if (mi >= kValues.size()) return std::nullopt;
  return kValues[mi][static_cast<std::size_t>(s)][static_cast<std::size_t>(level - 1)];
}

}  // namespace heliops::catalogue
