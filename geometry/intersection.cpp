#include "geometry/intersection.h"

#include <algorithm>

Line lineThrough(const Vector& p, const Vector& q)
{
    const double run = q.getX() - p.getX();
    double slope = VERTICAL_SLOPE;
    if (run != 0.0) {
        const double rise = q.getY() - p.getY();
        slope = rise / run;
    }
    // b = p.y - m * p.x
    const double mx = slope * p.getX();
    return Line{slope, p.getY() - mx};
}

Vector lineIntersection(const Line& first, const Line& second)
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
    return Vector(x, y, 0.0);
}

Vector lineIntersection(const Vector& p1, const Vector& p2, const Vector& p3, const Vector& p4)
{
    return lineIntersection(lineThrough(p1, p2), lineThrough(p3, p4));
}

bool segmentsIntersect(const Vector& a1, const Vector& a2, const Vector& b1, const Vector& b2,
                       Vector& crossing)
{
    return segmentsIntersect(lineThrough(a1, a2), a1, a2, b1, b2, crossing);
}

bool segmentsIntersect(const Line& lineA, const Vector& a1, const Vector& a2, const Vector& b1,
                       const Vector& b2, Vector& crossing)
{
    crossing = lineIntersection(lineA, lineThrough(b1, b2));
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
