// One convex obstacle: counter-clockwise corners and their bounding box.
#pragma once

#include <vector>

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

private:
    Vector* vertices;
    int count;
    Vector min;
    Vector max;
};

// A polygon with these corners, in their order, its bounds computed: how a
// world read from a file or laid out by hand is made.
Poly* polygonWithCorners(const std::vector<Vector>& corners);
