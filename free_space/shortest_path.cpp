// A* over the tangent graph with the two ends linked to what they see; the
// scratch lives in the call, so that many calls run at once on one graph.
#include "free_space/shortest_path.h"

#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <tuple>

#include "free_space/sight.h"

namespace free_space {

// Finds the shortest path by A*, adding start and goal as temporary nodes around the graph's own:
// 0 for the start, k + 1 for graph node k, and the node count + 1 for the goal. What each end sees
// is gathered first; the search then settles nodes by cost so far plus straight distance to the
// goal, and the path is read back through previous.
double distanceBetween(const Point2& a, const Point2& b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

std::optional<FoundPath> shortestPathBetween(const Region& region, const TangentGraph& graph, const Place& start,
                                             const Place& goal)
{
    const int nodes = static_cast<int>(graph.nodes().size());
    const int goalNode = nodes + 1;
    const auto pointOf = [&](int n) -> const Point2& {
        if (n == 0) {
            return start.at;
        }
        return n == goalNode ? goal.at : graph.nodes()[static_cast<std::size_t>(n - 1)].place.at;
    };
    if (start.at == goal.at) {
        return FoundPath{{start.at, goal.at}, {0, goalNode}, 0};
    }
    std::vector<int> fromStart;
    graph.forEachVisibleNode(start, false, 0, [&](int m) { fromStart.push_back(m + 1); });
    // Sight works both ways, so asking once from the goal marks the nodes that may link to it, and
    // the search loop needs no sight test.
    std::vector<bool> seesGoal(static_cast<std::size_t>(nodes) + 2, false);
    graph.forEachVisibleNode(goal, false, 0, [&](int m) { seesGoal[static_cast<std::size_t>(m) + 1] = true; });
    if (seesStraight(region, start, goal)) {
        seesGoal[0] = true;
    }

    constexpr double UNREACHED = std::numeric_limits<double>::infinity();
    std::vector<double> cost(static_cast<std::size_t>(nodes) + 2, UNREACHED);
    std::vector<int> previous(static_cast<std::size_t>(nodes) + 2, -1);
    std::vector<bool> settled(static_cast<std::size_t>(nodes) + 2, false);
    using Entry = std::tuple<double, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    // Records a cheaper way to a node. A queue entry cannot be changed, so an improved node is
    // pushed again: a cost falling from 8 to 7, with 5 left to the goal, adds 12 beside the old
    // 13, which is skipped later because the node is settled by then.
    const auto reach = [&](int from, int to) {
        if (settled[static_cast<std::size_t>(to)]) {
            return;
        }
        const double through = cost[static_cast<std::size_t>(from)] + distanceBetween(pointOf(from), pointOf(to));
        if (through < cost[static_cast<std::size_t>(to)]) {
            cost[static_cast<std::size_t>(to)] = through;
            previous[static_cast<std::size_t>(to)] = from;
            open.emplace(through + distanceBetween(pointOf(to), goal.at), to);
        }
    };
    cost[0] = 0;
    open.emplace(distanceBetween(start.at, goal.at), 0);
    while (!open.empty()) {
        const int n = std::get<1>(open.top());
        open.pop();
        if (settled[static_cast<std::size_t>(n)]) {
            continue;
        }
        settled[static_cast<std::size_t>(n)] = true;
        // The search stops when the goal leaves the queue, not when it is first reached, since a
        // cheaper way to it may still be open.
        if (n == goalNode) {
            break;
        }
        if (seesGoal[static_cast<std::size_t>(n)]) {
            reach(n, goalNode);
        }
        if (n == 0) {
            for (const int m : fromStart) {
                reach(0, m);
            }
        } else {
            graph.forEachLink(n - 1, [&](int m) { reach(n, m + 1); });
        }
    }
    if (!settled[static_cast<std::size_t>(goalNode)]) {
        return std::nullopt;
    }
    FoundPath path;
    for (int n = goalNode; n != -1; n = previous[static_cast<std::size_t>(n)]) {
        path.nodes.insert(path.nodes.begin(), n);
        path.points.insert(path.points.begin(), pointOf(n));
    }
    path.length = cost[static_cast<std::size_t>(goalNode)];
    return path;
}

} // namespace free_space
