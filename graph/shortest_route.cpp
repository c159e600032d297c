/*
 * Puts a node array behind NodeListGraph so that the header's templates can search and measure it.
 */
#include "graph/shortest_route.h"

#include "graph/node_list_graph.h"

std::optional<Route> shortestRoute(const GenArray<GraphNode>& nodes, int from, int to)
{
    return shortestRouteOn(NodeListGraph(nodes), from, to);
}

double walkLength(const GenArray<GraphNode>& nodes, const std::vector<int>& walk)
{
    return walkLengthOn(NodeListGraph(nodes), walk);
}
