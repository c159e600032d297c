#include "geometry/intersection.h"

#include <algorithm>

namespace {

double slopeThrough(const Vector& from, const Vector& to)
{
    const double run = to.getX() - from.getX();
    if (run == 0.0) {
        return VERTICAL_SLOPE;
    }
    const double rise = to.getY() - from.getY();
    return rise / run;
}

// The intercept of the line of slope m through p: b = p.y - m * p.x.
double interceptThrough(const Vector& p, double m)
{
    const double mx = m * p.getX();
    return p.getY() - mx;
}

} // namespace

Vector lineIntersection(const Vector& p1, const Vector& p2, const Vector& p3, const Vector& p4)
{
    const double m1 = slopeThrough(p1, p2);
    const double m2 = slopeThrough(p3, p4);
    const double b1 = interceptThrough(p1, m1);
    const double b2 = interceptThrough(p3, m2);

    // Each line is m * x + (-1) * y + b = 0; Cramer's rule with the y
    // coefficients held as -1: inv = 1 / ((m1 * -1) - (m2 * -1)).
    const double determinant = (m1 * -1.0) - (m2 * -1.0);
    const double inv = 1.0 / determinant;

    // x = ((-1) * b2 - (-1) * b1) * inv; y = (m2 * b1 - m1 * b2) * inv.
    const double x = ((-1.0 * b2) - (-1.0 * b1)) * inv;
    const double y = ((m2 * b1) - (m1 * b2)) * inv;
    return Vector(x, y, 0.0);
}

bool segmentsIntersect(const Vector& a1, const Vector& a2, const Vector& b1, const Vector& b2,
                       Vector& crossing)
{
    crossing = lineIntersection(a1, a2, b1, b2);
    const double cx = crossing.getX();
    const double cy = crossing.getY();
    // Every comparison with NaN is false, so NaN and the infinities of lines of
    // equal slope fail here without a case of their own.
    return cx >= std::min(a1.getX(), a2.getX()) - CROSSING_TOLERANCE
        && cx <= std::max(a1.getX(), a2.getX()) + CROSSING_TOLERANCE
        && cy >= std::min(a1.getY(), a2.getY()) - CROSSING_TOLERANCE
        && cy <= std::max(a1.getY(), a2.getY()) + CROSSING_TOLERANCE
        && cx >= std::min(b1.getX(), b2.getX()) - CROSSING_TOLERANCE
        && cx <= std::max(b1.getX(), b2.getX()) + CROSSING_TOLERANCE
        && cy >= std::min(b1.getY(), b2.getY()) - CROSSING_TOLERANCE
        && cy <= std::max(b1.getY(), b2.getY()) + CROSSING_TOLERANCE;
}
