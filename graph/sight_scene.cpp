/*
 * Copies the global polygons, start and goal into flat arrays once, so that later sight questions
 * read the copy. Nodes are numbered as they are pushed: the start is 0, the corners follow polygon
 * by polygon, and the goal is last, with positions and nodePolygons growing in step.
 * segmentBetween and contains then work from these arrays alone.
 */
#include "graph/sight_scene.h"

#include "app/globals.h"
#include "world/poly.h"

#include <algorithm>
#include <cmath>

namespace {

SightScene::Point pointOf(const Vector& v)
{
    return SightScene::Point{v.getX(), v.getY()};
}

} // namespace

SightScene::SightScene()
{
    const int count = g_polys.getLength();
    polygons.reserve(static_cast<std::size_t>(count));
    positions.push_back(pointOf(g_start));
    nodePolygons.push_back(-1);
    for (int i = 0; i < count; ++i) {
        const Poly& poly = *g_polys.get(i);
        const Vector min = poly.getMin();
        const Vector max = poly.getMax();
        polygons.push_back(Polygon{static_cast<int>(sides.size()), poly.getCount(), min.getX(), min.getY(),
                                   max.getX(), max.getY()});
        for (int k = 0; k < poly.getCount(); ++k) {
            const Vector from = poly.getVertex(k);
            const Vector to = poly.getVertex(k + 1 < poly.getCount() ? k + 1 : 0);
            const Vector along = to - from;
            const int fromNode = static_cast<int>(positions.size());
            // The last side closes the ring: with four corners from node 5 on, k = 3 gives
            // fromNode 8 and toNode 8 + 1 - 4 = 5.
            const int toNode = k + 1 < poly.getCount() ? fromNode + 1 : fromNode + 1 - poly.getCount();
            sides.push_back(Side{i, fromNode, toNode, pointOf(from), pointOf(to), lineThrough(from, to),
                                 toleranceBox(from.getX(), from.getY(), to.getX(), to.getY()), along.getX(),
                                 along.getY()});
            positions.push_back(pointOf(from));
            nodePolygons.push_back(i);
        }
    }
    positions.push_back(pointOf(g_goal));
    nodePolygons.push_back(-1);

    std::vector<Point> sorted = positions;
    const auto before = [](const Point& p, const Point& q) { return p.x < q.x || (p.x == q.x && p.y < q.y); };
    // NaN would break the strict ordering std::sort needs, so a scene holding one counts as not
    // distinct and is left unsorted.
    distinctPositions = std::none_of(positions.begin(), positions.end(),
                                     [](const Point& p) { return std::isnan(p.x) || std::isnan(p.y); });
    if (distinctPositions) {
        std::sort(sorted.begin(), sorted.end(), before);
        distinctPositions = std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
    }
}

SightScene::Segment SightScene::segmentBetween(int a, int b) const
{
    const Point& from = positionOf(a);
    const Point& to = positionOf(b);
    return Segment{a, b, from, to, lineThrough(from.x, from.y, to.x, to.y), toleranceBox(from.x, from.y, to.x, to.y)};
}

bool SightScene::contains(int index, const Point& p) const
{
    const Side* side = sidesOf(index);
    for (int k = 0; k < polygon(index).sideCount; ++k, ++side) {
        // (along x offset) >= 0 with offset = p - from, as
        // Vector::crossNonNegative forms it.
        const double offsetX = p.x - side->from.x;
        const double offsetY = p.y - side->from.y;
        const double ccw = side->alongX * offsetY;
        const double cw = side->alongY * offsetX;
        // Negating >= makes a NaN reject the point, while zero, a point on the side's line,
        // passes. From (0, 0) along (4, 0), the point (1, -1) gives -4 - 0 = -4 and is outside.
        if (!((ccw - cw) >= 0.0)) {
            return false;
        }
    }
    return true;
}
