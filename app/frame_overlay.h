// What is drawn over the program's frame, after the route and before the
// frame is shown: nothing in the program itself; the shortest route or the
// greedy walk after some steps when a tool or the web page asks for them.
#pragma once

struct FrameOverlay {
    bool shortestRoute = false;
    // The greedy walk after this many steps; none when negative.
    int walkSteps = -1;
};

void setFrameOverlay(const FrameOverlay& overlay);

// Draws the overlay asked for on g_canvas, from the graph as it stands.
void drawFrameOverlay();
