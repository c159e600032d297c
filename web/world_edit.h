// The changes the web page's Explore panel makes to the world: an obstacle
// moved, removed or added. Each leaves g_polys as convex, counter-clockwise
// polygons that a world file holds; the caller rebuilds the graph.
#pragma once

#include <random>

#include "geometry/vector.h"

namespace explore {

// The corners of every obstacle in g_polys.
int cornerCount();

// The index in g_polys of the obstacle under the point (the last one drawn
// when they overlap), -1 when there is none.
int obstacleAt(Vector point);

// Every corner of the obstacle moved by (dx, dy).
void moveObstacle(int index, double dx, double dy);

// The obstacle taken out; those after it move down one place.
void removeObstacle(int index);

// One more convex obstacle, made and shaped as the program makes its own,
// somewhere in the obstacle area of the drawing area of the given half sizes
// that no obstacle, the start or the goal takes up.
// The shapes and places come from `generator`, so the program's own
// sequence of worlds is not shifted. False when none fitted in a hundred
// tries.
bool addObstacleWhereItFits(int halfWidth, int halfHeight, std::mt19937& generator);

} // namespace explore
