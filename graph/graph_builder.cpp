#include "graph/graph_builder.h"

#include "graph/corner_sight.h"
#include "graph/line_of_sight.h"
#include "graph/node_lookup.h"
#include "graph/node_numbering.h"
#include "graph/query_graph.h"

namespace {

double distanceBetween(const World& world, const GenArray<GraphNode>& nodes, int a, int b)
{
    return (nodePosition(world, nodes, a) - nodePosition(world, nodes, b)).length();
}

// Stores the connection in both nodes with the same cost.
void connect(const World& world, GenArray<GraphNode>& nodes, int from, int to)
{
    const double cost = distanceBetween(world, nodes, from, to);
    nodes.get(from)->addLink(to, cost);
    nodes.get(to)->addLink(from, cost);
}

void addNodes(const World& world, GenArray<GraphNode>& nodes)
{
    nodes.clear();
    forEachNode(world.obstacles, [&nodes](int poly, int vertex) { nodes.add(new GraphNode(poly, vertex)); });
}

void setDistancesToGoal(const World& world, GenArray<GraphNode>& nodes)
{
    const int goal = nodes.getLength() - 1;
    for (int k = 0; k <= goal; ++k) {
        nodes.get(k)->setH(distanceBetween(world, nodes, k, goal));
    }
}

// A polygon is a run of consecutive nodes with one polygon index; the goal's
// -1 ends the last run.
void linkPerimeters(const World& world, GenArray<GraphNode>& nodes)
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

// Who sees whom is worked out from the snapshot of the obstacles and the two
// ends; then the graph is replaced, each node's links in the order in which
// the builder's pairs reach it (graph/query_graph.h).
void buildGraph(const World& world, GenArray<GraphNode>& nodes, const WorkRunner& runner)
{
    // The old graph goes first, so that it takes no room beside the new one.
    nodes.clear();
    const CornerSight sight(world.obstacles, runner);
    fillGraph(QueryGraph(sight, world.start, world.goal, QueryGraph::Ends::NeverJoined, runner), nodes, runner);
}

void fillGraph(const QueryGraph& graph, GenArray<GraphNode>& nodes, const WorkRunner& runner)
{
    nodes.clear();
    for (int k = 0; k < graph.nodeCount(); ++k) {
        GraphNode* node = new GraphNode(graph.polygonOf(k), graph.vertexOf(k));
        node->setH(graph.h(k));
        nodes.add(node);
    }
    runner.share(BuildWork{nodes.getLength(), [&](int first, int end, int) {
                               for (int k = first; k < end; ++k) {
                                   GraphNode* node = nodes.get(k);
                                   graph.forEachLink(k, [node](int target, double cost) { node->addLink(target, cost); });
                               }
                           }});
}

void buildGraphStraightforward(const World& world, GenArray<GraphNode>& nodes)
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
