// Brute force over every ring side and corner.
#include "tests/free_space/mesh/reference_sight.h"

#include "geometry/mesh_point.h"
#include "geometry/orientation.h"

namespace {

bool between(double a, double value, double b)
{
    return (a <= value && value <= b) || (b <= value && value <= a);
}

bool insideRing(const std::vector<Point2>& ring, const Point2& point)
{
    bool inside = false;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Point2& a = ring[i];
        const Point2& b = ring[(i + 1) % ring.size()];
        if ((a.y > point.y) != (b.y > point.y)) {
            // The side crosses the horizontal through the point: to its right?
            const int side = orientation(a, b, point);
            if ((b.y > a.y) ? side > 0 : side < 0) {
                inside = !inside;
            }
        }
    }
    return inside;
}

} // namespace

bool referenceClear(const std::vector<MeshRing>& rings, const Point2& p, const Point2& q)
{
    for (const MeshRing& ring : rings) {
        for (std::size_t i = 0; i < ring.corners.size(); ++i) {
            const Point2& a = ring.corners[i];
            const Point2& b = ring.corners[(i + 1) % ring.corners.size()];
            if (a != p && a != q && orientation(p, q, a) == 0 && between(p.x, a.x, q.x) && between(p.y, a.y, q.y)) {
                return false;
            }
            const int pa = orientation(p, q, a);
            const int pb = orientation(p, q, b);
            const int ap = orientation(a, b, p);
            const int aq = orientation(a, b, q);
            if (pa * pb < 0 && ap * aq < 0) {
                return false;
            }
        }
    }
    return true;
}

bool referenceBlocked(const std::vector<MeshRing>& rings, const Point2& point)
{
    for (const MeshRing& outline : rings) {
        if (outline.obstacle < 0) {
            if (!insideRing(outline.corners, point)) {
                return true;
            }
            continue;
        }
        if (outline.hole || !insideRing(outline.corners, point)) {
            continue;
        }
        bool inHole = false;
        for (const MeshRing& hole : rings) {
            inHole = inHole || (hole.hole && hole.obstacle == outline.obstacle && insideRing(hole.corners, point));
        }
        if (!inHole) {
            return true;
        }
    }
    return false;
}

bool referenceInSector(const FreeSpaceMesh& mesh, const MeshSector& sector, const Point2& target)
{
    if (sector.whole()) {
        return true;
    }
    const MeshPoints& points = mesh.triangulation().points();
    const MeshPoint& v = points[sector.vertex];
    const MeshPoint& first = points[sector.first];
    const MeshPoint& last = points[sector.last];
    const MeshPoint to = MeshPoint::corner(target);
    if (orientation(v, first, last) > 0) {
        // Less than 180 degrees: on or left of the first spoke and on or
        // right of the last.
        return orientation(v, first, to) >= 0 && orientation(v, last, to) <= 0;
    }
    // Outside the closure means strictly inside the blocked wedge, which
    // turns counter-clockwise from `last` to `first` through less than 180
    // degrees or exactly 180.
    return !(orientation(v, last, to) > 0 && orientation(v, first, to) < 0);
}
