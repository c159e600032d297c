// The sight test: the cheap sector tests first, then the grid's sides and
// positions near the segment, each decided exactly.
#include "free_space/sight.h"

#include "free_space/ring_checks.h"
#include "geometry/orientation.h"

namespace free_space {
namespace {

// A position inside the open segment from a to b, or a side crossing it
// properly: every position is the first end of a side, so one walk over the
// sides near the segment finds either.
bool blockedBetween(const Region& region, const Point2& a, const Point2& b)
{
    return region.forEachSideNear(a, b, [&](int s) {
        const Side& side = region.sides()[static_cast<std::size_t>(s)];
        const Point2& q = side.from;
        return (q != a && q != b && onSegment(q, a, b)) || segmentsCrossProperly(a, b, side.from, side.to);
    });
}

} // namespace

bool leavesFreely(const Place& at, const Point2& d)
{
    for (const Sector& sector : at.sectors) {
        if (inClosure(at.at, sector, d)) {
            return true;
        }
    }
    return false;
}

bool seesStraight(const Region& region, const Place& a, const Place& b)
{
    if (a.at == b.at) {
        return !a.sectors.empty() && !b.sectors.empty();
    }
    return leavesFreely(a, b.at) && leavesFreely(b, a.at) && !blockedBetween(region, a.at, b.at);
}

} // namespace free_space
