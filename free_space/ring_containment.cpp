// The crossing count of a ray to the right of the point.
#include "free_space/ring_containment.h"

#include "free_space/ring_checks.h"
#include "geometry/orientation.h"

namespace free_space {

RingSide pointInRing(const Point2& p, const RegionRing& ring)
{
    if (p.x < ring.box.low.x || p.x > ring.box.high.x || p.y < ring.box.low.y || p.y > ring.box.high.y) {
        return RingSide::Outside;
    }
    const Ring& corners = ring.corners;
    bool inside = false;
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const Point2& a = corners[k];
        const Point2& b = corners[(k + 1) % corners.size()];
        if (onSegment(p, a, b)) {
            return RingSide::On;
        }
        // A side that spans the point's height, half-open at its top, with
        // the point to its left when it rises (to its right when it falls)
        // crosses the ray going right.
        if (a.y <= p.y && p.y < b.y && orientation(a, b, p) > 0) {
            inside = !inside;
        } else if (b.y <= p.y && p.y < a.y && orientation(a, b, p) < 0) {
            inside = !inside;
        }
    }
    return inside ? RingSide::Inside : RingSide::Outside;
}

} // namespace free_space
