// The program's frame of any world: background, axes, cursor, start and goal
// markers, the graph and the greedy route, and what a tool or the page asks
// to see drawn over them. The program draws its own world with it, the
// scene tool and the library draw theirs.
#pragma once

#include "containers/gen_array.h"
#include "graph/graph_node.h"
#include "world/world_view.h"

class Canvas;

// What is drawn over the frame, after the route: nothing in the program
// itself; the shortest route or the greedy walk after some steps when a
// tool or the web page asks for them.
struct FrameOverlay {
    bool shortestRoute = false;
    // The greedy walk after this many steps; none when negative.
    int walkSteps = -1;
};

// Draws the frame of the world and its graph into the canvas, each layer over
// the ones before; the cursor marker stands at (cursorX, cursorY). It does
// not present the canvas.
void drawFrame(Canvas& canvas, const WorldView& world, const GenArray<GraphNode>& nodes, int cursorX, int cursorY,
               const FrameOverlay& overlay);
