#include "flight/timed_removal.hpp"
