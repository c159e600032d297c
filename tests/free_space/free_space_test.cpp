// The free-space engine on small worlds whose shortest lengths are worked
// out by hand, and its refusals.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "free_space/region.h"
#include "free_space/shortest_path.h"

namespace {

using free_space::ObstacleRings;
using free_space::Ring;

free_space::ForEachItem oneThread()
{
    return [](int count, const std::function<void(int)>& task) {
        for (int k = 0; k < count; ++k) {
            task(k);
        }
    };
}

Ring box(double x0, double y0, double x1, double y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// The length of the shortest path, or none; nullopt too for an end refused.
struct Solved {
    bool refused = false;
    std::optional<double> length;
    std::vector<Point2> points;
};

Solved solve(const std::vector<ObstacleRings>& obstacles, const std::optional<Ring>& boundary, Point2 start,
             Point2 goal)
{
    const free_space::Region region(obstacles, boundary);
    const free_space::TangentGraph graph(region, oneThread());
    const free_space::Place from = free_space::placeAt(region, start);
    const free_space::Place to = free_space::placeAt(region, goal);
    Solved solved;
    if (from.sectors.empty() || to.sectors.empty()) {
        solved.refused = true;
        return solved;
    }
    if (const auto path = free_space::shortestPathBetween(region, graph, from, to)) {
        solved.length = path->length;
        solved.points = path->points;
    }
    return solved;
}

std::vector<ObstacleRings> plain(const std::vector<Ring>& rings)
{
    std::vector<ObstacleRings> obstacles;
    for (const Ring& ring : rings) {
        obstacles.push_back(ObstacleRings{ring, {}});
    }
    return obstacles;
}

const double ROOT2 = std::sqrt(2.0);
const double NONE = -1;

struct Case {
    const char* name;
    std::vector<ObstacleRings> obstacles;
    std::optional<Ring> boundary;
    Point2 start;
    Point2 goal;
    // NONE: no path.
    double length;
};

std::vector<Case> cases()
{
    std::vector<Case> all;
    all.push_back({"two squares sharing a side: not along it", plain({box(0, 0, 1, 1), box(1, 0, 2, 1)}), {}, {1, -1},
                   {1, 2}, 1 + 2 * ROOT2});
    all.push_back({"two squares side by side: round them", plain({box(0, 0, 1, 1), box(1, 0, 2, 1)}), {}, {-0.5, 0.5},
                   {2.5, 0.5}, 2 * std::sqrt(0.5 * 0.5 + 0.5 * 0.5) + 2});
    all.push_back({"a 2 x 1 rectangle: the same", plain({box(0, 0, 2, 1)}), {}, {-0.5, 0.5}, {2.5, 0.5},
                   2 * std::sqrt(0.5) + 2});
    all.push_back({"a square and a crossing bar: no straight path through",
                   plain({box(0, 0, 10, 10), box(-5, 4.9, 15, 5.1)}), {}, {-6, 5.2}, {16, 5.2},
                   std::hypot(6, 4.8) + 10 + std::hypot(6, 4.8)});
    all.push_back({"a tall wall blocks at its middle", plain({box(0, -1500000, 1, 1500000)}), {}, {-1, 0}, {2, 0},
                   2 * std::hypot(1, 1500000) + 1});
    all.push_back({"corners meeting: the pinch blocks", plain({box(0, 0, 1, 1), box(1, 1, 2, 2)}),
                   box(0, 0, 2, 2), {1.5, 0.5}, {0.5, 1.5}, NONE});
    all.push_back({"no straight line through a pinch", plain({box(0, 0, 1, 1), box(1, 1, 2, 2)}), {}, {2, 0},
                   {0, 2}, 4});
    all.push_back({"a corner on another's side", plain({box(0, 0, 2, 1), {{1, 1}, {2, 2}, {0, 2}}}), box(0, 0, 2, 2), {0.5, 1.2},
                   {1.5, 1.2}, NONE});
    all.push_back({"inside a hole", {ObstacleRings{box(0, 0, 10, 10), {box(2, 2, 8, 8)}}}, {}, {3, 3}, {7, 7},
                   4 * ROOT2});
    all.push_back({"from a hole to outside: none", {ObstacleRings{box(0, 0, 10, 10), {box(2, 2, 8, 8)}}}, {}, {3, 3},
                   {11, 11}, NONE});
    all.push_back({"a hole that opens", {ObstacleRings{{{0, 0}, {10, 0}, {10, 10}, {6, 10}, {6, 8}, {8, 8}, {8, 2},
                                                        {2, 2}, {2, 8}, {4, 8}, {4, 10}, {0, 10}},
                                                       {}}},
                   {}, {5, 5}, {5, 11}, 6});
    all.push_back({"an obstacle in another's hole", {ObstacleRings{box(0, 0, 10, 10), {box(2, 2, 8, 8)}},
                                                      ObstacleRings{box(4, 4, 6, 6), {}}},
                   {}, {3, 5}, {7, 5}, 2 * std::hypot(1, 1) + 2});
    all.push_back({"ends on the boundary", {}, box(0, 0, 4, 4), {0, 0}, {4, 4}, 4 * ROOT2});
    all.push_back({"along the boundary round a wall", plain({box(1, 0, 2, 3)}), box(0, 0, 4, 4), {0, 0}, {4, 0},
                   std::hypot(1, 3) + 1 + std::hypot(2, 3)});
    all.push_back({"an L round its inner corner", plain({{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}}}), {},
                   {3, 2}, {2, 3}, ROOT2});
    all.push_back({"a U from inside out", plain({{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}}), {},
                   {1.5, 2}, {1.5, -1}, std::hypot(0.5, 1) + 1 + 3 + std::hypot(1.5, 1)});
    all.push_back({"collinear corners on a wall", plain({{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {0, 1}}}), {}, {-1, -1},
                   {4, -1}, 5});
    all.push_back({"a wall of two pieces, a gap of zero", plain({box(0, -10, 1, 0), box(0, 0, 1, 10)}),
                   box(-5, -10, 5, 10), {-1, 0}, {2, 0}, NONE});
    all.push_back({"a wall of two pieces, a gap of one ulp",
                   plain({box(0, -10, 1, 0), box(0, std::nextafter(0.0, 1.0), 1, 10)}), box(-5, -10, 5, 10), {-1, 0},
                   {2, 0}, 3});
    all.push_back({"a gap of one ulp", plain({box(0, 0, 1, 1), box(std::nextafter(1.0, 2.0), 0, 2, 1)}), {}, {1, -1},
                   {1, 2}, 3});
    all.push_back({"a unit square far out", plain({box(1e8, 1e8, 1e8 + 1, 1e8 + 1)}), {}, {1e8 - 1, 1e8 + 0.5},
                   {1e8 + 2, 1e8 + 0.5}, 2 * std::hypot(1, 0.5) + 1});
    all.push_back({"a longitude-latitude box", plain({box(2.35, 48.85, 2.36, 48.86)}), {}, {2.34, 48.855},
                   {2.37, 48.855},
                   std::hypot(2.35 - 2.34, 48.86 - 48.855) + (2.36 - 2.35) + std::hypot(2.37 - 2.36, 48.86 - 48.855)});
    all.push_back({"a wall at 1e9", plain({box(1e9, -1e9, 1e9 + 1, 1e9)}), {}, {1e9 - 1, 0}, {1e9 + 2, 0},
                   2 * std::hypot(1, 1e9) + 1});
    return all;
}

TEST(FreeSpace, ShortestLengthsWorkedOutByHand)
{
    for (Case c : cases()) {
        SCOPED_TRACE(c.name);
        const Solved solved = solve(c.obstacles, c.boundary, c.start, c.goal);
        ASSERT_FALSE(solved.refused);
        if (c.length == NONE) {
            EXPECT_FALSE(solved.length);
        } else {
            ASSERT_TRUE(solved.length);
            EXPECT_NEAR(*solved.length, c.length, 1e-12 * std::max(1.0, std::fabs(c.start.x) + c.length));
        }
    }
}

} // namespace
