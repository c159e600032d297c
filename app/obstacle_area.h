// The world the shell scatters over its drawing area.
#pragma once

// Fills g_polys as the program does when its dialog opens: at most 20
// polygons over the drawing area of the given half sizes, less a margin of 20
// units on every side.
void scatterObstacles(int halfWidth, int halfHeight);
