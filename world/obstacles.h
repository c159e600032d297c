// The random generator that fills g_polys with columns of convex polygons.
#pragma once

#include "geometry/vector.h"

class Poly;

// A polygon of 3 to 6 corners (one draw), not yet shaped.
Poly* newObstacle();

// The radii of the polygons the generator puts between minY and maxY: a
// tenth to a quarter of that height.
struct RadiusBand {
    int lo;
    int hi;
};
RadiusBand radiusBand(int minY, int maxY);

// lo + draw % (hi - lo + 1): one draw; needs hi >= lo.
int randRange(int lo, int hi);

// Places every corner of poly on the circle of the given radius around centre,
// in strictly increasing whole-degree angles within less than one turn.
void shapePolygon(Poly* poly, Vector centre, double radius);

// One polygon of 3 to 6 corners and a radius in [lo, hi] around centre,
// appended to g_polys.
void addObstacle(Vector centre, int lo, int hi);

// Columns from minX rightwards, each a bottom polygon standing on minY and a
// companion above y = 0, while g_polys holds fewer than maxCount polygons and
// fewer than three columns in a row failed to fit.
void generateObstacles(int minX, int minY, int maxX, int maxY, int maxCount);

// Deletes every polygon in g_polys.
void clearObstacles();
