// Whether a link from a node toward a point is tangent there, asked of
// every pair of nodes: a floating-point filter with an error bound first,
// the exact test (tangentAt) when the filter cannot tell.
#pragma once

#include <cmath>
#include <limits>

#include "free_space/free_sectors.h"

namespace free_space {

// True when both ways along the line through the node toward d lie in the
// closure of its sector.
bool tangentAt(const Point2& at, const Sector& sector, const Point2& d);

class TangentCone {
public:
    TangentCone(const Point2& at, const Sector& sector);

    // tangentAt(at, sector, d), exactly.
    bool holds(const Point2& d) const
    {
        if (sector.whole) {
            return true;
        }
        const double dx = d.x - at.x;
        const double dy = d.y - at.y;
        const int first = inWedge(fromX, fromY, -toX, -toY, dx, dy);
        const int second = inWedge(-fromX, -fromY, toX, toY, dx, dy);
        if (first > 0 || second > 0) {
            return true;
        }
        if (first < 0 && second < 0) {
            return false;
        }
        return tangentAt(at, sector, d);
    }

private:
    // A cross product of rounded differences is within this much of the
    // exact one, relative to the sum of its two products' sizes (a few
    // roundings of 2^-53 each, with room to spare).
    static constexpr double RELATIVE_ERROR = 0x1p-48;
    // Below this, products may have lost bits to underflow.
    static constexpr double SMALLEST_TRUSTED = 0x1p-900;

    // 1 or -1 when the sign of u x d is sure, 0 when not.
    static int sureSign(double ux, double uy, double dx, double dy)
    {
        const double left = ux * dy;
        const double right = uy * dx;
        const double magnitude = std::fabs(left) + std::fabs(right);
        if (!(magnitude >= SMALLEST_TRUSTED && magnitude <= std::numeric_limits<double>::max())) {
            return 0;
        }
        const double cross = left - right;
        const double bound = RELATIVE_ERROR * magnitude;
        return cross > bound ? 1 : (cross < -bound ? -1 : 0);
    }

    // 1 inside the wedge from u to v (less than a half turn), -1 outside,
    // 0 not sure.
    static int inWedge(double ux, double uy, double vx, double vy, double dx, double dy)
    {
        const int afterU = sureSign(ux, uy, dx, dy);
        const int beforeV = sureSign(dx, dy, vx, vy);
        if (afterU < 0 || beforeV < 0) {
            return -1;
        }
        return afterU > 0 && beforeV > 0 ? 1 : 0;
    }

    Point2 at;
    Sector sector;
    // The sector's ends, from the node: the link is tangent when it lies
    // between from and the reverse of to, or between the reverse of from
    // and to.
    double fromX;
    double fromY;
    double toX;
    double toY;
};

} // namespace free_space
