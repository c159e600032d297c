// Where a point lies against one ring, exactly.
#pragma once

#include "geometry/point2.h"
#include "free_space/region.h"

namespace free_space {

enum class RingSide { Outside, On, Inside };

// Outside, on a side or corner, or strictly inside the ring: a crossing
// count decided by orientation, never by a computed crossing point.
RingSide pointInRing(const Point2& p, const RegionRing& ring);

} // namespace free_space
