// The brute-force check, over every ring, with Boost's rationals.
#include "valid_path_check.h"

#include <boost/multiprecision/cpp_int.hpp>

namespace {

using Q = boost::multiprecision::cpp_rational;

// Every finite double is a binary fraction, so it converts to a rational without rounding, and the
// signs worked out from these points are exact.
struct P {
    Q x;
    Q y;
};

P exact(const Point2& p)
{
    return P{Q(p.x), Q(p.y)};
}

int signOf(const Q& value)
{
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

// Positive when c lies left of the line from a to b: (0, 0), (1, 0), (0, 1) gives 1. On the line
// it is 0.
int turn(const P& a, const P& b, const P& c)
{
    return signOf((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

// The ends count as between. Both axes are compared because on an upright or level side one of
// them says nothing.
bool between(const P& p, const P& a, const P& b)
{
    return turn(a, b, p) == 0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y
           && p.y <= std::max(a.y, b.y);
}

// -1 outside, 0 on, 1 inside.
int where(const P& p, const std::vector<P>& ring)
{
    bool inside = false;
    for (std::size_t k = 0; k < ring.size(); ++k) {
        const P& a = ring[k];
        const P& b = ring[(k + 1) % ring.size()];
        if (between(p, a, b)) {
            return 0;
        }
        // An end level with p counts as not above it, so a corner on the ray toward larger x is
        // counted once. For p = (0, 1), the side (2, 0)-(2, 1) is skipped and (2, 1)-(2, 2) is
        // counted. Level sides never get here, so the division is never by zero.
        if ((a.y > p.y) != (b.y > p.y)) {
            // The crossing's x, worked out exactly.
            const Q x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (x > p.x) {
                inside = !inside;
            }
        }
    }
    return inside ? 1 : -1;
}

struct World {
    std::vector<std::vector<std::vector<P>>> obstacles;
    std::vector<P> boundary;
    bool bounded = false;

    // The edge of an obstacle and the edge of its hole count as blocked, since ground in a hole is
    // free only strictly inside; the edge of the boundary alone does not. A path may run along a
    // wall, so the checks below test points a little off it.
    bool blocked(const P& p) const
    {
        if (bounded && where(p, boundary) < 0) {
            return true;
        }
        for (const auto& rings : obstacles) {
            if (where(p, rings[0]) < 0) {
                continue;
            }
            bool inHole = false;
            for (std::size_t h = 1; h < rings.size(); ++h) {
                inHole = inHole || where(p, rings[h]) > 0;
            }
            if (!inHole) {
                return true;
            }
        }
        return false;
    }

    template <typename Visit>
    void forEachRing(Visit&& visit) const
    {
        for (const auto& rings : obstacles) {
            for (const auto& ring : rings) {
                visit(ring);
            }
        }
        if (bounded) {
            visit(boundary);
        }
    }
};

std::vector<P> exactRing(const free_space::Ring& ring)
{
    std::vector<P> made;
    for (const Point2& p : ring) {
        // Repeated neighbours are dropped, as they would make sides without length.
        if (made.empty() || made.back().x != Q(p.x) || made.back().y != Q(p.y)) {
            made.push_back(exact(p));
        }
    }
    return made;
}

// The sideways step is a millionth of the forward one, so the points tested stay close to the
// link's own direction. Both scale with the link: from (0, 0) toward (4, 0) the left point is
// (4e-6, 4e-12).
const Q SMALL = Q(1, 1000000);
const Q SMALLER = Q(1, 1000000000000LL);

// The direction from p toward d, a tiny step out, with free ground on one
// side of it or the other.
bool leavesFreely(const World& world, const P& p, const P& d)
{
    const Q dx = d.x - p.x;
    // One free side is enough, since a link may leave along a wall.
    const Q dy = d.y - p.y;
    const P ahead{p.x + SMALL * dx, p.y + SMALL * dy};
    const P left{ahead.x - SMALLER * dy, ahead.y + SMALLER * dx};
    const P right{ahead.x + SMALLER * dy, ahead.y - SMALLER * dx};
    return !world.blocked(left) || !world.blocked(right);
}

// Tiny steps from `at` along each direction all land on free ground.
bool freeAlong(const World& world, const P& at, const std::vector<P>& directions)
{
    for (const P& d : directions) {
        if (world.blocked(P{at.x + SMALL * d.x, at.y + SMALL * d.y})) {
            return false;
        }
    }
    return true;
}

// Directions sweeping the smaller arc from u to v (less than a half turn
// apart).
void sweep(const P& u, const P& v, std::vector<P>& directions)
{
    constexpr int SAMPLES = 32;
    // Samples lie on the chord from u to v, without its ends. Were u and v opposite, the chord
    // would pass through zero and give no direction, hence the limit of less than a half turn.
    for (int k = 1; k < SAMPLES; ++k) {
        const Q t(k, SAMPLES);
        directions.push_back(P{u.x + t * (v.x - u.x), u.y + t * (v.y - u.y)});
    }
}

// At a bend the path turns within one free sector: a shortest path turns
// round blocked ground inside the smaller angle of its two links, so the
// larger arc from one link round to the other is free at each sample;
// straight through, one half round the point is.
bool turnsFreely(const World& world, const P& before, const P& at, const P& after)
{
    const P a{before.x - at.x, before.y - at.y};
    const P b{after.x - at.x, after.y - at.y};
    const P minusA{-a.x, -a.y};
    const P minusB{-b.x, -b.y};
    // The larger arc is swept in three parts, each under a half turn. For the path (0, 0), (1, 0),
    // (1, 1), a is (-1, 0) and b is (0, 1), and the sweep runs from up through right and down to
    // left. Blocked ground is allowed only in the quarter between up and left.
    if (signOf(a.x * b.y - a.y * b.x) != 0) {
        std::vector<P> larger;
        sweep(b, minusA, larger);
        sweep(minusA, minusB, larger);
        sweep(minusB, a, larger);
        return freeAlong(world, at, larger);
    }
    // Here the links lie on one line and there is no larger arc, so each half round the point is
    // swept by way of its perpendicular.
    const P left{-a.y, a.x};
    const P right{a.y, -a.x};
    std::vector<P> leftHalf;
    sweep(a, left, leftHalf);
    sweep(left, minusA, leftHalf);
    std::vector<P> rightHalf;
    sweep(a, right, rightHalf);
    sweep(right, minusA, rightHalf);
    return freeAlong(world, at, leftHalf) || freeAlong(world, at, rightHalf);
}

} // namespace

// Returns the first problem found, or an empty string. Segments are tested in turn for crossings,
// for blocked ground beside them and at their ends; the bends come last. A path with fewer than
// two points has no segments and passes.
std::string pathProblem(const std::vector<free_space::ObstacleRings>& obstacles,
                        const std::optional<free_space::Ring>& boundary, const std::vector<Point2>& path)
{
    World world;
    for (const free_space::ObstacleRings& obstacle : obstacles) {
        std::vector<std::vector<P>> rings{exactRing(obstacle.outline)};
        for (const free_space::Ring& hole : obstacle.holes) {
            rings.push_back(exactRing(hole));
        }
        world.obstacles.push_back(rings);
    }
    if (boundary) {
        world.boundary = exactRing(*boundary);
        world.bounded = true;
    }
    for (std::size_t s = 0; s + 1 < path.size(); ++s) {
        const P p = exact(path[s]);
        const P q = exact(path[s + 1]);
        const std::string named = "segment " + std::to_string(s);
        if (p.x == q.x && p.y == q.y) {
            continue;
        }
        std::string problem;
        // The visit to the rings cannot be cut short, so the loop's test for an empty problem
        // makes the remaining rings pass without work and keeps the first message.
        world.forEachRing([&](const std::vector<P>& ring) {
            for (std::size_t k = 0; k < ring.size() && problem.empty(); ++k) {
                const P& a = ring[k];
                const P& b = ring[(k + 1) % ring.size()];
                // The segment's own ends are excepted, because a path bends at corners. The
                // crossing test below is strict on both sides, so mere touching does not count
                // there.
                const bool cornerInside = between(a, p, q) && !(a.x == p.x && a.y == p.y) && !(a.x == q.x && a.y == q.y);
                if (cornerInside) {
                    problem = named + " passes through a corner without bending there";
                } else if (turn(p, q, a) * turn(p, q, b) < 0 && turn(a, b, p) * turn(a, b, q) < 0) {
                    problem = named + " crosses a side";
                }
            }
        });
        if (!problem.empty()) {
            return problem;
        }
        constexpr int SAMPLES = 16;
        for (int k = 1; k < SAMPLES; ++k) {
            const Q t(k, SAMPLES);
            const P m{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
            const Q dx = q.x - p.x;
            const Q dy = q.y - p.y;
            // A point is at fault only if both sides of it are blocked, so a segment along a wall
            // with free ground on one side passes.
            if (world.blocked(P{m.x - SMALL * dy, m.y + SMALL * dx}) && world.blocked(P{m.x + SMALL * dy, m.y - SMALL * dx})) {
                return named + " runs through the blocked region";
            }
        }
        if (!leavesFreely(world, p, q) || !leavesFreely(world, q, p)) {
            return named + " leaves an end into the blocked region";
        }
    }
    // The first and last points have a single link and so no bend.
    for (std::size_t s = 1; s + 1 < path.size(); ++s) {
        if (!turnsFreely(world, exact(path[s - 1]), exact(path[s]), exact(path[s + 1]))) {
            return "the bend at point " + std::to_string(s) + " passes from one free sector to another";
        }
    }
    return "";
}
