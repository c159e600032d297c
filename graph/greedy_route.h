// Walks and draws the greedy route from a node toward the goal.
#pragma once

// From node i, steps again and again to the linked node whose h, truncated to
// an int, is smallest (the first link wins ties), drawing each step in blue.
// The walk ends at the goal, at a node without links, or at a step whose best
// target is already on the walk (the start always is), which is not drawn.
void drawRoute(int i);
