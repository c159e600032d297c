// The greedy route as the program's frame draws it.
#pragma once

#include "containers/gen_array.h"
#include "graph/graph_node.h"
#include "world/world_view.h"

class Canvas;

// Draws each step of the greedy walk from node i in blue.
void drawRoute(Canvas& canvas, const WorldView& world, const GenArray<GraphNode>& nodes, int i);
