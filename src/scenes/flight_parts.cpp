#include "scenes/flight_parts.hpp"

namespace heliops {

void AddFlightParts(const FlightScene& s) { (void)s; }

}  // namespace heliops
