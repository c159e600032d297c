/*
 * Walks the corners once, wrapping round at the end, and returns at the first equal neighbours or
 * wrong turn. The same walk sums the area and the turning angle. Both are judged after it, since
 * corners that never turn right can still enclose nothing or go round twice.
 */
#include "world/convexity_rule.h"

#include <cmath>

#include "geometry/vector.h"

std::string convexityProblem(const std::vector<Point2>& corners, Winding given)
{
    const std::size_t n = corners.size();
    // Holds twice the enclosed area, as the half is not taken: a unit square gives 2. Only the
    // sign matters.
    double area = 0;
    double winding = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const Point2& a = corners[k];
        const Point2& b = corners[(k + 1) % n];
        const Point2& c = corners[(k + 2) % n];
        if (a.x == b.x && a.y == b.y) {
            return "corners " + std::to_string(k) + " and " + std::to_string((k + 1) % n) + " are the same point";
        }
        // The turn at b, by the test the program's polygons are made of.
        const Vector along(b.x - a.x, b.y - a.y, 0);
        const Vector next(c.x - b.x, c.y - b.y, 0);
        if (!along.crossNonNegative(next)) {
            const std::string corner = std::to_string((k + 1) % n);
            if (given == Winding::Either) {
                return "it is not convex: its corners turn the other way at corner " + corner;
            }
            return "the corners turn clockwise at corner " + corner
                + ": a polygon must be convex with its corners counter-clockwise";
        }
        const double cross = along.getX() * next.getY() - along.getY() * next.getX();
        const double dot = along.getX() * next.getX() + along.getY() * next.getY();
        winding += std::atan2(cross, dot);
        area += a.x * b.y - b.x * a.y;
    }
    // Negated so that a NaN sum is refused too; an empty list ends here with its sum still 0.
    if (!(area > 0)) {
        return "the corners enclose no area";
    }
    // Left turns only, yet winding twice or more: a star, not a convex polygon.
    constexpr double fullTurn = 2 * PI;
    // A convex polygon turns through 360 degrees in all, a five-pointed star through 5 x 144 =
    // 720. The limit of 540 lies midway, clear of rounding in the sum.
    if (winding > 1.5 * fullTurn) {
        return "the corners wind around more than once: a polygon must be convex";
    }
    return "";
}
