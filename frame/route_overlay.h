// The shortest route and the greedy walk step by step, drawn over the
// program's frame, so that a picture shows them beside the greedy route:
// beside the program's own drawing, for every tool or page that draws over
// the frame (tamrel-scene's --overlay and --walk-steps, the page's Explore).
#pragma once

#include <vector>

#include "containers/gen_array.h"
#include "graph/graph_node.h"
#include "world/world_view.h"

class Canvas;

// In orange, which stands out from the frame's blue, grey, dark red and
// green, two pixels wide, after everything else.
void drawShortestRoute(Canvas& canvas, const WorldView& world, const GenArray<GraphNode>& nodes,
                       const std::vector<int>& route);

// The greedy walk after `steps` of its steps (fewer when it ended before):
// the links of the node it stands on, in teal; the steps taken, in purple,
// two pixels wide; the link it takes next, in magenta, two pixels wide; and a
// purple ring around the node it stands on. After everything else.
void drawWalkAfter(Canvas& canvas, const WorldView& world, const GenArray<GraphNode>& nodes,
                   const std::vector<int>& walk, int steps);
