// The world the shell scatters over its drawing area.
#pragma once

// The part of the drawing area of the given half sizes that obstacles may
// take: all of it less a margin of 20 units on every side.
struct ObstacleArea {
    int minX;
    int minY;
    int maxX;
    int maxY;
};
ObstacleArea obstacleArea(int halfWidth, int halfHeight);

// Fills g_polys as the program does when its dialog opens: at most 20
// polygons over the obstacle area of the drawing area of the given half sizes.
void scatterObstacles(int halfWidth, int halfHeight);
