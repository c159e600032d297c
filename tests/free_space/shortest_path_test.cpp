// The engine's A* held to a plain Dijkstra of the test's own over every link
// of the tangent graph, on random degenerate worlds and grid maps.
#include <functional>
#include <limits>
#include <optional>
#include <queue>
#include <random>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "free_space/shortest_path.h"
#include "free_space/sight.h"
#include "tests/free_space/mesh/test_worlds.h"

namespace {

// Holds the engine's shortest paths to lengths found by an exhaustive search over the same tangent
// graph. For each world the rings become a region and a graph, random pairs of places are drawn,
// and both searches must agree on whether a path exists and how long it is. Infinity is a node's
// cost until it is reached, and also the result when nothing joins the ends.
constexpr double UNREACHED = std::numeric_limits<double>::infinity();

// The shortest length from start to goal over every link, the ends linked
// to each node they see with the link tangent at the node.
double everyLinkLength(const free_space::Region& region, const free_space::TangentGraph& graph,
                       const free_space::Place& start, const free_space::Place& goal)
{
    if (start.at == goal.at) {
        return 0;
    }
    const int nodes = static_cast<int>(graph.nodes().size());
    std::vector<bool> fromStart(static_cast<std::size_t>(nodes), false);
    std::vector<bool> toGoal(static_cast<std::size_t>(nodes), false);
    // Both ends use the plain sight, so the expected length does not rest on forEachVisibleNode.
    // Nodes seen from the goal are taken as those that can link to it.
    graph.forEachVisibleNodePlainly(start, false, 0, [&](int m) { fromStart[static_cast<std::size_t>(m)] = true; });
    graph.forEachVisibleNodePlainly(goal, false, 0, [&](int m) { toGoal[static_cast<std::size_t>(m)] = true; });
    const auto at = [&](int n) { return graph.nodes()[static_cast<std::size_t>(n)].place.at; };
    std::vector<double> cost(static_cast<std::size_t>(nodes), UNREACHED);
    using Entry = std::tuple<double, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    for (int m = 0; m < nodes; ++m) {
        if (fromStart[static_cast<std::size_t>(m)]) {
            // The search starts from all nodes the start sees at once, each at its straight
            // distance, so the start needs no entry of its own.
            cost[static_cast<std::size_t>(m)] = free_space::distanceBetween(start.at, at(m));
            open.emplace(cost[static_cast<std::size_t>(m)], m);
        }
    }
    // The direct line is the first candidate, and the only one when neither end sees a node.
    double best = free_space::seesStraight(region, start, goal) ? free_space::distanceBetween(start.at, goal.at)
                                                                : UNREACHED;
    while (!open.empty()) {
        const auto [c, n] = open.top();
        open.pop();
        // Entries are never removed when a node gets cheaper. If a node was queued at 5 and then
        // at 4, the 4 is handled first and the 5 is dropped here.
        if (c > cost[static_cast<std::size_t>(n)]) {
            continue;
        }
        if (toGoal[static_cast<std::size_t>(n)]) {
            // Reaching the goal does not end the search; the queue is emptied, so the result needs
            // no estimate of the remaining distance.
            best = std::min(best, c + free_space::distanceBetween(at(n), goal.at));
        }
        graph.forEachLink(n, [&](int m) {
            const double through = c + free_space::distanceBetween(at(n), at(m));
            if (through < cost[static_cast<std::size_t>(m)]) {
                cost[static_cast<std::size_t>(m)] = through;
                open.emplace(through, m);
            }
        });
    }
    return best;
}

void expectEveryLinkLengths(const std::vector<MeshRing>& rings, std::mt19937& random, int& paths)
{
    std::vector<free_space::ObstacleRings> obstacles;
    std::optional<free_space::Ring> boundary;
    for (const MeshRing& ring : rings) {
        if (ring.obstacle < 0) {
            boundary = ring.corners;
        } else if (ring.hole) {
            // The hole goes to the latest outline, so the list must keep each outline ahead of its
            // hole.
            obstacles.back().holes.push_back(ring.corners);
        } else {
            obstacles.push_back({ring.corners, {}});
        }
    }
    const free_space::Region region(obstacles, boundary);
    const free_space::TangentGraph graph(region, [](int count, const std::function<void(int)>& task) {
        for (int k = 0; k < count; ++k) {
            task(k);
        }
    });
    // Halved, the draws span -1 to 17, which covers the 16-cell maps with a margin.
    std::uniform_int_distribution<int> lattice(-2, 34);
    for (int query = 0; query < 40; ++query) {
        // Ends on a half lattice: on corners, on sides and between them.
        const free_space::Place start = free_space::placeAt(region, {lattice(random) / 2.0, lattice(random) / 2.0});
        const free_space::Place goal = free_space::placeAt(region, {lattice(random) / 2.0, lattice(random) / 2.0});
        if (start.sectors.empty() || goal.sectors.empty()) {
            continue;
        }
        const double expected = everyLinkLength(region, graph, start, goal);
        const auto path = free_space::shortestPathBetween(region, graph, start, goal);
        // An infinite expected length means that the engine must return no path.
        ASSERT_EQ(path.has_value(), expected < UNREACHED)
            << "from " << start.at.x << ", " << start.at.y << " to " << goal.at.x << ", " << goal.at.y;
        if (path) {
            ++paths;
            // Paths of the same length may differ, and so may their sums'
            // roundings.
            ASSERT_NEAR(path->length, expected, 1e-12 * expected)
                << "from " << start.at.x << ", " << start.at.y << " to " << goal.at.x << ", " << goal.at.y;
        }
    }
}

TEST(ShortestPath, LengthsOfEveryLinkOnRandomDegenerateWorlds)
{
    std::mt19937 random(4101);
    int paths = 0;
    for (int world = 0; world < 200 && !HasFatalFailure(); ++world) {
        SCOPED_TRACE(world);
        expectEveryLinkLengths(randomLatticeWorld(random), random, paths);
    }
    // Of at most 8000 pairs more than 2000 must have had a path, or the comparison of lengths
    // would have passed on too little.
    EXPECT_GT(paths, 2000);
}

TEST(ShortestPath, LengthsOfEveryLinkOnGridMaps)
{
    std::mt19937 random(4102);
    int paths = 0;
    for (int world = 0; world < 60 && !HasFatalFailure(); ++world) {
        SCOPED_TRACE(world);
        expectEveryLinkLengths(gridCells(randomGridRows(random, 16, 0.3)), random, paths);
    }
    EXPECT_GT(paths, 1000);
}

} // namespace
