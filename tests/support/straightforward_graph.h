// The navigation graph built the plain way, with isBlocked for every pair of
// nodes: the reference that the builder is tested and measured against.
#pragma once

#include "containers/gen_array.h"
#include "graph/graph_node.h"
#include "world/world_view.h"

// The graph buildGraph makes, node for node and link for link.
void buildGraphStraightforward(const WorldView& world, GenArray<GraphNode>& nodes);
