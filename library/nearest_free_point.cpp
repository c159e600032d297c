// The nearest point a path may start from: on the edge of the free region
// when the point given lies in the blocked region's interior.
#include <algorithm>
#include <cmath>
#include <limits>

#include "free_space/free_sectors.h"
#include "library/built_world.h"

namespace tamrel {
namespace {

// The point of the closed segment [a, b] nearest p, rounded.
Point2 nearestOnSide(const Point2& p, const Point2& a, const Point2& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double along = (p.x - a.x) * dx + (p.y - a.y) * dy;
    const double squared = dx * dx + dy * dy;
    if (!(along > 0) || !(squared > 0)) {
        return a;
    }
    if (along >= squared) {
        return b;
    }
    const double t = along / squared;
    return Point2{a.x + t * dx, a.y + t * dy};
}

double squaredDistance(const Point2& a, const Point2& b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy;
}

bool validEnd(const free_space::Region& region, const Point2& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && !free_space::placeAt(region, p).sectors.empty();
}

// The rounded point if it is a valid end, else the nearest valid one a few
// ulps round it, whichever way the free side lies.
std::optional<Point2> validNear(const free_space::Region& region, const Point2& q, const Point2& p)
{
    if (validEnd(region, q)) {
        return q;
    }
    constexpr double INFINITE = std::numeric_limits<double>::infinity();
    std::optional<Point2> best;
    for (int step = 1; step <= 64 && !best; step *= 2) {
        for (int sx = -1; sx <= 1; ++sx) {
            for (int sy = -1; sy <= 1; ++sy) {
                Point2 moved = q;
                for (int k = 0; k < step; ++k) {
                    moved.x = sx == 0 ? moved.x : std::nextafter(moved.x, sx * INFINITE);
                    moved.y = sy == 0 ? moved.y : std::nextafter(moved.y, sy * INFINITE);
                }
                if (validEnd(region, moved) && (!best || squaredDistance(moved, p) < squaredDistance(*best, p))) {
                    best = moved;
                }
            }
        }
    }
    return best;
}

} // namespace

Point World::nearestFreePoint(Point point) const
{
    const Point2 p = point2Of(point);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        freePlace(*built, point, "point");
    }
    const free_space::Region& region = built->region;
    if (validEnd(region, p)) {
        return point;
    }
    // Every side, nearest first: the first valid point found, and any
    // other as near.
    std::vector<std::pair<double, Point2>> candidates;
    for (const free_space::Side& side : region.sides()) {
        const Point2 q = nearestOnSide(p, side.from, side.to);
        candidates.emplace_back(squaredDistance(q, p), q);
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const auto& a, const auto& b) { return a.first < b.first || (a.first == b.first && a.second < b.second); });
    std::optional<Point2> best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const auto& [distance, q] : candidates) {
        if (distance > bestDistance) {
            break;
        }
        if (const std::optional<Point2> found = validNear(region, q, p)) {
            const double d = squaredDistance(*found, p);
            if (d < bestDistance || (d == bestDistance && *found < *best)) {
                best = found;
                bestDistance = d;
            }
        }
    }
    if (!best) {
        throw std::runtime_error("no point of the free region lies near " + std::to_string(point.x) + ", "
                                 + std::to_string(point.y));
    }
    return pointOf(*best);
}

} // namespace tamrel
