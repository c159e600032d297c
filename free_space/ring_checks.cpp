// A ring's checks, each decided exactly on its corners.
#include "free_space/ring_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <stdexcept>

#include "geometry/orientation.h"

namespace free_space {
namespace {

// Turns a list of corners into a simple counter-clockwise ring, or throws std::invalid_argument
// naming the problem, and supplies segment tests for other code. checkedRing's steps depend on
// their order: finite corners, repeats dropped, three distinct corners, some area, no side meeting
// another, then the winding. The tests keep no state and decide by comparing coordinates and by
// the sign of orientation, so no crossing point is computed.
std::string describe(const Point2& p)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%.17g, %.17g)", p.x, p.y);
    return text;
}

// Twice the signed area's sign, exactly: the lowest corner (y, then x) is
// a corner of the hull, and the turn there is the ring's winding.
int windingOf(const Ring& ring)
{
    // On equal y the larger x wins, so a flat bottom side gives its right end, where the ring must
    // turn; a middle corner on that side could give 0. For (0,0), (4,0), (4,4) corner 1 is picked
    // and its left turn gives a positive sign.
    std::size_t low = 0;
    for (std::size_t k = 1; k < ring.size(); ++k) {
        if (ring[k].y < ring[low].y || (ring[k].y == ring[low].y && ring[k].x > ring[low].x)) {
            low = k;
        }
    }
    const Point2& before = ring[(low + ring.size() - 1) % ring.size()];
    const Point2& after = ring[(low + 1) % ring.size()];
    return orientation(before, ring[low], after);
}

// The second side meets the first, which ends where it starts, anywhere but
// at that shared corner: they run back along one line.
bool foldsBack(const Point2& a, const Point2& b, const Point2& c)
{
    return orientation(a, b, c) == 0 && (onSegment(c, a, b) || onSegment(a, b, c));
}

// Sweeps the sides in order of their lowest x. A side is compared with later ones until one starts
// beyond its own highest x, after which the rest do too. Equality stays in, since sides touching
// at a single x still meet.
void checkSimple(const Ring& ring)
{
    const std::size_t n = ring.size();
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    const auto lowX = [&](std::size_t k) { return std::min(ring[k].x, ring[(k + 1) % n].x); };
    const auto highX = [&](std::size_t k) { return std::max(ring[k].x, ring[(k + 1) % n].x); };
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return lowX(a) < lowX(b); });
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t s = order[i];
        const Point2& a = ring[s];
        const Point2& b = ring[(s + 1) % n];
        for (std::size_t j = i + 1; j < n && lowX(order[j]) <= highX(s); ++j) {
            const std::size_t t = order[j];
            const Point2& c = ring[t];
            const Point2& d = ring[(t + 1) % n];
            bool meet = false;
            // Neighbouring sides share a corner, so segmentsMeet would be true for them; they get
            // the fold test instead, with the shared corner in the middle.
            if ((s + 1) % n == t) {
                meet = foldsBack(a, b, d);
            } else if ((t + 1) % n == s) {
                meet = foldsBack(c, d, b);
            } else {
                meet = segmentsMeet(a, b, c, d);
            }
            if (meet) {
                throw std::invalid_argument("it crosses or touches itself: sides " + std::to_string(std::min(s, t))
                                            + " and " + std::to_string(std::max(s, t)) + " meet");
            }
        }
    }
}

} // namespace

bool onSegment(const Point2& p, const Point2& a, const Point2& b)
{
    // The box first: it is cheap, and most points fail it.
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y
           && p.y <= std::max(a.y, b.y) && orientation(a, b, p) == 0;
}

bool segmentsMeet(const Point2& a, const Point2& b, const Point2& c, const Point2& d)
{
    const int abc = orientation(a, b, c);
    const int abd = orientation(a, b, d);
    const int cda = orientation(c, d, a);
    const int cdb = orientation(c, d, b);
    // Opposite signs both ways mean a crossing inside both segments. Any other contact, overlap
    // along one line included, puts an end of one segment on the other, which the last four tests
    // catch.
    if (abc * abd < 0 && cda * cdb < 0) {
        return true;
    }
    return (abc == 0 && onSegment(c, a, b)) || (abd == 0 && onSegment(d, a, b)) || (cda == 0 && onSegment(a, c, d))
           || (cdb == 0 && onSegment(b, c, d));
}

bool segmentsCrossProperly(const Point2& a, const Point2& b, const Point2& c, const Point2& d)
{
    // Boxes apart (or only touching) cannot hold a crossing interior to both.
    if (std::max(a.x, b.x) <= std::min(c.x, d.x) || std::max(c.x, d.x) <= std::min(a.x, b.x)
        || std::max(a.y, b.y) <= std::min(c.y, d.y) || std::max(c.y, d.y) <= std::min(a.y, b.y)) {
        return false;
    }
    return orientation(a, b, c) * orientation(a, b, d) < 0 && orientation(c, d, a) * orientation(c, d, b) < 0;
}

Ring checkedRing(const Ring& corners)
{
    for (std::size_t k = 0; k < corners.size(); ++k) {
        if (!std::isfinite(corners[k].x) || !std::isfinite(corners[k].y)) {
            throw std::invalid_argument("corner " + std::to_string(k) + " " + describe(corners[k]) + " is not finite");
        }
    }
    Ring ring;
    for (const Point2& corner : corners) {
        if (ring.empty() || ring.back() != corner) {
            ring.push_back(corner);
        }
    }
    while (ring.size() > 1 && ring.front() == ring.back()) {
        ring.pop_back();
    }
    std::vector<Point2> distinct = ring;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    if (distinct.size() < 3) {
        throw std::invalid_argument("it has " + std::to_string(distinct.size())
                                    + " distinct corners: a ring needs at least 3");
    }
    // ring[0] and ring[1] differ once neighbouring repeats are gone, so they fix a line to hold
    // the other corners against.
    bool flat = true;
    for (std::size_t k = 2; k < ring.size() && flat; ++k) {
        flat = orientation(ring[0], ring[1], ring[k]) == 0;
    }
    if (flat) {
        throw std::invalid_argument("it has no area: its corners lie on one line");
    }
    // Must precede windingOf, whose single turn tells the winding only if the ring does not cross
    // itself or fold back.
    checkSimple(ring);
    if (windingOf(ring) < 0) {
        std::reverse(ring.begin(), ring.end());
    }
    return ring;
}

} // namespace free_space
