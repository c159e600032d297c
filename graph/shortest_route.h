// The shortest route over the navigation graph, by link cost.
#pragma once

#include <optional>
#include <vector>

struct Route {
    std::vector<int> nodes;
    double length = 0;
};

// Dijkstra's shortest path in g_nodes from node `from` to node `to`; empty
// when `to` cannot be reached.
std::optional<Route> shortestRoute(int from, int to);

// The sum of the link costs along consecutive nodes of a walk.
double walkLength(const std::vector<int>& walk);
