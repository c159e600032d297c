// The world the program scatters over a drawing area: the obstacle area (the
// drawing area less a margin) and at most 20 polygons in it.
#pragma once

#include "containers/gen_array.h"
#include "world/random_sequence.h"

class Poly;

// The part of the drawing area of the given half sizes that obstacles may
// take: all of it less a margin of 20 units on every side.
struct ObstacleArea {
    int minX;
    int minY;
    int maxX;
    int maxY;
};
ObstacleArea obstacleArea(int halfWidth, int halfHeight);

// Fills polys as the program does when its dialog opens: at most 20
// polygons over the obstacle area of the drawing area of the given half sizes.
void scatterObstacles(GenArray<Poly>& polys, const RandomDraw& draw, int halfWidth, int halfHeight);
