// Draws a world's navigation graph: its links and its node dots.
#pragma once

#include "containers/gen_array.h"
#include "graph/graph_node.h"
#include "world/world_view.h"

class Canvas;

// Node by node: its links to higher-numbered nodes, then its dot.
void drawGraph(Canvas& canvas, const WorldView& world, const GenArray<GraphNode>& nodes);
// The links of node index that lead to higher-numbered nodes, so that a
// connection stored in both its nodes is drawn once.
void drawNodeLinks(Canvas& canvas, const WorldView& world, const GenArray<GraphNode>& nodes, int index);
// Dark red between nodes of one polygon (its sides), light grey otherwise.
void drawLink(Canvas& canvas, const WorldView& world, const GenArray<GraphNode>& nodes, int a, int b);
