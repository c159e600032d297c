// The sight test: the cheap sector tests first, then the grid's sides and
// positions near the segment, each decided exactly.
#include "free_space/sight.h"

#include "free_space/ring_checks.h"
#include "geometry/orientation.h"

namespace free_space {
namespace {

bool holdsPositionInside(const Region& region, const Point2& a, const Point2& b)
{
    bool held = false;
    region.forEachPositionNear(a, b, [&](int k) {
        const Point2& q = region.positions()[static_cast<std::size_t>(k)];
        held = held || (q != a && q != b && onSegment(q, a, b));
    });
    return held;
}

bool crossesASide(const Region& region, const Point2& a, const Point2& b)
{
    bool crosses = false;
    region.forEachSideNear(a, b, [&](int s) {
        const Side& side = region.sides()[static_cast<std::size_t>(s)];
        crosses = crosses || segmentsCrossProperly(a, b, side.from, side.to);
    });
    return crosses;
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
    return leavesFreely(a, b.at) && leavesFreely(b, a.at) && !holdsPositionInside(region, a.at, b.at)
           && !crossesASide(region, a.at, b.at);
}

} // namespace free_space
