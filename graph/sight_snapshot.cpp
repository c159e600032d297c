/*
 * Flattens the obstacles into arrays of corners, boxes and sides, then answers containment and
 * blocking tests from those arrays alone. The constructor fills them once and the queries only
 * read them; a side index from blockingSideOf can go to sideBlocks to test another segment against
 * that side alone.
 */
#include "graph/sight_snapshot.h"

#include "graph/node_numbering.h"
#include "world/poly.h"
#include "world/poly_predicates.h"

SightSnapshot::SightSnapshot(const GenArray<Poly>& obstacles)
{
    forEachNode(obstacles, [this, &obstacles](int poly, int vertex) {
        // Skips the nodes that belong to no polygon, keeping both arrays in step, one entry per
        // corner.
        if (poly != NO_POLYGON) {
            cornerPolygons.push_back(poly);
            positions.push_back(obstacles.get(poly)->getVertex(vertex));
        }
    });
    polygons.reserve(static_cast<std::size_t>(obstacles.getLength()));
    for (int i = 0; i < obstacles.getLength(); ++i) {
        const Poly& poly = *obstacles.get(i);
        const int count = poly.getCount();
        // Taken before this polygon's sides are pushed: after a lone square, a triangle gets
        // firstSide 4 and owns sides 4 to 6.
        polygons.push_back(Polygon{poly.getMin(), poly.getMax(), static_cast<int>(sides.size()), count});
        for (int k = 0; k < count; ++k) {
            const Vector from = poly.getVertex(k);
            const Vector to = poly.getVertex(k + 1 < count ? k + 1 : 0);
            sides.push_back(Side{Segment(from, to), to - from, i});
        }
    }
}

bool SightSnapshot::polygonHolds(int polygon, const Vector& p) const
{
    const Polygon& shape = this->polygon(polygon);
    for (int k = shape.firstSide; k < shape.firstSide + shape.sideCount; ++k) {
        // The polygon is convex, so failing one side settles it.
        if (!onInnerSide(side(k).segment.from, side(k).along, p)) {
            return false;
        }
    }
    return true;
}

int SightSnapshot::blockingSideOf(int polygon, const Segment& segment) const
{
    const Polygon& shape = this->polygon(polygon);
    if (boxRejectsSegment(shape.min, shape.max, segment.from, segment.to)) {
        return -1;
    }
    for (int k = shape.firstSide; k < shape.firstSide + shape.sideCount; ++k) {
        if (sideBlocksSegment(side(k).segment, segment)) {
            return k;
        }
    }
    return -1;
}

bool SightSnapshot::sideBlocks(int side, const Segment& segment) const
{
    // Repeats blockingSideOf's box test, so both agree on a side.
    const Side& tested = this->side(side);
    const Polygon& shape = polygon(tested.polygon);
    return !boxRejectsSegment(shape.min, shape.max, segment.from, segment.to)
        && sideBlocksSegment(tested.segment, segment);
}
