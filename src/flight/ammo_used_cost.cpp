#include "flight/ammo_used_cost.hpp"
