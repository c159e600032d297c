// Every pair of nodes asked with the plain isBlocked, linked in the order of
// the pairs (m, n), m < n, after each polygon's perimeter.
#include "tests/support/straightforward_graph.h"

#include "graph/line_of_sight.h"
#include "graph/node_lookup.h"
#include "graph/node_numbering.h"

namespace {

double distanceBetween(const WorldView& world, const GenArray<GraphNode>& nodes, int a, int b)
{
    return (nodePosition(world, nodes, a) - nodePosition(world, nodes, b)).length();
}

// Stores the connection in both nodes with the same cost.
void connect(const WorldView& world, GenArray<GraphNode>& nodes, int from, int to)
{
    const double cost = distanceBetween(world, nodes, from, to);
    nodes.get(from)->addLink(to, cost);
    nodes.get(to)->addLink(from, cost);
}

void addNodes(const WorldView& world, GenArray<GraphNode>& nodes)
{
    nodes.clear();
    forEachNode(world.obstacles, [&nodes](int poly, int vertex) { nodes.add(new GraphNode(poly, vertex)); });
}

void setDistancesToGoal(const WorldView& world, GenArray<GraphNode>& nodes)
{
    const int goal = nodes.getLength() - 1;
    for (int k = 0; k <= goal; ++k) {
        nodes.get(k)->setH(distanceBetween(world, nodes, k, goal));
    }
}

// A polygon is a run of consecutive nodes with one polygon index; the goal's
// -1 ends the last run.
void linkPerimeters(const WorldView& world, GenArray<GraphNode>& nodes)
{
    const int goal = nodes.getLength() - 1;
    int s = 1;
    while (s < goal) {
        const int first = s;
        const int p = nodePoly(nodes, s);
        while (nodePoly(nodes, s + 1) == p) {
            connect(world, nodes, s, s + 1);
            s = s + 1;
        }
        connect(world, nodes, s, first);
        s = s + 1;
    }
}

} // namespace

void buildGraphStraightforward(const WorldView& world, GenArray<GraphNode>& nodes)
{
    addNodes(world, nodes);
    setDistancesToGoal(world, nodes);
    linkPerimeters(world, nodes);
    const int n = nodes.getLength();
    for (int m = 0; m < n - 1; ++m) {
        for (int k = m + 1; k < n; ++k) {
            if (!isBlocked(world, nodes, m, k)) {
                connect(world, nodes, m, k);
            }
        }
    }
}
