// Builds the navigation graph anew from the start, the goal and the polygons.
#pragma once

// Node 0 is the start, then every corner polygon by polygon, the goal last;
// each node's h is its distance to the goal. Corners are linked around their
// polygon, then every pair of nodes in clear view is linked, both ways.
// From this many polygons on, line of sight goes through a grid over the
// polygons' boxes; below it, testing every polygon costs less than the grid.
constexpr int BROAD_PHASE_FROM = 64;

// Whichever of the two builders below is faster for the number of polygons;
// both make the same graph, link for link.
void buildGraph();

// Each segment tested only against the polygons a grid over their boxes says
// it can reach.
void buildGraphWithBroadPhase();

// Each segment tested against every polygon.
void buildGraphStraightforward();
