#include "graph/graph_builder.h"

#include "graph/corner_sight.h"
#include "graph/query_graph.h"


// Who sees whom is worked out from the snapshot of the obstacles and the two
// ends; then the graph is replaced, each node's links in the order in which
// the builder's pairs reach it (graph/query_graph.h).
void buildGraph(const WorldView& world, GenArray<GraphNode>& nodes, const WorkRunner& runner)
{
    // The old graph goes first, so that it takes no room beside the new one.
    nodes.clear();
    const CornerSight sight(world.obstacles, runner);
    fillGraph(QueryGraph(sight, world.start, world.goal, QueryGraph::Ends::NeverJoined), nodes, runner);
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
