// The exact tests a convex obstacle is made of. Poly and the fast line of
// sight both call these, so that they give the same answers by construction.
#pragma once

#include "geometry/segment.h"
#include "geometry/vector.h"

// True when a and b both lie strictly beyond the same edge of the box from
// min to max (x and y only): the segment between them then meets nothing in
// the box. An end exactly on an edge is not beyond it; NaN is never beyond.
inline bool boxRejectsSegment(const Vector& min, const Vector& max, const Vector& a, const Vector& b)
{
    return (a.getX() < min.getX() && b.getX() < min.getX()) || (a.getX() > max.getX() && b.getX() > max.getX())
        || (a.getY() < min.getY() && b.getY() < min.getY()) || (a.getY() > max.getY() && b.getY() > max.getY());
}

// True when p lies to the left of the side that starts at `from` and runs
// along `along` (the side's far corner minus `from`), or exactly on its line:
// along x (p - from) >= 0. A NaN coordinate gives false.
inline bool onInnerSide(const Vector& from, const Vector& along, const Vector& p)
{
    return along.crossNonNegative(p - from);
}

// True when `tested` meets `side`: their lines cross at a point inside both
// widened boxes (touching counts), and neither end of `tested` is an end of
// `side` (exact equality of x, y and z). So a segment from a corner is never
// blocked by the two sides that meet there. Parallel lines never cross.
inline bool sideBlocksSegment(const Segment& side, const Segment& tested)
{
    // Boxes that do not overlap cannot both hold the crossing point.
    if (!tested.box.overlaps(side.box)) {
        return false;
    }
    if (tested.from == side.from || tested.from == side.to || tested.to == side.from || tested.to == side.to) {
        return false;
    }
    return linesCrossWithin(tested.line, tested.box, side.line, side.box);
}
