// Walks and draws the greedy route from a node toward the goal.
#pragma once

#include <vector>

#include "containers/gen_array.h"
#include "graph/graph_node.h"
#include "world/world_view.h"

// How a greedy walk ended: at the goal, at a node with no link to step along,
// or where its best step leads back onto the walk (the start counts as on
// it).
enum class WalkEnd { AtGoal, NowhereToGo, WouldWalkBack };

// "reached the goal", "nowhere to go" or "would walk back".
const char* outcomeName(WalkEnd outcome);

struct GreedyWalk {
    std::vector<int> nodes;
    WalkEnd end;
};

// The greedy walk from node i, i first, on any graph that offers
// nodeCount(), isGoal(node), h(node) and forEachLink(node, visit(target,
// cost)) in link order (graph/node_list_graph.h, graph/query_graph.h). From
// each node the walk steps to the linked node whose h, truncated to an int,
// is smallest (the first link wins ties), until it ends as WalkEnd tells.
template <typename Graph>
GreedyWalk walkGreedilyOn(const Graph& graph, int i);

// The same on a graph of nodes and link sets.
GreedyWalk walkGreedily(const GenArray<GraphNode>& nodes, int i);

namespace greedy_detail {
// Far above any distance in the drawing area.
constexpr int NO_STEP = 10000000;
} // namespace greedy_detail

template <typename Graph>
GreedyWalk walkGreedilyOn(const Graph& graph, int i)
{
    GreedyWalk walk{{i}, WalkEnd::AtGoal};
    std::vector<bool> walked(static_cast<std::size_t>(graph.nodeCount()), false);
    walked[static_cast<std::size_t>(i)] = true;
    // A step to node 0 ends the walk as one to any node already walked would.
    walked[0] = true;
    for (;;) {
        if (graph.isGoal(i)) {
            return walk;
        }
        // The target with the smallest truncated h; -1 when no link leads
        // anywhere.
        int best = -1;
        int min = greedy_detail::NO_STEP;
        graph.forEachLink(i, [&](int target, double) {
            const double h = graph.h(target);
            // Such a target could never be chosen; leaving it out keeps the
            // truncation below within the range of an int.
            if (!(h < greedy_detail::NO_STEP)) {
                return;
            }
            const int v = static_cast<int>(h);
            if (v < min) {
                min = v;
                best = target;
            }
        });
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
