// Walks and draws the greedy route from a node toward the goal.
#pragma once

#include <vector>

// How a greedy walk ended: at the goal, at a node with no link to step along,
// or where its best step leads back onto the walk (the start counts as on
// it).
enum class WalkEnd { AtGoal, NowhereToGo, WouldWalkBack };

// "reached the goal", "nowhere to go" or "would walk back".
const char* outcomeName(WalkEnd outcome);

struct GreedyWalk {
    std::vector<int> nodes;
    WalkEnd end;
};

// The greedy walk from node i, i first. From each node the walk steps to the
// linked node whose h, truncated to an int, is smallest (the first link wins
// ties), until it ends as WalkEnd tells.
GreedyWalk walkGreedily(int i);

// Draws each step of the greedy walk from node i in blue.
void drawRoute(int i);
