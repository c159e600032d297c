#include "graph/query_graph.h"

QueryGraph::QueryGraph(const CornerSight& sight, const Vector& start, const Vector& goal, Ends rule,
                       const WorkRunner& runner)
    : sight(sight), start(start), goal(goal), ends(sight.endsSeen(start, goal, runner)),
      joined(rule == Ends::JoinedInClearView && ends.endsInClearView),
      seenByStart(static_cast<std::size_t>(sight.nodeCount()), 0),
      seesGoal(static_cast<std::size_t>(sight.nodeCount()), 0)
{
    for (const int n : this->ends.seenByStart) {
        seenByStart[static_cast<std::size_t>(n)] = 1;
    }
    for (const int m : this->ends.seeingGoal) {
        seesGoal[static_cast<std::size_t>(m)] = 1;
    }
}

Vector QueryGraph::position(int node) const
{
    if (node == 0) {
        return start;
    }
    return node == goalNode() ? goal : sight.snapshot().cornerPosition(node - 1);
}

int QueryGraph::polygonOf(int node) const
{
    return node == 0 || node == goalNode() ? -1 : sight.snapshot().cornerPolygon(node - 1);
}

int QueryGraph::vertexOf(int node) const
{
    if (node == 0) {
        return 0;
    }
    if (node == goalNode()) {
        return 1;
    }
    const int polygon = polygonOf(node);
    return node - 1 - sight.snapshot().polygon(polygon).firstSide;
}

double QueryGraph::distance(int a, int b) const
{
    return a < b ? (position(a) - position(b)).length() : (position(b) - position(a)).length();
}

// A polygon's corners are consecutive nodes; each is linked to the one
// before it and the one after it, the first and the last to each other.
// The first corner's links come as (next, last), the last's as (previous,
// first), every other's as (previous, next).
void QueryGraph::aroundPolygon(int node, int& first, int& second) const
{
    const SightSnapshot::Polygon& shape = sight.snapshot().polygon(polygonOf(node));
    const int firstCorner = shape.firstSide + 1;
    const int lastCorner = firstCorner + shape.sideCount - 1;
    if (node == firstCorner) {
        first = node + 1;
        second = lastCorner;
    } else if (node == lastCorner) {
        first = node - 1;
        second = firstCorner;
    } else {
        first = node - 1;
        second = node + 1;
    }
}
