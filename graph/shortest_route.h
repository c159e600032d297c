// The shortest route over a navigation graph, by link cost.
#pragma once

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <queue>
#include <utility>
#include <vector>

#include "containers/gen_array.h"
#include "graph/graph_node.h"

struct Route {
    std::vector<int> nodes;
    double length = 0;
};

// Dijkstra's shortest path from node `from` to node `to` on any graph that
// offers nodeCount() and forEachLink(node, visit(target, cost))
// (graph/node_list_graph.h, graph/query_graph.h); empty when `to` cannot be
// reached. Links are relaxed in link order and a node's distance only ever
// falls, so that of routes of equal length the same one is found on every
// graph that lists the same links in the same order.
template <typename Graph>
std::optional<Route> shortestRouteOn(const Graph& graph, int from, int to);

// The sum of the link costs along consecutive nodes of a walk on such a
// graph: the cost of the first link from each node to the next.
template <typename Graph>
double walkLengthOn(const Graph& graph, const std::vector<int>& walk);

// The same on a graph of nodes and link sets.
std::optional<Route> shortestRoute(const GenArray<GraphNode>& nodes, int from, int to);
double walkLength(const GenArray<GraphNode>& nodes, const std::vector<int>& walk);

template <typename Graph>
double walkLengthOn(const Graph& graph, const std::vector<int>& walk)
{
    double length = 0;
    for (std::size_t k = 1; k < walk.size(); ++k) {
        double cost = std::numeric_limits<double>::quiet_NaN();
        bool found = false;
        graph.forEachLink(walk[k - 1], [&](int target, double linkCost) {
            if (!found && target == walk[k]) {
                cost = linkCost;
                found = true;
            }
        });
        length += cost;
    }
    return length;
}

template <typename Graph>
std::optional<Route> shortestRouteOn(const Graph& graph, int from, int to)
{
    const int n = graph.nodeCount();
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
        graph.forEachLink(node, [&, d = d, node = node](int target, double cost) {
            const double through = d + cost;
            if (through < distance[static_cast<std::size_t>(target)]) {
                distance[static_cast<std::size_t>(target)] = through;
                previous[static_cast<std::size_t>(target)] = node;
                frontier.push({through, target});
            }
        });
    }
    if (distance[static_cast<std::size_t>(to)] == unreached) {
        return std::nullopt;
    }
    Route route;
    for (int node = to; node != -1; node = previous[static_cast<std::size_t>(node)]) {
        route.nodes.push_back(node);
    }
    std::reverse(route.nodes.begin(), route.nodes.end());
    route.length = walkLengthOn(graph, route.nodes);
    return route;
}
