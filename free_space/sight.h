// Whether a path may run straight between two places.
#pragma once

#include "free_space/free_sectors.h"
#include "free_space/region.h"

namespace free_space {

// True when a path may run straight from a (leaving it within one of its
// free sectors) to b (arriving within one of b's): the open segment between
// them holds no position and properly crosses no side, and the direction
// each way lies in the closure of one of that end's sectors.
bool seesStraight(const Region& region, const Place& a, const Place& b);

// True when the direction from `at` toward d lies in the closure of one of
// the sectors.
bool leavesFreely(const Place& at, const Point2& d);

} // namespace free_space
