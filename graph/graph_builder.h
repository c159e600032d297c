// Builds the navigation graph anew from the start, the goal and the polygons.
#pragma once

// Node 0 is the start, then every corner polygon by polygon, the goal last;
// each node's h is its distance to the goal. Corners are linked around their
// polygon, then every pair of nodes in clear view is linked, both ways.
// Line of sight goes through a grid over the polygons' boxes, so that each
// segment is tested only against polygons it can reach.
void buildGraph();

// The same graph, link for link, testing every segment against every polygon.
void buildGraphStraightforward();
