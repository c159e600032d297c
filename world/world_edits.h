// The changes a caller makes to a world's obstacles, held as a value: an
// obstacle found, moved, removed or added. Each leaves the list as convex,
// counter-clockwise polygons that a world file holds; the caller builds the
// graph again. The web page's Explore panel edits the program's world with
// them.
#pragma once

#include "containers/gen_array.h"
#include "geometry/vector.h"
#include "world/random_sequence.h"

class Poly;

// The corners of every obstacle.
int cornerCount(const GenArray<Poly>& polys);

// The index of the obstacle under the point (the last one drawn when they
// overlap), -1 when there is none.
int obstacleAt(const GenArray<Poly>& polys, Vector point);

// Every corner of the obstacle moved by (dx, dy); nothing for an index
// outside the list.
void moveObstacle(GenArray<Poly>& polys, int index, double dx, double dy);

// The obstacle taken out; those after it move down one place.
void removeObstacle(GenArray<Poly>& polys, int index);

// One more convex obstacle, made and shaped as the program makes its own
// (3 to 6 corners, the program's band of radii), somewhere in the obstacle
// area of a drawing area of the given half sizes that no obstacle, the start
// or the goal takes up. Its shape and place come from `draw`. False when
// none fitted in a hundred tries.
bool addObstacleWhereItFits(GenArray<Poly>& polys, const Vector& start, const Vector& goal, int halfWidth,
                            int halfHeight, const RandomDraw& draw);
