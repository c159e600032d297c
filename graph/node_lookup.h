// What a node index stands for in the current graph.
#pragma once

#include "geometry/vector.h"

// The node's polygon index; -1 for the start, the goal and an index outside
// the graph.
int nodePoly(int index);

// The node's position now: the start, the goal or its polygon corner; the
// default point (0, 0, 0) for an index outside the graph.
Vector nodePosition(int index);
