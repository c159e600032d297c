#include "graph/greedy_route.h"

#include "graph/graph_node.h"
#include "graph/node_lookup.h"
#include "graph/node_numbering.h"
#include "render/canvas.h"
#include "render/palette.h"

namespace {

// Far above any distance in the drawing area.
constexpr int NO_STEP = 10000000;

bool isGoal(const GraphNode* node)
{
    return node->getPoly() == NO_POLYGON && node->getVertex() == GOAL_VERTEX;
}

// The target with the smallest truncated h; -1 when no link leads anywhere.
int bestStep(const GraphNode* node)
{
    int best = -1;
    int min = NO_STEP;
    for (const Adjacency& link : node->linksInOrder()) {
        const int target = link.target;
        const double h = g_nodes.get(target)->getH();
        // Such a target could never be chosen; leaving it out keeps the
        // truncation below within the range of an int.
        if (!(h < NO_STEP)) {
            continue;
        }
        const int v = static_cast<int>(h);
        if (v < min) {
            min = v;
            best = target;
        }
    }
    return best;
}

} // namespace

GreedyWalk walkGreedily(int i)
{
    GreedyWalk walk{{i}, WalkEnd::AtGoal};
    std::vector<bool> walked(static_cast<std::size_t>(g_nodes.getLength()), false);
    walked[static_cast<std::size_t>(i)] = true;
    // A step to node 0 ends the walk as one to any node already walked would.
    walked[0] = true;
    for (;;) {
        const GraphNode* node = g_nodes.get(i);
        if (isGoal(node)) {
            return walk;
        }
        const int best = bestStep(node);
        if (best < 0) {
            walk.end = WalkEnd::NowhereToGo;
            return walk;
        }
        if (walked[static_cast<std::size_t>(best)]) {
            walk.end = WalkEnd::WouldWalkBack;
            return walk;
        }
        walked[static_cast<std::size_t>(best)] = true;
        walk.nodes.push_back(best);
        i = best;
    }
}

void drawRoute(int i)
{
    const std::vector<int> walk = walkGreedily(i).nodes;
    for (std::size_t k = 1; k < walk.size(); ++k) {
        g_canvas->drawSegment(nodePosition(walk[k - 1]), nodePosition(walk[k]), ROUTE_COLOUR);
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
