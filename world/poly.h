// One convex obstacle: counter-clockwise corners and their bounding box.
#pragma once

#include "geometry/vector.h"

class Poly {
public:
    // Every corner is (0, 0, 0) until it is set.
    explicit Poly(int count);
    ~Poly();

    Poly(const Poly&) = delete;
    Poly& operator=(const Poly&) = delete;

    // Ignored for an index outside [0, count).
    void setVertex(int i, Vector v);
    // A copy of corner i; the default Vector outside [0, count).
    Vector getVertex(int i) const;
    int getCount() const { return count; }

    // The least and greatest x and y over all corners; z and w stay corner 0's.
    void computeBounds();
    Vector getMin() const { return min; }
    Vector getMax() const { return max; }

    // True when p lies inside the polygon or on its boundary: for every side in
    // corner order, p is to its left or exactly on its line. It presumes
    // counter-clockwise corners; a NaN coordinate gives false.
    bool contains(Vector p) const;

    // True when the segment from a to b crosses a side that has neither a nor b
    // as a corner (exact equality). Touching counts as crossing, so a segment
    // through a corner or along a side's line past its corners crosses; one
    // between two corners of this polygon, or wholly inside it, does not.
    bool crossesSegment(Vector a, Vector b) const;

    // The same test, passing over every side for which `cannotCross(from, to)`
    // is true; the caller vouches that segmentsIntersect would answer false
    // for such a side. A broad phase uses this to skip sides it can rule out
    // more cheaply.
    template <typename SideFilter>
    bool crossesSegmentUnless(Vector a, Vector b, SideFilter cannotCross) const;

private:
    bool rejectedByBounds(const Vector& a, const Vector& b) const;

    Vector* vertices;
    int count;
    Vector min;
    Vector max;
};

#include "geometry/intersection.h"

template <typename SideFilter>
bool Poly::crossesSegmentUnless(Vector a, Vector b, SideFilter cannotCross) const
{
    if (rejectedByBounds(a, b)) {
        return false;
    }
    // The widened boxes of the segment and of a side must overlap for their
    // crossing point to lie in both; where they cannot, the side is passed
    // over without working the crossing out, which would answer false too.
    const ToleranceBox segmentBox = toleranceBox(a.getX(), a.getY(), b.getX(), b.getY());
    const Line tested = lineThrough(a, b);
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1 < count) ? i + 1 : 0;
        const Vector& from = vertices[i];
        const Vector& to = vertices[j];
        // A side that shares an end with the segment always touches it.
        if (a == from || a == to || b == from || b == to) {
            continue;
        }
        const ToleranceBox sideBox = toleranceBox(from.getX(), from.getY(), to.getX(), to.getY());
        if (!segmentBox.overlaps(sideBox) || cannotCross(from, to)) {
            continue;
        }
        if (linesCrossWithin(tested, segmentBox, lineThrough(from, to), sideBox)) {
            return true;
        }
    }
    return false;
}
