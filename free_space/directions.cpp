// Exact angular comparisons by half-planes and orientation.
#include "free_space/directions.h"

#include "geometry/orientation.h"

namespace free_space {
namespace {

int signOf(double value, double origin)
{
    return (value > origin) - (value < origin);
}

// 0 for angles in [0, pi), 1 for [pi, 2 pi).
int halfOf(const Point2& origin, const Point2& p)
{
    return (p.y > origin.y || (p.y == origin.y && p.x > origin.x)) ? 0 : 1;
}

// 0 when origin->p lies within [0, pi) counter-clockwise of origin->from,
// 1 within [pi, 2 pi).
// 0 when origin->p (turned round when `reversed`) lies within [0, pi)
// counter-clockwise of origin->from, 1 within [pi, 2 pi).
int halfFrom(const Point2& origin, const Point2& from, const Point2& p, bool reversed = false)
{
    const int turn = reversed ? -orientation(origin, from, p) : orientation(origin, from, p);
    if (turn != 0) {
        return turn > 0 ? 0 : 1;
    }
    return sameDirection(origin, from, p) != reversed ? 0 : 1;
}

} // namespace

bool sameDirection(const Point2& origin, const Point2& a, const Point2& b)
{
    return orientation(origin, a, b) == 0 && signOf(a.x, origin.x) == signOf(b.x, origin.x)
           && signOf(a.y, origin.y) == signOf(b.y, origin.y);
}

bool angleBefore(const Point2& origin, const Point2& a, const Point2& b)
{
    const int ha = halfOf(origin, a);
    const int hb = halfOf(origin, b);
    if (ha != hb) {
        return ha < hb;
    }
    return orientation(origin, a, b) > 0;
}

bool inClosedArc(const Point2& origin, const Point2& d, const Point2& from, const Point2& to, bool reversed)
{
    const int hd = halfFrom(origin, from, d, reversed);
    const int ht = halfFrom(origin, from, to);
    if (hd != ht) {
        return hd < ht;
    }
    // In one half turn of each other: d no further round than to.
    const int turn = orientation(origin, d, to);
    return (reversed ? -turn : turn) >= 0;
}

bool spansHalfTurn(const Point2& origin, const Point2& from, const Point2& to)
{
    return halfFrom(origin, from, to) == 1;
}

} // namespace free_space
