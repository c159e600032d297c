// Builds the navigation graph anew from the start, the goal and the polygons.
#pragma once

// Node 0 is the start, then every corner polygon by polygon, the goal last;
// each node's h is its distance to the goal. Corners are linked around their
// polygon, then every pair of nodes in clear view is linked, both ways.
// From this many polygons or corners on, line of sight goes through a grid
// over the polygons' boxes. Below both, it asks every polygon, which then
// costs less than the grid, with masks of the boxes each segment can reach,
// whose size grows with the number of corners squared.
constexpr int BROAD_PHASE_FROM_POLYGONS = 64;
constexpr int BROAD_PHASE_FROM_CORNERS = 1024;

// Whichever of the two builders below is faster for the world; all the
// builders make the same graph, link for link.
void buildGraph();

// Each segment tested only against the polygons a grid over their boxes says
// it can reach.
void buildGraphWithBroadPhase();

// Each segment tested against every polygon whose box it reaches, from a copy
// of the geometry made for the build, what is likeliest to block asked first.
void buildGraphOverEveryPolygon();

// Each segment tested against every polygon by isBlocked, in index order: the
// plain form the others are checked against.
void buildGraphStraightforward();
