// What a built world answers for a start and a goal: the shortest path, the
// greedy walk and the graph, each on a graph that links only the two points
// to the corner sight worked out when the world was built.
#include <atomic>
#include <mutex>

#include "graph/greedy_route.h"
#include "graph/shortest_route.h"
#include "library/built_world.h"
#include "library/work_threads.h"

namespace tamrel {
namespace {

QueryGraph graphOf(const World::Built& built, const Point& start, const Point& goal, QueryGraph::Ends ends)
{
    checkEnd(built.polys(), start, "start");
    checkEnd(built.polys(), goal, "goal");
    return QueryGraph(built.sight, vectorOf(start), vectorOf(goal), ends);
}

std::vector<Point> pointsOf(const QueryGraph& graph, const std::vector<int>& nodes)
{
    std::vector<Point> points;
    points.reserve(nodes.size());
    for (const int node : nodes) {
        points.push_back(pointOf(graph.position(node)));
    }
    return points;
}

WalkEnd endOf(::WalkEnd end)
{
    switch (end) {
    case ::WalkEnd::AtGoal:
        return WalkEnd::AtGoal;
    case ::WalkEnd::NowhereToGo:
        return WalkEnd::NowhereToGo;
    case ::WalkEnd::WouldWalkBack:
        break;
    }
    return WalkEnd::WouldWalkBack;
}

} // namespace

std::optional<Path> World::shortestPath(Point start, Point goal) const
{
    const QueryGraph graph = graphOf(*built, start, goal, QueryGraph::Ends::JoinedInClearView);
    const std::optional<Route> route = shortestRouteOn(graph, 0, graph.goalNode());
    if (!route) {
        return std::nullopt;
    }
    return Path{pointsOf(graph, route->nodes), route->nodes, route->length};
}

std::vector<std::optional<Path>> World::shortestPaths(const std::vector<std::pair<Point, Point>>& pairs,
                                                      int threads, const std::function<bool()>& stopRequested) const
{
    std::vector<std::optional<Path>> paths(pairs.size());
    // The refused pair of lowest index is the one told: every pair below the
    // lowest refused so far is still asked, and none above it need be.
    std::atomic<std::size_t> lowestRefused{pairs.size()};
    std::mutex refusing;
    std::optional<InvalidPoint> refusal;
    std::atomic<bool> stopped{false};
    forEachOnThreads(static_cast<int>(pairs.size()), threads, [&](int k) {
        const auto at = static_cast<std::size_t>(k);
        if (at > lowestRefused || stopped) {
            return;
        }
        if (stopRequested && stopRequested()) {
            stopped = true;
            return;
        }
        try {
            paths[at] = shortestPath(pairs[at].first, pairs[at].second);
        } catch (const InvalidPoint& refused) {
            const std::lock_guard<std::mutex> hold(refusing);
            if (at < lowestRefused) {
                lowestRefused = at;
                refusal = refused;
            }
        }
    });
    if (stopped) {
        throw Stopped("the batch of shortest paths was stopped before its end");
    }
    if (refusal) {
        throw InvalidPair(lowestRefused, *refusal);
    }
    return paths;
}

GreedyRoute World::greedyRoute(Point start, Point goal) const
{
    const QueryGraph graph = graphOf(*built, start, goal, QueryGraph::Ends::NeverJoined);
    const GreedyWalk walk = walkGreedilyOn(graph, 0);
    return GreedyRoute{pointsOf(graph, walk.nodes), walk.nodes, endOf(walk.end), walkLengthOn(graph, walk.nodes)};
}

Graph World::graph(Point start, Point goal, GraphRule rule) const
{
    const QueryGraph graph = graphOf(*built, start, goal,
                                     rule == GraphRule::Visibility ? QueryGraph::Ends::JoinedInClearView
                                                                   : QueryGraph::Ends::NeverJoined);
    Graph result;
    for (int node = 0; node < graph.nodeCount(); ++node) {
        result.nodes.push_back(pointOf(graph.position(node)));
        result.obstacles.push_back(graph.polygonOf(node));
        result.corners.push_back(graph.vertexOf(node));
        result.distancesToGoal.push_back(graph.h(node));
        graph.forEachLink(node, [&](int target, double cost) {
            if (target > node) {
                result.links.emplace_back(node, target);
                result.costs.push_back(cost);
            }
        });
    }
    return result;
}

} // namespace tamrel
