/*
 * Edits a list of polygons in place, finding them by index or by a point. Moving rewrites a
 * polygon's corners, while removing rebuilds the list from copied corners. Adding draws random
 * candidates and keeps the first that passes the overlap tests against the list, the start and the
 * goal. No state is kept between calls beyond the list itself.
 */
#include "world/world_edits.h"

#include <memory>
#include <vector>

#include "world/obstacles.h"
#include "world/poly.h"
#include "world/obstacle_area.h"

namespace {

constexpr int TRIES = 100;

std::vector<Vector> cornersOf(const Poly& poly)
{
    std::vector<Vector> corners;
    for (int k = 0; k < poly.getCount(); ++k) {
        corners.push_back(poly.getVertex(k));
    }
    return corners;
}

// Two convex polygons overlap or touch when a side of one crosses the other
// or a corner of either lies inside the other.
bool overlap(const Poly& a, const Poly& b)
{
    // Testing a's sides against b finds crossings either way round. A corner the two share is
    // caught by contains, since crossesSegment passes over sides that meet the segment at a
    // corner.
    for (int k = 0; k < a.getCount(); ++k) {
        const Vector from = a.getVertex(k);
        const Vector to = a.getVertex((k + 1) % a.getCount());
        if (b.contains(from) || b.crossesSegment(from, to)) {
            return true;
        }
    }
    // Needed for the case where b lies wholly inside a: no sides cross then, and no corner of a is
    // in b.
    for (int k = 0; k < b.getCount(); ++k) {
        if (a.contains(b.getVertex(k))) {
            return true;
        }
    }
    return false;
}

// Boundaries count as taken: a candidate that merely touches a polygon, the start or the goal is
// refused.
bool fits(const GenArray<Poly>& polys, const Poly& candidate, const Vector& start, const Vector& goal)
{
    if (candidate.contains(start) || candidate.contains(goal)) {
        return false;
    }
    for (int i = 0; i < polys.getLength(); ++i) {
        if (overlap(candidate, *polys.get(i))) {
            return false;
        }
    }
    return true;
}

} // namespace

int cornerCount(const GenArray<Poly>& polys)
{
    int corners = 0;
    for (int i = 0; i < polys.getLength(); ++i) {
        corners += polys.get(i)->getCount();
    }
    return corners;
}

int obstacleAt(const GenArray<Poly>& polys, Vector point)
{
    for (int i = polys.getLength() - 1; i >= 0; --i) {
        if (polys.get(i)->contains(point)) {
            return i;
        }
    }
    return -1;
}

void moveObstacle(GenArray<Poly>& polys, int index, double dx, double dy)
{
    Poly* poly = polys.get(index);
    if (poly == nullptr) {
        return;
    }
    const Vector by(dx, dy, 0);
    for (int k = 0; k < poly->getCount(); ++k) {
        poly->setVertex(k, poly->getVertex(k) + by);
    }
    // The box depends on all the corners, so it is computed after the last one has moved.
    poly->computeBounds();
}

void removeObstacle(GenArray<Poly>& polys, int index)
{
    if (polys.get(index) == nullptr) {
        return;
    }
    // The corners are copied out by value before the list is cleared, so the rebuilding does not
    // rely on the old polygons. Pointers to them held elsewhere must not be used afterwards.
    std::vector<std::vector<Vector>> kept;
    for (int i = 0; i < polys.getLength(); ++i) {
        if (i != index) {
            kept.push_back(cornersOf(*polys.get(i)));
        }
    }
    polys.clear();
    for (const std::vector<Vector>& corners : kept) {
        polys.add(polygonWithCorners(corners));
    }
}

bool addObstacleWhereItFits(GenArray<Poly>& polys, const Vector& start, const Vector& goal, int halfWidth,
                            int halfHeight, const RandomDraw& draw)
{
    const ObstacleArea area = obstacleArea(halfWidth, halfHeight);
    const auto [smallest, largest] = radiusBand(area.minY, area.maxY);
    // Keeps the ranges drawn below from being empty: the width must hold the largest diameter. The
    // height needs no such test, as the largest radius is a quarter of it. Half sizes of 332 and
    // 169 give an area 624 wide and 298 high, so a diameter of at most about 149 fits.
    if (smallest < 1 || area.maxX - area.minX < 2 * largest) {
        return false;
    }
    for (int attempt = 0; attempt < TRIES; ++attempt) {
        const int radius = randRange(draw, smallest, largest);
        // The centre stays a radius away from the area's edges: for x from -312 to 312 and a
        // radius of 50, it falls between -262 and 262.
        const Vector centre(randRange(draw, area.minX + radius, area.maxX - radius),
                            randRange(draw, area.minY + radius, area.maxY - radius), 0);
        // A refused candidate is freed at the end of its attempt; release hands an accepted one
        // over to the list.
        std::unique_ptr<Poly> candidate(newObstacle(draw));
        shapePolygon(candidate.get(), centre, static_cast<double>(radius), draw);
        candidate->computeBounds();
        if (fits(polys, *candidate, start, goal)) {
            polys.add(candidate.release());
            return true;
        }
    }
    return false;
}
