/*
 * Runs the greedy walk over a node list by viewing it through a NodeListGraph, and turns a walk's
 * outcome into fixed text.
 */
#include "graph/greedy_route.h"

#include "graph/node_list_graph.h"

GreedyWalk walkGreedily(const GenArray<GraphNode>& nodes, int i)
{
    return walkGreedilyOn(NodeListGraph(nodes), i);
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
