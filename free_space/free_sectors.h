// The free sectors around a point: the spokes there (every side that ends
// at it, both ways along every side through it), sorted by angle, and the
// runs of free wedges between them.
#pragma once

#include <vector>

#include "free_space/region.h"

namespace free_space {

// The open arc swept counter-clockwise from the direction toward `from` to
// the direction toward `to`, both seen from the sector's point; or the
// whole turn round it.
struct Sector {
    bool whole = false;
    Point2 from;
    Point2 to;
};

// A point with its free sectors: none when it lies in the blocked region's
// interior; two or more at a pinch.
struct Place {
    Point2 at;
    std::vector<Sector> sectors;
};

Place placeAt(const Region& region, const Point2& p);

// True when the direction from `origin` toward d (away from d when
// `reversed`) lies in the sector's closure.
bool inClosure(const Point2& origin, const Sector& sector, const Point2& d, bool reversed = false);

// True when the sector spans a half turn or more: its point can bend a
// shortest path.
bool bendsPaths(const Point2& origin, const Sector& sector);

} // namespace free_space
