// The world in figures, for the web page, which tells screen readers what its
// drawing area shows and shares the very frame: the number of obstacles,
// where the start, the goal and the cursor stand, whether the greedy route
// reaches the goal and in how many steps, and how many new worlds were made.
#include "app/program_graph.h"
#include "app/program_world.h"
#include "app/globals.h"

// Obstacles, start x and y, goal x and y (whole world units), 1 when the
// route reaches the goal, its steps, the presses of "Check Tamrel" so far, and
// the cursor's x and y; valid until the next call.
extern "C" const int* tamrelWorldSummary()
{
    static int fields[10];
    const GreedyWalk walk = walkGreedily(0);
    fields[0] = g_polys.getLength();
    fields[1] = static_cast<int>(g_start.getX());
    fields[2] = static_cast<int>(g_start.getY());
    fields[3] = static_cast<int>(g_goal.getX());
    fields[4] = static_cast<int>(g_goal.getY());
    fields[5] = walk.end == WalkEnd::AtGoal ? 1 : 0;
    fields[6] = static_cast<int>(walk.nodes.size()) - 1;
    fields[7] = g_regenerations;
    fields[8] = g_cursorX;
    fields[9] = g_cursorY;
    return fields;
}
