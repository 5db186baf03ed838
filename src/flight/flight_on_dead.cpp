#include "flight/flight_on_dead.hpp"
