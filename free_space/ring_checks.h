// The checks a ring passes before it bounds anything: finite corners, three
// distinct ones at least, area, and no side meeting another but where
// consecutive sides share their corner.
#pragma once

#include <string>

#include "free_space/region.h"

namespace free_space {

// The ring without a closing repeat or corners repeated one after the
// other, counter-clockwise; throws std::invalid_argument with the problem
// ("corner 3 (nan, 0) is not finite", ...) when it is not a simple ring
// with area.
Ring checkedRing(const Ring& corners);

// True when the closed segments [a, b] and [c, d] have a point in common.
bool segmentsMeet(const Point2& a, const Point2& b, const Point2& c, const Point2& d);

// True when p lies on the closed segment [a, b].
bool onSegment(const Point2& p, const Point2& a, const Point2& b);

// True when the open segments (a, b) and (c, d) cross at one point interior
// to both.
bool segmentsCrossProperly(const Point2& a, const Point2& b, const Point2& c, const Point2& d);

} // namespace free_space
