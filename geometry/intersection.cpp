/*
 * Turns pairs of points into slope-intercept lines, crosses the lines, and accepts the crossing
 * point only when the widened boxes of both segments hold it. The Vector form of lineThrough just
 * unpacks coordinates for the double form, so the slope arithmetic stands in one place.
 */
#include "geometry/intersection.h"

#include <algorithm>

Line lineThrough(const Vector& p, const Vector& q)
{
    return lineThrough(p.getX(), p.getY(), q.getX(), q.getY());
}

Line lineThrough(double px, double py, double qx, double qy)
{
    const double run = qx - px;
    double slope = VERTICAL_SLOPE;
    // Only exactly equal x skips the division, which would otherwise give an infinite or NaN
    // slope.
    if (run != 0.0) {
        const double rise = qy - py;
        slope = rise / run;
    }
    // b = p.y - m * p.x
    const double mx = slope * px;
    // (2, 0) to (2, 5) gives slope 1e10 and intercept -2e10; at y = 5 that line has x =
    // 2.0000000005, well within CROSSING_TOLERANCE of 2.
    return Line{slope, py - mx};
}

ToleranceBox toleranceBox(double px, double py, double qx, double qy)
{
    return ToleranceBox{std::min(px, qx) - CROSSING_TOLERANCE, std::max(px, qx) + CROSSING_TOLERANCE,
                        std::min(py, qy) - CROSSING_TOLERANCE, std::max(py, qy) + CROSSING_TOLERANCE};
}

namespace {

ToleranceBox boxOf(const Vector& p, const Vector& q)
{
    return toleranceBox(p.getX(), p.getY(), q.getX(), q.getY());
}

} // namespace

Vector lineIntersection(const Line& first, const Line& second)
{
    const Crossing crossing = crossingOf(first, second);
    return Vector(crossing.x, crossing.y, 0.0);
}

Vector lineIntersection(const Vector& p1, const Vector& p2, const Vector& p3, const Vector& p4)
{
    return lineIntersection(lineThrough(p1, p2), lineThrough(p3, p4));
}

// Every comparison with NaN is false, so NaN and the infinities of lines of
// equal slope fail the box tests without a case of their own.
bool segmentsIntersect(const Vector& a1, const Vector& a2, const Vector& b1, const Vector& b2,
                       Vector& crossing)
{
    crossing = lineIntersection(lineThrough(a1, a2), lineThrough(b1, b2));
    const double cx = crossing.getX();
    const double cy = crossing.getY();
    return boxOf(a1, a2).holds(cx, cy) && boxOf(b1, b2).holds(cx, cy);
}
