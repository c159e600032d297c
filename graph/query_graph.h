// The navigation graph of one start and one goal over a world's corner sight
// (graph/corner_sight.h), node for node and link for link as the program's
// builder links it, in its order, without building it: what a query of a
// world built once walks and searches. Reads the corner sight it is given,
// which must outlive it.
#pragma once

#include <vector>

#include "geometry/vector.h"
#include "graph/corner_sight.h"

class QueryGraph {
public:
    // The program's graph never joins its start and goal; the visibility
    // graph of the library joins them when they see each other.
    enum class Ends { NeverJoined, JoinedInClearView };

    // The ends' sight tests are handed to the runner.
    QueryGraph(const CornerSight& sight, const Vector& start, const Vector& goal, Ends rule,
               const WorkRunner& runner = callingThreadOnly());

    int nodeCount() const { return sight.nodeCount(); }
    int goalNode() const { return nodeCount() - 1; }
    bool isGoal(int node) const { return node == goalNode(); }

    Vector position(int node) const;
    // The node's polygon index, -1 for the start and the goal.
    int polygonOf(int node) const;
    // The node's corner within its polygon; 0 for the start, 1 for the goal.
    int vertexOf(int node) const;

    // The node's straight-line distance to the goal, as the builder sets h.
    double h(int node) const { return distance(node, goalNode()); }

    // The links of a node as the builder adds them: around its polygon (for
    // a corner), then its sight links by increasing target. Calls
    // visit(target, cost) for each.
    template <typename Visit>
    void forEachLink(int node, Visit visit) const;

    // The start and the goal are joined.
    bool endsJoined() const { return joined; }

private:
    // From the lower-numbered node to the other, as the builder measures.
    double distance(int a, int b) const;
    void aroundPolygon(int node, int& first, int& second) const;

    const CornerSight& sight;
    Vector start;
    Vector goal;
    EndSight ends;
    bool joined;
    // Per node: the start sees it, it sees the goal.
    std::vector<char> seenByStart;
    std::vector<char> seesGoal;
};

template <typename Visit>
void QueryGraph::forEachLink(int node, Visit visit) const
{
    const int goalIndex = goalNode();
    if (node == 0) {
        for (const int n : ends.seenByStart) {
            visit(n, distance(0, n));
        }
        if (joined) {
            visit(goalIndex, distance(0, goalIndex));
        }
        return;
    }
    if (node == goalIndex) {
        if (joined) {
            visit(0, distance(0, goalIndex));
        }
        for (const int m : ends.seeingGoal) {
            visit(m, distance(m, goalIndex));
        }
        return;
    }
    int first = 0;
    int second = 0;
    aroundPolygon(node, first, second);
    visit(first, distance(node, first));
    visit(second, distance(node, second));
    const auto at = static_cast<std::size_t>(node);
    if (seenByStart[at] != 0) {
        visit(0, distance(0, node));
    }
    sight.forEachSeenBefore(node, [&](int other) { visit(other, distance(other, node)); });
    sight.forEachSeenAfter(node, [&](int other) { visit(other, distance(node, other)); });
    if (seesGoal[at] != 0) {
        visit(goalIndex, distance(node, goalIndex));
    }
}
