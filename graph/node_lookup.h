// What a node index stands for in a graph built for a world.
#pragma once

#include "containers/gen_array.h"
#include "geometry/vector.h"
#include "graph/graph_node.h"
#include "world/world_view.h"

// The node's polygon index; -1 for the start, the goal and an index outside
// the graph.
int nodePoly(const GenArray<GraphNode>& nodes, int index);

// The node's position in the world: its start, its goal or its polygon
// corner; the default point (0, 0, 0) for an index outside the graph.
Vector nodePosition(const WorldView& world, const GenArray<GraphNode>& nodes, int index);
