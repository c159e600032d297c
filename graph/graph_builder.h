// Builds the navigation graph of a world anew from its start, its goal and
// its polygons.
#pragma once

#include "containers/gen_array.h"
#include "graph/graph_node.h"
#include "graph/work_runner.h"
#include "world/world_view.h"

// Replaces the nodes with the world's graph. Node 0 is the start, then every
// corner polygon by polygon, the goal last (graph/node_numbering.h); each
// node's h is its distance to the goal. Corners are linked around their
// polygon, then every pair of nodes in clear view is linked, both ways, in the
// order of the pairs (m, n), m < n. The work is handed to the runner in two
// shares, first the sight tests among the corners (graph/corner_sight.h),
// then the linking (piece k adds the links of node k).
void buildGraph(const WorldView& world, GenArray<GraphNode>& nodes, const WorkRunner& runner = callingThreadOnly());

class QueryGraph;

// Replaces the nodes with the graph's, node for node and link for link: the
// part of buildGraph after the sight tests, for a graph asked of a world
// built once.
void fillGraph(const QueryGraph& graph, GenArray<GraphNode>& nodes, const WorkRunner& runner = callingThreadOnly());
