// The program's world as one world of the engine, and the generator's
// operations on the program's polygons, drawing from the program's own
// random numbers.
#pragma once

#include "geometry/vector.h"
#include "world/obstacles.h"
#include "world/obstacle_area.h"
#include "world/world_view.h"

class Poly;

// The program's globals as a world: g_polys, and g_start and g_goal as they
// are now.
WorldView programWorld();

// By default the program's own generator: the C library's rand sequence
// (world/random_sequence.h), as the program's own code with a state of its
// own, so that nothing else in the process that draws from rand (the font
// library under FLTK does) shifts the program's worlds, and a build on
// another C library (the browser's) makes the same worlds. A world seeded
// with N is the one the C library's srand(N) and rand make. Any source of
// non-negative integers may stand in its place (tests feed exact sequences).
using RandomSource = int (*)();

// Seeds the program's own generator, as srand seeds rand.
void seedRandom(unsigned seed);

int drawRandom();

// Returns the source that was in use; null restores the program's own.
RandomSource setRandomSource(RandomSource source);

// The generator (world/obstacles.h) on g_polys, drawing from drawRandom.
Poly* newObstacle();
int randRange(int lo, int hi);
void shapePolygon(Poly* poly, Vector centre, double radius);
void addObstacle(Vector centre, int lo, int hi);
void generateObstacles(int minX, int minY, int maxX, int maxY, int maxCount);

// Deletes every polygon in g_polys.
void clearObstacles();

// Fills g_polys as the program does when its dialog opens: at most 20
// polygons over the obstacle area of the drawing area of the given half sizes.
void scatterObstacles(int halfWidth, int halfHeight);
