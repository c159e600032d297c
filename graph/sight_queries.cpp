#include "graph/sight_queries.h"

#include <algorithm>

SightQueries::SightQueries(const SightSnapshot& snapshot, const PolygonGrid& grid, const Vector& start,
                           const Vector& goal)
    : snapshot(snapshot), grid(grid), start(start), goal(goal), goalNode(snapshot.cornerCount() + 1),
      lastHeld(static_cast<std::size_t>(snapshot.polygonCount()), Held{-1, false}),
      lastHolder(static_cast<std::size_t>(goalNode + 1), Holder{-1, false}),
      askedBy(static_cast<std::size_t>(snapshot.polygonCount()), 0)
{
}

bool SightQueries::polygonHolds(int polygon, int node)
{
    Held& held = lastHeld[static_cast<std::size_t>(polygon)];
    if (held.node != node) {
        Holder& holder = lastHolder[static_cast<std::size_t>(node)];
        if (holder.polygon != polygon) {
            holder = Holder{polygon, snapshot.polygonHolds(polygon, positionOf(node))};
        }
        held = Held{node, holder.inside};
    }
    return held.inside;
}

bool SightQueries::polygonBlocks(int polygon, const Segment& segment)
{
    unsigned& asked = askedBy[static_cast<std::size_t>(polygon)];
    if (asked == question) {
        return false;
    }
    asked = question;
    const int side = snapshot.blockingSideOf(polygon, segment);
    if (side < 0) {
        return false;
    }
    lastBlockingSide = side;
    return true;
}

// The tests of isBlocked: the ends' polygon indices and inside tests, then
// the crossing tests.
bool SightQueries::isBlocked(int a, int b)
{
    const int polyA = polygonOf(a);
    const int polyB = polygonOf(b);
    if (polyA == polyB || (polyB >= 0 && polygonHolds(polyB, a)) || (polyA >= 0 && polygonHolds(polyA, b))) {
        return true;
    }
    return crossesAnyPolygon(a, b);
}

// The crossing tests in another order than isBlocked's, which cannot change
// whether any of them holds: first what is likeliest to block, the side that
// blocked last, the ends' own polygons (a segment from a corner most often
// runs into its polygon) and the polygon that blocked last; then every
// polygon near the segment's path, nearest its first end first.
bool SightQueries::crossesAnyPolygon(int a, int b)
{
    if (++question == 0) {
        std::fill(askedBy.begin(), askedBy.end(), 0);
        question = 1;
    }
    const Segment segment(positionOf(a), positionOf(b));
    if (lastBlockingSide >= 0 && snapshot.sideBlocks(lastBlockingSide, segment)) {
        return true;
    }
    const int lastPolygon = lastBlockingSide >= 0 ? snapshot.side(lastBlockingSide).polygon : -1;
    for (const int likely : {polygonOf(a), polygonOf(b), lastPolygon}) {
        if (likely >= 0 && polygonBlocks(likely, segment)) {
            return true;
        }
    }
    return grid.anyNearPath(segment.from, segment.to,
                            [this, &segment](int polygon) { return polygonBlocks(polygon, segment); });
}
