// The world in figures, for the web page, which tells screen readers what its
// drawing area shows: the number of obstacles, where the start and the goal
// stand, and whether the greedy route reaches the goal and in how many steps.
#include "app/globals.h"
#include "graph/greedy_route.h"
#include "world/world_state.h"

// Obstacles, start x and y, goal x and y (whole world units), 1 when the
// route reaches the goal, and its steps; valid until the next call.
extern "C" const int* tamrelWorldSummary()
{
    static int fields[7];
    const GreedyWalk walk = walkGreedily(0);
    fields[0] = g_polys.getLength();
    fields[1] = static_cast<int>(g_start.getX());
    fields[2] = static_cast<int>(g_start.getY());
    fields[3] = static_cast<int>(g_goal.getX());
    fields[4] = static_cast<int>(g_goal.getY());
    fields[5] = walk.end == WalkEnd::AtGoal ? 1 : 0;
    fields[6] = static_cast<int>(walk.nodes.size()) - 1;
    return fields;
}
