// The shortest valid path between two places on the tangent graph.
#pragma once

#include <optional>
#include <vector>

#include "free_space/tangent_graph.h"

namespace free_space {

// Nodes numbered as the path tells them: 0 the start, 1 + k the graph's
// node k, the goal last (the graph's node count + 1).
struct FoundPath {
    std::vector<Point2> points;
    std::vector<int> nodes;
    double length = 0;
};

// Each link's cost: sqrt(dx * dx + dy * dy) with dx = a.x - b.x, so that a
// world scaled by a power of two, or translated exactly, costs the same
// (scaled) to the bit.
double distanceBetween(const Point2& a, const Point2& b);

// The shortest path from start to goal, both with free sectors (an end
// without any lies inside the blocked region and is refused before); none
// when the goal cannot be reached. Ties go to the lower node number.
std::optional<FoundPath> shortestPathBetween(const Region& region, const TangentGraph& graph, const Place& start,
                                             const Place& goal);

} // namespace free_space
