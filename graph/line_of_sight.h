// Whether two nodes of the navigation graph see each other.
#pragma once

#include "containers/gen_array.h"
#include "graph/graph_node.h"
#include "world/world_view.h"

// True (no sight link) when the nodes carry the same polygon index (two
// corners of one polygon, or the start and the goal), when either lies inside
// or on the boundary of the other's polygon, or when the segment between them
// crosses a side of any polygon (Poly::crossesSegment). Both indices must be
// valid. This is the plain form; a build asks graph/sight_queries.h, which
// gives the same answers faster.
bool isBlocked(const WorldView& world, const GenArray<GraphNode>& nodes, int a, int b);
