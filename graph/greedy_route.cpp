/*
 * Runs the header's walk over a plain node array, draws its steps as segments and puts its outcome
 * into words.
 */
#include "graph/greedy_route.h"

#include "graph/node_list_graph.h"
#include "graph/node_lookup.h"
#include "render/canvas.h"
#include "render/palette.h"

GreedyWalk walkGreedily(const GenArray<GraphNode>& nodes, int i)
{
    // The graph made here only refers to nodes, while the returned walk holds its own indices.
    return walkGreedilyOn(NodeListGraph(nodes), i);
}

void drawRoute(Canvas& canvas, const World& world, const GenArray<GraphNode>& nodes, int i)
{
    const std::vector<int> walk = walkGreedily(nodes, i).nodes;
    // Nodes 0, 4, 7 give segments 0-4 and 4-7; a walk of one node draws nothing.
    for (std::size_t k = 1; k < walk.size(); ++k) {
        canvas.drawSegment(nodePosition(world, nodes, walk[k - 1]), nodePosition(world, nodes, walk[k]),
                           ROUTE_COLOUR);
    }
}

const char* outcomeName(WalkEnd outcome)
{
    switch (outcome) {
    case WalkEnd::AtGoal:
        return "reached the goal";
    case WalkEnd::NowhereToGo:
        return "nowhere to go";
    case WalkEnd::WouldWalkBack:
        return "would walk back";
    }
    return "";
}
