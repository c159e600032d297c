// The random generator that fills a world's polygon list with columns of
// convex polygons, drawing its numbers from the source it is given.
#pragma once

#include "containers/gen_array.h"
#include "geometry/vector.h"
#include "world/random_sequence.h"

class Poly;

// A polygon of 3 to 6 corners (one draw), not yet shaped.
Poly* newObstacle(const RandomDraw& draw);

// The radii of the polygons the generator puts between minY and maxY: a
// tenth to a quarter of that height.
struct RadiusBand {
    int lo;
    int hi;
};
RadiusBand radiusBand(int minY, int maxY);

// lo + draw % (hi - lo + 1): one draw; needs hi >= lo.
int randRange(const RandomDraw& draw, int lo, int hi);

// Places every corner of poly on the circle of the given radius around centre,
// in strictly increasing whole-degree angles within less than one turn.
void shapePolygon(Poly* poly, Vector centre, double radius, const RandomDraw& draw);

// One polygon of 3 to 6 corners and a radius in [lo, hi] around centre,
// appended to polys.
void addObstacle(GenArray<Poly>& polys, const RandomDraw& draw, Vector centre, int lo, int hi);

// Columns from minX rightwards, each a bottom polygon standing on minY and a
// companion above y = 0, while polys holds fewer than maxCount polygons and
// fewer than three columns in a row failed to fit.
void generateObstacles(GenArray<Poly>& polys, const RandomDraw& draw, int minX, int minY, int maxX, int maxY,
                       int maxCount);
