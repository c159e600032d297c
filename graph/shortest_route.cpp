#include "graph/shortest_route.h"

#include <functional>
#include <limits>
#include <queue>
#include <utility>

#include "graph/graph_node.h"

namespace {

double linkCost(int from, int to)
{
    for (const Adjacency& link : g_nodes.get(from)->linksInOrder()) {
        if (link.target == to) {
            return link.cost;
        }
    }
    return std::numeric_limits<double>::quiet_NaN();
}

} // namespace

std::optional<Route> shortestRoute(int from, int to)
{
    const int n = g_nodes.getLength();
    if (from < 0 || from >= n || to < 0 || to >= n) {
        return std::nullopt;
    }
    constexpr double unreached = std::numeric_limits<double>::infinity();
    std::vector<double> distance(static_cast<std::size_t>(n), unreached);
    std::vector<int> previous(static_cast<std::size_t>(n), -1);
    using Entry = std::pair<double, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> frontier;
    distance[static_cast<std::size_t>(from)] = 0;
    frontier.push({0, from});
    while (!frontier.empty()) {
        const auto [d, node] = frontier.top();
        frontier.pop();
        if (d > distance[static_cast<std::size_t>(node)]) {
            continue;
        }
        if (node == to) {
            break;
        }
        for (const Adjacency& a : g_nodes.get(node)->linksInOrder()) {
            const double through = d + a.cost;
            if (through < distance[static_cast<std::size_t>(a.target)]) {
                distance[static_cast<std::size_t>(a.target)] = through;
                previous[static_cast<std::size_t>(a.target)] = node;
                frontier.push({through, a.target});
            }
        }
    }
    if (distance[static_cast<std::size_t>(to)] == unreached) {
        return std::nullopt;
    }
    Route route;
    for (int node = to; node != -1; node = previous[static_cast<std::size_t>(node)]) {
        route.nodes.insert(route.nodes.begin(), node);
    }
    route.length = walkLength(route.nodes);
    return route;
}

double walkLength(const std::vector<int>& walk)
{
    double length = 0;
    for (std::size_t k = 1; k < walk.size(); ++k) {
        length += linkCost(walk[k - 1], walk[k]);
    }
    return length;
}

