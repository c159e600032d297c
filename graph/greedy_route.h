// Walks and draws the greedy route from a node toward the goal.
#pragma once

#include <vector>

// The nodes of the greedy walk from node i, i first. From each node the walk
// steps to the linked node whose h, truncated to an int, is smallest (the
// first link wins ties). It ends at the goal, at a node without links, or at
// a step whose best target is already on the walk (the start always is).
std::vector<int> greedyWalk(int i);

// Draws each step of the greedy walk from node i in blue.
void drawRoute(int i);
