// Crossing of two lines and of two segments in the plane (x and y only).
#pragma once

#include "geometry/vector.h"

// The slope given to a line whose two points have exactly equal x.
constexpr double VERTICAL_SLOPE = 1e10;

// Each segment's bounding box is widened by this much on every side.
constexpr double CROSSING_TOLERANCE = 0.0001;

// A line in slope-intercept form, y = slope * x + intercept.
struct Line {
    double slope;
    double intercept;
};

// The line through p and q, its intercept taken through p; a vertical line
// gets VERTICAL_SLOPE.
Line lineThrough(const Vector& p, const Vector& q);
Line lineThrough(double px, double py, double qx, double qy);

// A segment's bounding box widened by CROSSING_TOLERANCE on every side: where
// segmentsIntersect looks for the crossing point.
struct ToleranceBox {
    double lowX;
    double highX;
    double lowY;
    double highY;

    // True when (x, y) lies in the box, bounds inclusive; false for NaN.
    bool holds(double x, double y) const { return x >= lowX && x <= highX && y >= lowY && y <= highY; }

    // False when no point lies in both boxes: then no crossing point can.
    bool overlaps(const ToleranceBox& o) const
    {
        return !(lowX > o.highX || highX < o.lowX || lowY > o.highY || highY < o.lowY);
    }
};

ToleranceBox toleranceBox(double px, double py, double qx, double qy);

// The crossing point of two lines, by Cramer's rule. Lines of equal slope
// give infinite or NaN coordinates, as IEEE arithmetic makes them.
struct Crossing {
    double x;
    double y;
};

inline Crossing crossingOf(const Line& first, const Line& second)
{
    const double m1 = first.slope;
    const double m2 = second.slope;
    const double b1 = first.intercept;
    const double b2 = second.intercept;

    // Each line is m * x + (-1) * y + b = 0; Cramer's rule with the y
    // coefficients held as -1: inv = 1 / ((m1 * -1) - (m2 * -1)).
    const double determinant = (m1 * -1.0) - (m2 * -1.0);
    const double inv = 1.0 / determinant;

    // x = ((-1) * b2 - (-1) * b1) * inv; y = (m2 * b1 - m1 * b2) * inv.
    const double x = ((-1.0 * b2) - (-1.0 * b1)) * inv;
    const double y = ((m2 * b1) - (m1 * b2)) * inv;
    return Crossing{x, y};
}

// The same crossing point as a Vector (x, y, 0).
Vector lineIntersection(const Line& first, const Line& second);

// The crossing point of the line through p1 and p2 with the line through p3
// and p4.
Vector lineIntersection(const Vector& p1, const Vector& p2, const Vector& p3, const Vector& p4);

// True when the crossing point of the two segments' lines lies in both
// segments' bounding boxes widened by CROSSING_TOLERANCE, bounds inclusive:
// touching ends and T-junctions cross; parallel and collinear segments never
// do. `crossing` always receives the lines' crossing point first.
bool segmentsIntersect(const Vector& a1, const Vector& a2, const Vector& b1, const Vector& b2,
                       Vector& crossing);

// The same test with both segments' lines and widened boxes worked out
// already (geometry/segment.h keeps them), without the crossing point.
inline bool linesCrossWithin(const Line& lineA, const ToleranceBox& boxA, const Line& lineB,
                             const ToleranceBox& boxB)
{
    const Crossing crossing = crossingOf(lineA, lineB);
    return boxA.holds(crossing.x, crossing.y) && boxB.holds(crossing.x, crossing.y);
}
