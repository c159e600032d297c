// A point the free-space mesh decides on: a corner given as two doubles, or
// the crossing of two sides, held as the two sides' lines so that nothing is
// ever decided on a rounded point.
#pragma once

#include "geometry/point2.h"

struct MeshPoint {
    // A corner: `a` is the point itself. A crossing: the point where the
    // line through a and b meets the line through c and d (not parallel).
    Point2 a;
    Point2 b;
    Point2 c;
    Point2 d;
    bool crossing = false;

    static MeshPoint corner(const Point2& point)
    {
        return MeshPoint{point, {}, {}, {}, false};
    }

    static MeshPoint crossingOf(const Point2& a, const Point2& b, const Point2& c, const Point2& d)
    {
        return MeshPoint{a, b, c, d, true};
    }
};

// The orientation of three mesh points, exact: +1 counter-clockwise, -1
// clockwise, 0 on one line. Corners alone go through the filtered
// `orientation`; a crossing among them is worked out in exact rationals.
int orientation(const MeshPoint& p, const MeshPoint& q, const MeshPoint& r);

// The point rounded to doubles: for measures of quality and for finding
// cells, never for a decision.
Point2 approximate(const MeshPoint& point);
